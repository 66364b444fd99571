#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/value_pair.hpp"
#include "flow/phase_test_support.hpp"
#include "support/staff_records.hpp"

using namespace phase_test;

namespace {

using calls = std::vector<std::string>;
constexpr double recruit = 3;  // a standing order of 100 DC wherever the staff member stands
constexpr std::size_t map_hint_seen = 18;

using test_support::dc;

// The three leaders hold the recruiting order; the game is at week 5 of
// phase 2, opened by the driver.
void at_command_phase(game_fixture& g) {
  ready(g);
  auto& r = *g.root;
  r.week_num = 5;
  for (std::size_t i = 1; i <= 3; ++i) r.employees[i].action = recruit;
  open(r, 2, 200);
  forget_city_count(r);
  g.rt.advance(2000);
}

bool answers(const platform::display_object& n) {
  for (auto k : {platform::event_kind::press, platform::event_kind::release, platform::event_kind::tap}) {
    if (n.has_handlers(k)) return true;
  }
  return false;
}

// Whether any cover of the board's header, rows or talent cells answers a touch.
bool board_answers(const game_root& r) {
  for (const auto* covers : {&r.board_cover, &r.wood_pan_cover_mc_arr, &r.talent_cover_arr}) {
    for (const auto& c : *covers) {
      if (c && answers(*c)) return true;
    }
  }
  return false;
}

// The command board on page 1 with END, MENU and MAP, its covers answering.
void expect_command_board(const game_root& r) {
  EXPECT_TRUE(command_board_shown(r));
  EXPECT_EQ(r.wood_pan_num, 7);
  EXPECT_TRUE(board_answers(r));
}

}  // namespace

TEST(CommandPhase, OpensTheCommandBoardOnPageOneAsksTheStoryAndSavesAt200) {
  game_fixture g;
  at_command_phase(g);
  auto& r = *g.root;
  expect_command_board(r);
  EXPECT_TRUE(story_asked(r));
  const json saved = on_disk(g);
  EXPECT_EQ(saved["phase_num"], 2);
  EXPECT_EQ(saved["phase_num_2"], 200);
  EXPECT_EQ(saved["devilcoin_num_b"], r.devilcoin_num_b);  // saved after the charge
  EXPECT_EQ(saved["backup3"], 5);
}

TEST(CommandPhase, ResumedAtTheOrderBoardTheCommandBoardOpensAt200) {
  game_fixture g;
  at_command_phase(g);
  auto& c = *g.root;
  c.phase_num_2 = 210;
  c.save_game();
  auto again = opened_again(g);
  again->rt.advance(2000);
  expect_command_board(*again->root);
  EXPECT_EQ(on_disk(*again)["phase_num_2"], 200);
}

TEST(CommandPhase, TheStandingOrdersAreChargedOnceAWeek) {
  // The first command board of a week charges the three orders (100 DC each).
  game_fixture g;
  ready(g);
  auto& r = *g.root;
  r.week_num = 5;
  for (std::size_t i = 1; i <= 3; ++i) r.employees[i].action = recruit;
  const double start = dc(r);
  open(r, 2, 200);
  g.rt.advance(2000);
  EXPECT_EQ(dc(r), start - 300);
  EXPECT_EQ(r.employees[1].act_cost, 100);
  EXPECT_EQ(orders_charged_week(r), 5);

  // A second opening in the same week charges nothing.
  r.phase_two_1();
  EXPECT_EQ(dc(r), start - 300);
  EXPECT_EQ(r.lock_num_3, 1);

  // Nor do games closed at the command board or at an order board and opened again.
  for (double code : {200.0, 210.0}) {
    SCOPED_TRACE(code);
    r.phase_num_2 = code;
    r.save_game();
    const json closed = on_disk(g);
    auto again = opened_again(g);
    again->rt.advance(2000);
    EXPECT_EQ(dc(*again->root), start - 300);
    json expected = closed;
    expected["phase_num_2"] = 200;  // the order board opens again as the command board
    EXPECT_EQ(on_disk(*again), expected);
  }

  // The next week charges again.
  r.week_num = 6;
  r.phase_two_1();
  EXPECT_EQ(dc(r), start - 600);
  EXPECT_EQ(orders_charged_week(r), 6);
  EXPECT_EQ(on_disk(g)["backup3"], 6);
}

TEST(CommandPhase, ASaveOfAnOlderVersionChargesOnce) {
  game_fixture g;
  at_command_phase(g);
  auto& c = *g.root;
  const double charged = dc(c);
  // As an older version wrote it: nothing kept in backup3.
  orders_charged_week(c) = 0;
  c.save_game();
  auto again = opened_again(g);
  again->rt.advance(2000);
  auto& r = *again->root;
  EXPECT_EQ(dc(r), charged - 300);
  EXPECT_EQ(orders_charged_week(r), 5);
  auto third = opened_again(*again);
  third->rt.advance(2000);
  EXPECT_EQ(dc(*third->root), charged - 300);
}

TEST(CommandPhase, MapShowsTheMapViewWithReturnAndReturnBringsTheBoardBack) {
  game_fixture g;
  at_command_phase(g);
  auto& r = *g.root;
  draw_map(r);
  r.sp_a3->set_position(-300, 0);
  const std::string stored = store_bytes(g);
  const double charged = dc(r);

  g.touch("btn_map_mc0");
  EXPECT_EQ(r.phase_num_2, 200);
  EXPECT_TRUE(shown_on(*r.sp_a10, r.btn_map_return_mc0));
  EXPECT_TRUE(r.btn_map_return_mc0->bound(platform::event_kind::press, "map_return_act"));
  EXPECT_EQ(r.btn_map_return_mc0->x(), 450);
  for (const auto& b : {r.btn_end_mc0, r.btn_menu_mc0, r.btn_map_mc0}) {
    EXPECT_EQ(b->parent(), nullptr) << b->name();
    EXPECT_FALSE(answers(*b)) << b->name();
  }
  for (const auto& l : {r.sp_a2, r.sp_a3, r.sp_a4, r.sp_a5}) EXPECT_EQ(l->num_children(), 0u);
  EXPECT_FALSE(board_answers(r));
  // The intelligence map: the castle's eye, its icon answering.
  ASSERT_EQ(r.eye_marks.size(), 101u);
  ASSERT_TRUE(r.eye_marks[0]);
  EXPECT_TRUE(shown_on(*r.sp_a1, r.eye_marks[0]));
  EXPECT_TRUE(r.po_mc[0]->bound(platform::event_kind::tap, "scout_city_data"));
  // The first visit shows the hint that the map can be dragged.
  EXPECT_EQ(r.readme[map_hint_seen], 1);
  ASSERT_TRUE(r.hint_text);
  EXPECT_EQ(r.hint_text->text(), r.text_can_move_map);
  EXPECT_TRUE(r.hint_text->shown_under(r.rt.root().get()));
  g.touch("hint_ok_mc");
  EXPECT_FALSE(r.hint_text->shown_under(r.rt.root().get()));

  forget_city_count(r);
  g.touch("btn_map_return_mc0");
  expect_command_board(r);
  EXPECT_EQ(r.sp_a3->x(), 0);
  EXPECT_TRUE(r.eye_marks.empty());
  EXPECT_FALSE(r.po_mc[0]->bound(platform::event_kind::tap, "scout_city_data"));
  EXPECT_FALSE(story_asked(r));
  EXPECT_EQ(dc(r), charged);
  EXPECT_EQ(store_bytes(g), stored);

  // The second visit shows no hint; once the flag is cleared it shows again.
  g.touch("btn_map_mc0");
  EXPECT_FALSE(r.hint_text->shown_under(r.rt.root().get()));
  g.touch("btn_map_return_mc0");
  r.readme[map_hint_seen] = 0;
  g.touch("btn_map_mc0");
  EXPECT_TRUE(r.hint_text->shown_under(r.rt.root().get()));
  EXPECT_EQ(store_bytes(g), stored);
}

TEST(CommandPhase, TheLayersKeepTheirStackingAcrossTheMapView) {
  game_fixture g;
  at_command_phase(g);
  auto& r = *g.root;
  std::vector<int> order;
  for (const auto& l : {r.sp_a1, r.sp_a2, r.sp_a3, r.sp_a4, r.sp_a5, r.sp_a10, r.sp_wmap_1})
    order.push_back(l->parent()->child_index(l.get()));
  r.map_act();
  r.remove_message();
  r.map_return_act();
  std::vector<int> after;
  for (const auto& l : {r.sp_a1, r.sp_a2, r.sp_a3, r.sp_a4, r.sp_a5, r.sp_a10, r.sp_wmap_1})
    after.push_back(l->parent()->child_index(l.get()));
  EXPECT_EQ(after, order);
  EXPECT_TRUE(std::is_sorted(after.begin(), after.end()));
}
