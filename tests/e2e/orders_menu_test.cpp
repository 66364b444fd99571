/*
 * Gives battle orders on a board in one run, then checks in a second run on the same save folder
 * that they are still there, for each language. Both runs leave JSON dumps of the display tree and
 * of the state, and the checks read those once the script has ended. The second run starts from
 * what the first one saved, so the two can't be swapped or played alone. Expected words come from
 * the game's own texts for the language, not from literals.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/e2e_support.hpp"
#include "flow/save_test_support.hpp"
#include "support/game_fixture.hpp"
#include "support/temp_dir.hpp"

namespace {

using e2e::on_screen;

// The menu: its four entries and the tool buttons of 400.
void expect_menu(const nlohmann::json& tree, const std::string& battle_text) {
  for (const char* n : {"ba01", "ba02", "ba03", "ba04", "btn_staff_mc0", "btn_end_mc0", "btn_menu_mc0", "btn_wmap_mc0"})
    EXPECT_TRUE(on_screen(tree, n)) << n;
  EXPECT_EQ(e2e::text_of(tree, "ba_text3"), battle_text);
}

// The staff records that hold the battle order against 48.
int orders_against_48(const nlohmann::json& state) {
  // Entries that are not objects are passed over first, since looking up a key in one would throw.
  int n = 0;
  for (const auto& m : state["employees"])
    if (m.is_object() && m["battle_action"] == 3 && m["targett"] == 48) ++n;
  return n;
}

}  // namespace

TEST(OrdersMenuScript, TheBattleBoardItsOrdersAcrossAReloadAndTheScoutViewInEachLanguage) {
  // Built once and never changed, so every language starts from the same store, in a folder of its
  // own.
  const nlohmann::json saved = save_test::store_from_fixture(save_test::fixture("orders_menu_start.json"));
  for (const char* lang : e2e::languages) {
    SCOPED_TRACE(lang);
    const game_texts texts = e2e::texts_in(lang);
    const std::string battle = texts.text_battle;
    const std::string choose_city = texts.choose_city;
    test_support::temp_dir first, second;
    const std::string saves = e2e::saves_holding(first.path(), saved);  // one save folder for both runs

    ASSERT_TRUE(e2e::played(first.path(), "orders_menu_to_board.script", saves, lang));
    e2e::expect_screens(first.path(), {"menu.png", "choose_city.png", "board.png", "board_page_2.png"});
    expect_menu(e2e::read_json(first.path() + "/menu.json"), battle);
    const auto choose = e2e::read_json(first.path() + "/choose_city.json");
    EXPECT_EQ(e2e::text_of(choose, "hint_text"), choose_city);
    // A menu entry must be gone here: the hint alone would not show that the menu had closed.
    EXPECT_FALSE(on_screen(choose, "ba03"));
    EXPECT_TRUE(on_screen(e2e::read_json(first.path() + "/picked.json"), "btn_ok_mc3"));
    const auto board = e2e::read_json(first.path() + "/board.json");
    for (const char* n : {"re01", "re13", "emp[1]", "emp[7]", "page[02]", "btn_ok_mc3", "btn_cancel_mc0"})
      EXPECT_TRUE(on_screen(board, n)) << n;
    // The same cell is read before and after the orders: blank here, then the battle text in rows
    // 1 and 2, while row 3 stays blank to show that no further order was given.
    EXPECT_EQ(e2e::text_of(board, "data[1][2]"), "");
    const auto orders = e2e::read_json(first.path() + "/board_orders.json");
    EXPECT_EQ(e2e::text_of(orders, "data[1][2]"), battle);
    EXPECT_EQ(e2e::text_of(orders, "data[2][2]"), battle);
    EXPECT_EQ(e2e::text_of(orders, "data[3][2]"), "");
    const auto before = e2e::read_json(first.path() + "/before.json");
    EXPECT_EQ(before["phase_num_2"], 430);  // the page change saved the board's code
    EXPECT_EQ(orders_against_48(before), 2);

    // Opened again: the state as it was saved, the menu, the board with both orders.
    ASSERT_TRUE(e2e::played(second.path(), "orders_menu.script", saves, lang));
    e2e::expect_screens(second.path(), {"board_again.png", "eyes.png", "scout_view.png", "menu_again.png"});
    // The whole state is compared, so the code is still 430 at this point; it is 400 only in the
    // dump taken at the menu.
    EXPECT_EQ(e2e::read_json(second.path() + "/banner_state.json"), before);
    expect_menu(e2e::read_json(second.path() + "/menu.json"), battle);
    EXPECT_EQ(e2e::read_json(second.path() + "/menu_state.json")["phase_num_2"], 400);
    const auto again = e2e::read_json(second.path() + "/board_again.json");
    EXPECT_EQ(e2e::text_of(again, "data[1][2]"), battle);
    EXPECT_EQ(e2e::text_of(again, "data[2][2]"), battle);
    EXPECT_EQ(e2e::text_of(again, "data[3][2]"), "");

    // The city view: the castle's eye, its scout view and OK back to the menu.
    const auto eyes = e2e::read_json(second.path() + "/eyes.json");
    EXPECT_TRUE(on_screen(eyes, "btn_cancel_mc0"));
    EXPECT_FALSE(on_screen(eyes, "ba01"));
    const auto* castle = e2e::find_node(eyes, "po[000]");
    // Ends the test, with the languages still to come, before a null pointer could be followed.
    ASSERT_TRUE(castle);
    // Searches the node's whole dump as text, so the name may stand in any field or child of it.
    EXPECT_NE(castle->dump().find("scout_city_data"), std::string::npos);
    const auto view = e2e::read_json(second.path() + "/scout_view.json");
    for (const char* n : {"re01", "emp[1]", "page[01]", "page[03]", "btn_ok_mc3", "btn_cancel_mc0", "devilcoin_text0"})
      EXPECT_TRUE(on_screen(view, n)) << n;
    // With page[03] shown above, this pins the last page at three.
    EXPECT_FALSE(on_screen(view, "page[04]"));
    expect_menu(e2e::read_json(second.path() + "/menu_again.json"), battle);
    const auto last = e2e::read_json(second.path() + "/menu_again_state.json");
    EXPECT_EQ(last["phase_num_2"], 400);
    // Looking at the city must leave the orders alone: still two, as before the reload.
    EXPECT_EQ(orders_against_48(last), 2);
  }
}
