#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/e2e_support.hpp"
#include "flow/save_test_support.hpp"
#include "support/temp_dir.hpp"

TEST(BoardsScript, TheCommandBoardSortsByTroopsAndShowsATalentHintInEachLanguage) {
  const auto doc = save_test::store_from_fixture(save_test::fixture("command_board_nine_staff.json"));
  for (const char* lang : e2e::languages) {
    SCOPED_TRACE(lang);
    test_support::temp_dir first, second;
    const std::string saves = e2e::saves_holding(first.path(), doc);

    ASSERT_TRUE(e2e::played(first.path(), "boards.script", saves, lang));
    e2e::expect_screens(first.path(), {"board.png", "sorted.png", "hint.png"});
    // The board: newest first, so the last staff member leads; rows 1 to 7 and the headers.
    const auto board = e2e::read_json(first.path() + "/board.json");
    EXPECT_TRUE(e2e::find_node(board, "re04"));
    EXPECT_TRUE(e2e::find_node(board, "emp[7]"));
    EXPECT_EQ(e2e::text_of(board, "data[1][1]"), "Mottle");
    // Sorted by troops, fewest first: Mottle (50 troops) leads, then Orsk (200); Fenrath (700) is 7th.
    const auto sorted = e2e::read_json(first.path() + "/sorted.json");
    EXPECT_EQ(e2e::text_of(sorted, "data[1][1]"), "Mottle");
    EXPECT_EQ(e2e::text_of(sorted, "data[2][1]"), "Orsk");
    EXPECT_EQ(e2e::text_of(sorted, "data[7][1]"), "Fenrath");
    // The hint of row 1's talent (Mottle's, talent 100) over the board.
    const auto hint = e2e::read_json(first.path() + "/hint.json");
    EXPECT_TRUE(e2e::find_node(hint, "sp_hint"));
    EXPECT_EQ(e2e::text_of(hint, "hint_text"), doc["talent_list"][100]["dsc"].get<std::string>());
    const auto state_1 = e2e::read_json(first.path() + "/state.json");
    EXPECT_EQ(state_1["phase_num_2"], 200);

    // Quit and open again: the sort saved nothing and nothing is charged twice.
    ASSERT_TRUE(e2e::played(second.path(), "boards_reload.script", saves, lang));
    const auto state_2 = e2e::read_json(second.path() + "/state.json");
    EXPECT_EQ(state_2, state_1);
    EXPECT_EQ(e2e::text_of(e2e::read_json(second.path() + "/board.json"), "data[1][1]"), "Mottle");
  }
}
