/*
 * Drives the city view, the intelligence map opened from the orders menu or the command board, and
 * checks what it shows and where its exits lead. A case prepares the game, opens the map
 * (phase_num_2 is 440 from the menu) and picks a city, which swaps the eyes for that city's panel
 * with scout_mode 1. Cancel returns to the map, and OK to the menu or board the map came from. The
 * last two cases cover battle orders read back from a save and the lookup of a talent pair.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>

#include "orders/orders_test_support.hpp"

using namespace orders_test;
using phase_test::on_disk;
using phase_test::orders_menu_shown;
using phase_test::shown_on;

namespace {

constexpr double nan_value = std::numeric_limits<double>::quiet_NaN();

std::string bytes_of(const game_fixture& g) { return save_test::read_bytes(phase_test::store_path(g)); }

// Opens the city view's intelligence map from the menu.
void city_view(game_fixture& g) { choose_order(g, 4); }

}  // namespace

// Owned cities get an eye whatever their scouting figure, as 12 and 30 do. Others need a figure
// above 0, so 47 (3) and 48 (1) qualify while 46 (0) and 45 (NaN, for which ordering comparisons
// are false) do not.
TEST(ScoutView, EyesStandOnThePlayersCitiesAndOnFreshIntelligenceOnly) {
  game_fixture g;
  auto& r = at_menu(g, [](game_root& r) {
    r.po_stat[12] = 1;       // the player's, never scouted
    list_put(r.po_scout, 48, 1);      // a week left
    list_put(r.po_scout, 47, 3);
    list_put(r.po_scout, 46, 0);      // run out
    list_put(r.po_scout, 45, nan_value);  // never scouted
    r.po_stat[30] = 1;
    list_put(r.po_scout, 30, 0);      // run out, but the player's
  });
  city_view(g);
  EXPECT_EQ(r.phase_num_2, 440);
  // The list is indexed by city number, 0 to 100, and a city without an eye keeps an empty entry.
  // The size is asserted because the loop indexes it.
  ASSERT_EQ(r.eye_marks.size(), 101u);
  for (std::size_t c = 0; c <= 100; ++c) {
    const bool eye = c == 0 || c == 12 || c == 30 || c == 47 || c == 48;
    EXPECT_EQ(static_cast<bool>(r.eye_marks[c]), eye) << c;
    EXPECT_EQ(r.po_mc[c]->bound(platform::event_kind::tap, "scout_city_data"), eye) << c;
    if (eye) {
      EXPECT_TRUE(shown_on(*r.sp_a1, r.eye_marks[c]));
      EXPECT_FALSE(r.eye_marks[c]->mouse_enabled());
    }
  }
  // The eye lies over the castle's icon; a touch there reaches the icon.
  g.touch("po[000]");
  EXPECT_EQ(r.scout_mode, 1);
  EXPECT_EQ(r.scout_po_num, 0);
  // Picking a city must drop the eyes and every icon's handler, or a second tap could open another
  // city over the panel.
  EXPECT_TRUE(r.eye_marks.empty());
  for (const auto& icon : r.po_mc) EXPECT_FALSE(icon->bound(platform::event_kind::tap, "scout_city_data"));
}

TEST(ScoutView, AnEmptyEnemyCityShowsTheHeaderAndAThousandDc) {
  game_fixture g;
  auto& r = at_menu(g, [](game_root& r) { list_put(r.po_scout, 48, 2); });
  city_view(g);
  pick(r, 48);
  EXPECT_EQ(r.scout_mode, 1);
  EXPECT_EQ(r.scout_num, 0);
  EXPECT_EQ(r.board_cover.size(), 10u);
  EXPECT_EQ(r.board_cover[1]->name(), "re01");
  // Without staff there may be no row cover at all; the size test comes first so that entry 1 is
  // not read from a shorter list.
  EXPECT_TRUE(r.wood_pan_cover_mc_arr.size() < 2 || !r.wood_pan_cover_mc_arr[1]->bound(platform::event_kind::tap, "scout_action_act"));
  EXPECT_EQ(r.devilcoin_text0->text(), "1000");
  EXPECT_TRUE(shown_on(*r.sp_a5, r.devilcoin_text0));
  EXPECT_TRUE(r.btn_ok_mc3->bound(platform::event_kind::tap, "scout_ok"));
  EXPECT_TRUE(r.btn_cancel_mc0->bound(platform::event_kind::tap, "scout_cancel"));
  EXPECT_EQ(r.btn_cancel_mc0->x(), 580);
}

// Three leaders and 20 added staff make 23, but three pages of seven rows hold 21, so the last two
// are counted in scout_num without getting a row.
TEST(ScoutView, TwentyThreeInTheCastleShowTwentyOneOnThreePages) {
  game_fixture g;
  auto& r = at_menu(g, [](game_root& r) {
    for (int i = 0; i < 20; ++i) add_staff(r, 0, 100);
  });
  city_view(g);
  pick(r, 0);
  EXPECT_EQ(r.scout_num, 23);
  for (double page : {1.0, 2.0, 3.0}) {
    r.c_c = page;
    r.page_change_act();
    EXPECT_EQ(r.board_cell_arr.size() - 1, 7u) << page;
    EXPECT_EQ(on_disk(g)["phase_num_2"], 440);  // a page change saves with the view's code
  }
  // The lists count from 1: row 7 of page 3 is entry (3 - 1) * 7 + 7 = 21 of board_no_arr.
  EXPECT_EQ(r.board_cell_arr[7][1]->text(), r.employees[static_cast<std::size_t>(r.board_no_arr[21])].namee);
  // No fourth page is offered.
  EXPECT_FALSE(platform::find_shown(r.rt.root(), "page[04]"));
}

TEST(ScoutView, EveryRowTapShowsTheCityPanelAgainWithTheSameNodes) {
  game_fixture g;
  auto& r = at_menu(g, [](game_root& r) {
    for (int i = 0; i < 4; ++i) add_staff(r, 0, 100);
  });
  city_view(g);
  pick(r, 0);
  ASSERT_EQ(r.scout_mode, 1);
  // Count every node under the city panel's layer, not only its direct children.
  auto nodes = [&r] {
    std::size_t n = 0;
    platform::walk(std::static_pointer_cast<platform::display_object>(r.sp_a4), [&n](platform::display_object&) { ++n; });
    return n;
  };
  touch_row(r, 1);
  const std::size_t first = nodes();
  const std::string city = r.data_board_text_arr.at(19)->text();
  const std::string troops = r.data_board_text_arr.at(20)->text();
  EXPECT_FALSE(city.empty());
  // The order goes back to row 1, touched first above, and touches row 3 twice running, so neither
  // a switch nor a repeat may add nodes.
  for (std::size_t row : {2, 1, 5, 3, 3}) {
    SCOPED_TRACE(row);
    touch_row(r, row);
    EXPECT_EQ(nodes(), first);
    EXPECT_EQ(r.data_board_text_arr.at(19)->text(), city);
    EXPECT_EQ(r.data_board_text_arr.at(20)->text(), troops);
    // The figures still stand over the panel's picture.
    EXPECT_GT(r.sp_a4->child_index(r.data_board_text_arr.at(26).get()), r.sp_a4->child_index(r.l_menu_mc0.get()));
  }
}

TEST(ScoutView, OkOfTheCityViewSavesTheMenuAndCancelReopensTheMap) {
  game_fixture g;
  auto& r = at_menu(g);
  city_view(g);
  pick(r, 0);
  g.touch("btn_cancel_mc0");
  EXPECT_EQ(r.scout_mode, 0);
  EXPECT_EQ(r.phase_num_2, 440);
  ASSERT_EQ(r.eye_marks.size(), 101u);
  EXPECT_TRUE(r.eye_marks[0]);
  EXPECT_TRUE(r.btn_cancel_mc0->bound(platform::event_kind::tap, "city_cancel"));
  EXPECT_EQ(r.sp_a3->num_children() + r.sp_a4->num_children() + r.sp_a5->num_children(), 0u);
  pick(r, 0);
  // The layer is pushed aside by hand so that the x() of 0 below proves that OK puts it back.
  r.sp_a3->set_position(-300, 0);
  g.touch("btn_ok_mc3");
  EXPECT_TRUE(orders_menu_shown(r));
  EXPECT_EQ(r.scout_mode, 0);
  EXPECT_EQ(r.sp_a3->x(), 0);
  EXPECT_FALSE(r.btn_ok_mc3->bound(platform::event_kind::tap, "scout_ok"));
  EXPECT_EQ(on_disk(g)["phase_num_2"], 400);
}

TEST(ScoutView, OkAtTheCommandBoardLeavesDcOrdersAndTheStoreAsTheyWere) {
  game_fixture g;
  phase_test::ready(g);
  auto& r = *g.root;
  r.week_num = 5;
  // Set so that a reset of the leaders' actions by the map or by OK would show at the end.
  for (std::size_t i = 1; i <= 3; ++i) r.employees[i].action = 1;
  phase_test::draw_map(r);
  phase_test::open(r, 2, 200);
  g.rt.advance(2000);
  const std::string stored = bytes_of(g);
  const double dc = r.devilcoin_num_a - r.devilcoin_num_b;
  phase_test::forget_city_count(r);

  g.touch("btn_map_mc0");
  r.remove_message();
  pick(r, 0);
  EXPECT_EQ(r.scout_mode, 1);
  EXPECT_FALSE(shown_on(*r.sp_a10, r.btn_map_return_mc0));
  g.touch("btn_cancel_mc0");  // back to the map with RETURN
  EXPECT_TRUE(r.btn_map_return_mc0->bound(platform::event_kind::press, "map_return_act"));
  EXPECT_EQ(r.btn_map_return_mc0->x(), 450);
  pick(r, 0);
  g.touch("btn_ok_mc3");
  EXPECT_TRUE(phase_test::command_board_shown(r));
  EXPECT_EQ(r.devilcoin_num_a - r.devilcoin_num_b, dc);
  for (std::size_t i = 1; i <= 3; ++i) EXPECT_EQ(r.employees[i].action, 1);
  EXPECT_EQ(bytes_of(g), stored);
  EXPECT_FALSE(phase_test::story_asked(r));
}

TEST(OrdersReload, TheCountAndTheWeeksTargetComeBackFromTheSavedOrders) {
  game_fixture closed;
  closed.start_and_load();
  const json doc = save_test::store_from_fixture(save_test::fixture("orders_ten_against_48.json"));
  save_test::write_bytes(phase_test::store_path(closed), doc.dump());
  auto again = phase_test::opened_again(closed);
  auto& r = *again->root;
  again->rt.advance(2000);
  ASSERT_TRUE(orders_menu_shown(r));
  EXPECT_EQ(r.count_num, 10);
  EXPECT_EQ(r.choose_battle_city_num_old, 48);

  // The eleventh is refused.
  choose_order(*again, 3);
  pick(r, 48);
  again->touch("btn_ok_mc3");
  ASSERT_EQ(r.phase_num_2, 430);
  // Look for a candidate without a battle order, since touching one that has an order would take
  // it back instead of being refused.
  std::size_t free_row = 0;
  for (std::size_t k = 1; k <= 7 && !free_row; ++k) {
    const auto& m = r.employees[static_cast<std::size_t>(r.battle_no_one_arr[k])];
    if (m.battle_action != 3) free_row = k;
  }
  if (!free_row) {
    r.c_c = 2;
    r.page_change_act();
    for (std::size_t k = 1; k <= 7 && !free_row; ++k) {
      // Rows restart on each page while the list runs on: row 3 of page 2 is entry 10. The break
      // keeps the lookup within the candidates.
      const double e = 7 + static_cast<double>(k);
      if (e > r.battle_no_one_num) break;
      if (r.employees[static_cast<std::size_t>(r.battle_no_one_arr[static_cast<std::size_t>(e)])].battle_action != 3)
        free_row = k;
    }
  }
  ASSERT_NE(free_row, 0u);
  touch_row(r, free_row);
  EXPECT_EQ(hint(r), r.text_too_many_staff);
  r.remove_message();
  EXPECT_EQ(battle_orders(r, 48), 10u);

  // Another target asks first.
  again->touch("btn_cancel_mc0");
  std::size_t other = 0;
  for (std::size_t c : marked(r))
    if (c != 48) other = c;
  ASSERT_NE(other, 0u);
  pick(r, other);
  again->touch("btn_ok_mc3");
  EXPECT_TRUE(shown_on(*r.sp_a5, r.message_box_mc4));
}

TEST(TalentRecipe, ThePairFindsItsTalentAndAPairWithoutOneKeepsTheFirst) {
  game_fixture g;
  auto& r = at_menu(g);
  // Both calls return 1, so combine_yn tells them apart: 21 and 35 yield talent 1, while 1 and 2
  // have no recipe and give back the first argument.
  EXPECT_EQ(r.combine_talent_1(21, 35), 1);
  EXPECT_EQ(r.combine_yn, 1);
  EXPECT_EQ(r.combine_talent_1(1, 2), 1);
  EXPECT_EQ(r.combine_yn, 0);
}
