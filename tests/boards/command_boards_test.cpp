#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "boards/board_test_support.hpp"
#include "core/value_pair.hpp"

using namespace board_test;

namespace {

using numbers = std::vector<double>;

// A game whose player has exactly three staff, in board order 1, 2, 3,
// with orders 1, 2 and 3 and `dc` DC left.
void three_orders(game_fixture& g, double dc) {
  phase_test::ready(g);
  auto& r = *g.root;
  r.sorting_num = 0;
  r.ranking_rule = 0;  // lowest number first
  r.employees_count();
  for (std::size_t i = 1; i <= 3; ++i) {
    r.employees[i].action = static_cast<double>(i);
    r.employees[i].act_cost = 99;
  }
  pair_set(r.devilcoin_num_a, r.devilcoin_num_b, dc, 100);
}

// Takes every road of a city away.
void no_roads(game_root& r, std::size_t city) {
  for (auto& row : r.po) row[city] = 0;
  r.po[city].assign(r.po[city].size(), 0);
}

}  // namespace

TEST(Charge, StandingOrdersArePaidInBoardOrderAgainstTheDcLeft) {
  struct charge_case {
    const char* what;
    double dc;
    numbers prices;  // by order code 1 to 3
    numbers actions, costs;
    double dc_left;
  };
  const charge_case cases[] = {
      {"the second is dropped, the cheaper third paid", 100, {80, 50, 20}, {1, 0, 3}, {80, 0, 20}, 0},
      {"a cost equal to the DC left is charged", 100, {60, 40, 1}, {1, 2, 0}, {60, 40, 0}, 0},
      {"all paid", 1000, {80, 50, 20}, {1, 2, 3}, {80, 50, 20}, 850},
      {"cost 0 while DC is not below 0 is charged 0", 0, {0, 0, 0}, {1, 2, 3}, {0, 0, 0}, 0},
      {"cost 0 with DC below 0 is dropped", -5, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, -5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    game_fixture g;
    three_orders(g, c.dc);
    auto& r = *g.root;
    r.charge_standing_orders([&](double action, double) { return c.prices.at(static_cast<std::size_t>(action) - 1); });
    for (std::size_t i = 1; i <= 3; ++i) {
      EXPECT_EQ(r.employees[i].action, c.actions[i - 1]) << i;
      EXPECT_EQ(r.employees[i].act_cost, c.costs[i - 1]) << i;
    }
    EXPECT_EQ(pair_value(r.devilcoin_num_a, r.devilcoin_num_b), c.dc_left);
    EXPECT_EQ(r.lock_num_3, 1);
  }
}

TEST(Charge, TheFillOfTheCommandBoardChargesOnlyWhileTheFlagIsClear) {
  game_fixture g;
  three_orders(g, 100);
  auto& r = *g.root;
  r.phase_num = 2;
  r.phase_num_2 = 200;
  r.lock_num_3 = 1;
  r.make_board_pan(7);
  r.make_board_data_set();
  EXPECT_EQ(r.employees[1].act_cost, 99);  // nothing charged
  EXPECT_EQ(pair_value(r.devilcoin_num_a, r.devilcoin_num_b), 100);
  r.lock_num_3 = 0;
  r.make_board_data_set();
  EXPECT_EQ(r.lock_num_3, 1);
  // The cells show the result of the charge.
  for (std::size_t i = 1; i <= 3; ++i) {
    EXPECT_EQ(r.data_arr[i][3], std::to_string(static_cast<int>(r.employees[i].act_cost)));
    EXPECT_EQ(r.data_arr[i][2], r.get_act_text(r.employees[i].action));
  }
}

TEST(Charge, ReSortingChangesWhichOrdersArePaidFirst) {
  game_fixture g;
  three_orders(g, 100);
  auto& r = *g.root;
  r.ranking_rule = 1;  // highest number first: 3, 2, 1
  r.employees_count();
  const std::map<double, double> price{{1, 80}, {2, 50}, {3, 20}};
  r.charge_standing_orders([&](double action, double) { return price.at(action); });
  EXPECT_EQ(r.employees[3].act_cost, 20);
  EXPECT_EQ(r.employees[2].act_cost, 50);
  EXPECT_EQ(r.employees[1].action, 0);  // 30 left for an order of 80
}

TEST(Candidates, ARoadInEitherOrderOrTalent150) {
  game_fixture g;
  nine_staff(g);
  auto& r = *g.root;
  // Target 12: staff 7 stands at 5 (road entered as [5][12]), staff 8 at 30
  // (road entered as [12][30]); staff 6 holds talent 150 at 48; staff 5
  // stands in the target itself, which is no road.
  no_roads(r, 12);
  r.po[5][12] = 1;
  r.po[12][30] = 1;
  r.choose_battle_city_num = 12;
  show_board(r, 430);
  EXPECT_EQ(numbers(r.battle_no_one_arr.begin() + 1, r.battle_no_one_arr.end()), (numbers{8, 7, 6}));
  EXPECT_EQ(r.battle_no_one_num, 3);
  EXPECT_EQ(r.data_arr.size(), 4u);
  // Rebuilt at every fill: staff 6 loses the talent.
  r.employees[6].talent_1 = 3;
  r.tear_down_board();
  show_board(r, 430);
  EXPECT_EQ(r.battle_no_one_num, 2);
}

TEST(Candidates, NoCandidateGivesTheHeaderAndSevenInertRows) {
  game_fixture g;
  nine_staff(g);
  auto& r = *g.root;
  no_roads(r, 12);
  r.employees[6].talent_1 = 0;
  r.choose_battle_city_num = 12;
  show_board(r, 430);
  EXPECT_EQ(r.battle_no_one_num, 0);
  EXPECT_EQ(r.board_cell_arr.size(), 1u);
  EXPECT_EQ(r.board_cell_arr[0][1]->text(), r.employees_name);
  for (int row = 1; row <= 7; ++row) {
    const auto covers = named(*r.sp_a3, "emp[" + std::to_string(row) + "]");
    ASSERT_EQ(covers.size(), 1u);
    EXPECT_FALSE(covers[0]->has_handlers(platform::event_kind::tap));
  }
  EXPECT_TRUE(named(*r.sp_a3, "tal1").empty());
}

TEST(ScoutView, ListsTheOwnersStaffStandingInTheCity) {
  game_fixture g;
  nine_staff(g);
  auto& r = *g.root;
  // Enemy staff in record order 10 (at 48), 11 (at 7), 12 (at 48).
  add_staff(r, {900, 5, 5, 48, 3, 0, 0}, 2);
  add_staff(r, {800, 5, 5, 7, 3, 0, 0}, 2);
  add_staff(r, {100, 5, 5, 48, 3, 0, 0}, 2);
  r.employees_count();
  r.scout_mode = 1;
  r.scout_po_num = 48;
  r.po_stat[48] = 2;
  show_board(r, 200);
  EXPECT_EQ(r.scout_num, 2);
  EXPECT_EQ(numbers(r.board_no_arr.begin() + 1, r.board_no_arr.end()), (numbers{10, 12}));
  EXPECT_EQ(cell(r, 1, 2), "900");
  EXPECT_EQ(cell(r, 2, 2), "100");
  const auto rows = named(*r.sp_a3, "emp[3]");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_FALSE(rows[0]->has_handlers(platform::event_kind::tap));
  EXPECT_TRUE(r.wood_pan_cover_mc_arr[2]->bound(platform::event_kind::tap, "scout_action_act"));
  // Its headers do nothing.
  const auto before = r.sorting_num;
  g.touch("re04");
  EXPECT_EQ(r.sorting_num, before);
  EXPECT_EQ(r.board_cover.size(), 10u);

  // A city of the player's: the staff standing there in board order (newest first).
  r.tear_down_board();
  r.scout_po_num = 48;
  r.po_stat[48] = 1;
  show_board(r, 440);
  EXPECT_EQ(numbers(r.board_no_arr.begin() + 1, r.board_no_arr.end()), (numbers{6, 4}));
  EXPECT_EQ(r.scout_num, 2);
  // Empty city: the header row and inert rows.
  r.tear_down_board();
  r.scout_po_num = 60;
  show_board(r, 440);
  EXPECT_EQ(r.scout_num, 0);
  EXPECT_FALSE(r.wood_pan_cover_mc_arr[1]->has_handlers(platform::event_kind::tap));
}

TEST(CommandBoards, OtherScreenCodesBuildNothing) {
  game_fixture g;
  nine_staff(g);
  auto& r = *g.root;
  r.data_num = 3;
  r.phase_num_2 = 400;
  r.make_board_data_set();
  r.make_board_showdata();
  EXPECT_EQ(r.data_num, 3);
  EXPECT_EQ(r.sp_a3->num_children(), 0u);
}
