#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "e2e/e2e_support.hpp"
#include "flow/save_test_support.hpp"
#include "support/temp_dir.hpp"

namespace {

using e2e::on_screen;

double dc(const nlohmann::json& state) {
  return e2e::pair_of(state, "devilcoin_num_a", "devilcoin_num_b");
}

// The command board: its first header cover, a filled row and the tool buttons of 200.
void expect_board(const nlohmann::json& tree) {
  for (const char* n : {"re01", "re08", "emp[1]", "btn_end_mc0", "btn_menu_mc0", "btn_map_mc0"})
    EXPECT_TRUE(on_screen(tree, n)) << n;
  EXPECT_FALSE(on_screen(tree, "btn_map_return_mc0"));
}

}  // namespace

TEST(CommandPhaseScript, TheBoardTheMapViewAndEndInEachLanguageWithTheOrdersChargedOnce) {
  const nlohmann::json saved = save_test::store_from_fixture(save_test::fixture("command_phase_orders.json"));
  const double dc_saved = dc(saved);
  for (const char* lang : e2e::languages) {
    SCOPED_TRACE(lang);
    test_support::temp_dir first, second;
    const std::string saves = e2e::saves_holding(first.path(), saved);  // one save folder for both runs

    // The first run quits at the board once it has saved.
    ASSERT_TRUE(e2e::played(first.path(), "command_phase_to_board.script", saves, lang));
    e2e::expect_screens(first.path(), {"banner.png", "board.png"});
    EXPECT_TRUE(on_screen(e2e::read_json(first.path() + "/banner.json"), "phase_bar_text0"));
    const auto board_1 = e2e::read_json(first.path() + "/board.json");
    expect_board(board_1);
    const auto state_1 = e2e::read_json(first.path() + "/board_state.json");
    EXPECT_EQ(state_1["phase_num_2"], 200);
    EXPECT_EQ(state_1["backup3"], 4);
    EXPECT_LT(dc(state_1), dc_saved);  // the week's orders are charged

    // Opened again: the same board and state, then the map view, RETURN and END.
    ASSERT_TRUE(e2e::played(second.path(), "command_phase.script", saves, lang));
    e2e::expect_screens(second.path(), {"banner.png", "board.png", "map_hint.png", "board_again.png", "report.png"});
    const auto board_2 = e2e::read_json(second.path() + "/board.json");
    expect_board(board_2);
    EXPECT_EQ(e2e::text_of(board_2, "devilcoin_text0"), e2e::text_of(board_1, "devilcoin_text0"));
    EXPECT_EQ(e2e::read_json(second.path() + "/board_state.json"), state_1);

    const auto map = e2e::read_json(second.path() + "/map_hint.json");
    EXPECT_TRUE(on_screen(map, "btn_map_return_mc0"));
    EXPECT_FALSE(on_screen(map, "btn_end_mc0"));
    EXPECT_FALSE(on_screen(map, "emp[1]"));
    EXPECT_FALSE(e2e::text_of(map, "hint_text").empty());
    EXPECT_EQ(e2e::read_json(second.path() + "/map_state.json")["readme"][18], 1);

    expect_board(e2e::read_json(second.path() + "/board_again.json"));

    // The research report, with its OK, has saved the next step's code.
    const auto report = e2e::read_json(second.path() + "/report.json");
    EXPECT_FALSE(on_screen(report, "emp[1]"));
    EXPECT_FALSE(on_screen(report, "btn_end_mc0"));
    EXPECT_FALSE(on_screen(report, "phase_bar_mc"));
    EXPECT_TRUE(on_screen(report, "btn_ok_mc1"));
    EXPECT_EQ(e2e::read_json(second.path() + "/report_state.json")["phase_num_2"], 230);
  }
}
