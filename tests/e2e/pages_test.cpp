#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/e2e_support.hpp"
#include "flow/save_test_support.hpp"
#include "support/temp_dir.hpp"

namespace {

using e2e::on_screen;


}  // namespace

TEST(PagesScript, PageTwoAPageBoughtAndTheBoardScrolledInEachLanguageAndThePurchaseKept) {
  const auto doc = save_test::store_from_fixture(save_test::fixture("command_board_fourteen_pages.json"));
  for (const char* lang : e2e::languages) {
    SCOPED_TRACE(lang);
    test_support::temp_dir first, second;
    const std::string saves = e2e::saves_holding(first.path(), doc);

    ASSERT_TRUE(e2e::played(first.path(), "pages.script", saves, lang));
    e2e::expect_screens(first.path(), {"page2.png", "add_page.png", "bought.png", "scrolled.png"});

    // Page 2 of nine: entries 8 and 9 in rows 1 and 2, the add-page button after page 14.
    const auto page2 = e2e::read_json(first.path() + "/page2.json");
    EXPECT_TRUE(on_screen(page2, "data[2][1]"));
    EXPECT_FALSE(on_screen(page2, "data[3][1]"));
    EXPECT_TRUE(on_screen(page2, "page[14]"));
    EXPECT_TRUE(on_screen(page2, "btn_add_page_mc0"));

    // The offer of one more page over the board.
    const auto box = e2e::read_json(first.path() + "/add_page.json");
    EXPECT_TRUE(on_screen(box, "sp_sp"));
    EXPECT_FALSE(e2e::text_of(box, "add_page_text").empty());

    // Bought: fifteen pages, no add-page button, 0 DP on the top bar, saved.
    const auto bought = e2e::read_json(first.path() + "/bought.json");
    EXPECT_FALSE(on_screen(bought, "sp_sp"));
    EXPECT_TRUE(on_screen(bought, "page[15]"));
    EXPECT_FALSE(on_screen(bought, "btn_add_page_mc0"));
    EXPECT_EQ(e2e::text_of(bought, "devilpower_text0"), "0");
    const auto state_1 = e2e::read_json(first.path() + "/bought_state.json");
    EXPECT_EQ(e2e::pair_of(state_1, "data_page_num_a", "data_page_num_b"), 15);
    EXPECT_EQ(e2e::pair_of(state_1, "devilpower_num_a", "devilpower_num_b"), 0);

    // Scrolled right for 20 frames: the board layer at -300 with both arrows.
    const auto scrolled = e2e::read_json(first.path() + "/scrolled.json");
    const auto* layer = e2e::find_node(scrolled, "sp_a3");
    ASSERT_TRUE(layer);
    EXPECT_EQ((*layer)["x"], -300);
    EXPECT_TRUE(on_screen(scrolled, "move_arrow_l_mc"));
    EXPECT_TRUE(on_screen(scrolled, "move_arrow_r_mc"));

    // Opened again: the state the purchase saved, the board with its fifteen pages.
    ASSERT_TRUE(e2e::played(second.path(), "pages_reload.script", saves, lang));
    EXPECT_EQ(e2e::read_json(second.path() + "/state.json"), state_1);
    const auto board = e2e::read_json(second.path() + "/board.json");
    EXPECT_TRUE(on_screen(board, "page[15]"));
    EXPECT_FALSE(on_screen(board, "btn_add_page_mc0"));
  }
}
