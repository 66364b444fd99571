#include <gtest/gtest.h>

#include <vector>

#include "economy/week_end.hpp"
#include "economy/week_end_test_support.hpp"

using namespace week_end_test;

namespace {

using numbers = std::vector<double>;

struct orders_game : week_end_game {
  orders_game() {
    enemy_everywhere();
    for (int c : {1, 2, 3}) own(c);
  }
  double order(double no, double kind, double target) {
    staff(no).battle_action = kind;
    staff(no).targett = target;
    return no;
  }
  std::size_t carry_out() {
    return week_end::moves_and_scouts_carry_out(r, r.random, [this](double city) { garrisons.push_back(city); });
  }
  numbers garrisons;
};

}  // namespace

TEST(Moves, MoversFillACityInListOrderAndALeaverFreesAPlace) {
  orders_game w;
  auto& r = w.r;
  for (int i = 0; i < 8; ++i) w.add_staff(2);
  for (int i = 0; i < 10; ++i) w.add_staff(3);
  const double a = w.order(w.add_staff(1), 1, 2);
  const double b = w.order(w.add_staff(1), 1, 2);
  const double c = w.order(w.add_staff(1), 1, 2);
  const double full = w.order(w.add_staff(1), 1, 3);  // 3 holds 10 when it comes
  const double leaver = w.order(r.employees_num - 11, 1, 0);  // one of city 3's staff, before them in the list
  ASSERT_EQ(w.staff(leaver).po, 3);
  w.staff(a).action = 1;
  w.staff(c).action = 6;
  // The list order: the castle's leaders, 8 in city 2, 10 in city 3 (one of
  // them leaves for the castle), then a, b, c and full.
  EXPECT_EQ(w.carry_out(), 5u);
  EXPECT_EQ(numbers_of(r.game_array1), (numbers{1, 1, 1, 1, 1}));
  EXPECT_EQ(numbers_of(r.m_s_city), (numbers{0, 2, 2, 2, 3}));
  EXPECT_EQ(numbers_of(r.m_s_scout), (numbers{0, 0, 0, 0, 0}));
  EXPECT_EQ(numbers_of(r.game_array4), (numbers{2, 2, 2, 1, 2}));
  EXPECT_EQ(std::vector<double>(r.m_s_staff_no.begin() + 1, r.m_s_staff_no.end()), (numbers{leaver, a, b, c, full}));
  EXPECT_EQ(r.m_s_report_city_num, 5);
  EXPECT_EQ(w.staff(a).po, 2);
  EXPECT_EQ(w.staff(a).action, 0);  // a move ends the standing order
  EXPECT_EQ(w.staff(c).po, 1);      // refused: keeps its city and its order
  EXPECT_EQ(w.staff(c).action, 6);
  EXPECT_EQ(w.staff(full).po, 3);   // the leaver's place
  EXPECT_EQ(r.po_man[2], 10);
  EXPECT_EQ(r.po_man[3], 10);
  EXPECT_EQ(r.po_man[1], 1);
  EXPECT_EQ(r.po_man[0], 4);
  // The phase-four orders stay until the week start clears them.
  EXPECT_EQ(w.staff(a).battle_action, 1);
  EXPECT_EQ(w.staff(a).targett, 2);
  EXPECT_EQ(w.staff(c).targett, 2);
  EXPECT_EQ(r.random.given_left(), 0u);
}

TEST(Moves, TheCastleTakesAnyNumberAndACityLostThisWeekIsRefusedAsNotThePlayersEvenWhenFull) {
  orders_game w;
  auto& r = w.r;
  for (int i = 0; i < 12; ++i) w.order(w.add_staff(1), 1, 0);
  for (int i = 0; i < 10; ++i) w.add_staff(2);
  r.po_stat[2] = 2;  // taken by the enemy in the week's battles
  const double lost = w.order(w.add_staff(1), 1, 2);
  w.staff(lost).action = 1;
  EXPECT_EQ(w.carry_out(), 13u);
  EXPECT_EQ(r.po_man[0], 15);
  EXPECT_EQ(r.po_man[1], 1);
  EXPECT_EQ(std::get<double>(r.game_array4[13]), 0);  // not the player's, though full
  EXPECT_EQ(w.staff(lost).po, 1);
  EXPECT_EQ(w.staff(lost).action, 1);
}

TEST(Moves, StaffWithABattleOrderNoOrderOrNoTargetGetNoRowAndIndexNothing) {
  orders_game w;
  auto& r = w.r;
  w.order(w.add_staff(1), 3, 5);
  w.order(w.add_staff(1), 0, 2);
  w.order(w.add_staff(1), 1, -1);  // a saved order without a city
  w.order(w.add_staff(1), 2, -1);
  w.order(w.add_staff(1), 2, 101);
  w.order(w.add_staff(1), 1, 2.5);
  r.random.give_rolls({1});
  EXPECT_EQ(w.carry_out(), 0u);
  EXPECT_EQ(r.m_s_report_city_num, 0);
  EXPECT_EQ(r.random.given_left(), 1u);  // no scout rolled
  EXPECT_EQ(r.po_man[1], 6);
}

TEST(Scouting, TheScoutsOwnTalentRaisesTheChanceAndATakenCityStillDrawsItsRoll) {
  struct row {
    const char* what;
    double talent_rule_effect;  // 0: no talent
    double magnitude;
    bool taken;
    int roll;
    double outcome;
  };
  const row rows[] = {
      {"no talent: 35", 0, 0, false, 35, 2},
      {"no talent: not 36", 0, 0, false, 36, 1},
      {"scouting 20: 55", passive_effect::scouting, 20, false, 55, 2},
      {"scouting 20: not 56", passive_effect::scouting, 20, false, 56, 1},
      {"scouting 10: 45", passive_effect::scouting, 10, false, 45, 2},
      {"another kind of talent adds nothing", passive_effect::tax, 20, false, 36, 1},
      {"a city the player took: the roll is drawn, nothing else", 0, 0, true, 1, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    orders_game w;
    auto& r = w.r;
    const double talent = row.talent_rule_effect == 0
                              ? 0
                              : talent_with(r, {talent_category::passive, row.talent_rule_effect}, row.magnitude);
    const double scout = w.order(w.add_staff(1, 1, talent), 2, 40);
    w.add_staff(40, 2);  // the city is manned
    if (row.taken) r.po_stat[40] = 1;
    r.random.give_rolls({row.roll, 99});
    EXPECT_EQ(w.carry_out(), 1u);
    EXPECT_EQ(r.random.given_left(), 1u);
    EXPECT_EQ(std::get<double>(r.game_array1[1]), 2);
    EXPECT_EQ(r.m_s_city[1], 40);
    EXPECT_EQ(r.m_s_scout[1], row.outcome);
    EXPECT_EQ(std::get<double>(r.game_array4[1]), 0);
    EXPECT_EQ(r.m_s_staff_no[1], scout);
    if (row.outcome == 2) EXPECT_EQ(list_at(r.po_scout, 40), 3);
    else EXPECT_TRUE(is_unset(list_at(r.po_scout, 40)));
    EXPECT_TRUE(w.garrisons.empty());  // manned: nobody is created
    EXPECT_EQ(w.staff(scout).po, 1);
  }
}

TEST(Scouting, AnEmptyCityGetsItsGarrisonOnceAndASecondScoutFindsItManned) {
  orders_game w;
  auto& r = w.r;
  const double first = w.order(w.add_staff(1), 2, 50);
  const double second = w.order(w.add_staff(2), 2, 50);
  const double failed = w.order(w.add_staff(3), 2, 51);
  // The garrison the hook creates joins the enemy's list and the count of the city.
  std::size_t created = 0;
  r.random.give_rolls({1, 1, 90});
  EXPECT_EQ(week_end::moves_and_scouts_carry_out(r, r.random,
                                                 [&](double city) {
                                                   ++created;
                                                   w.add_staff(static_cast<int>(city), 2);
                                                 }),
            3u);
  EXPECT_EQ(created, 1u);
  EXPECT_EQ(r.po_man[50], 1);
  EXPECT_EQ(list_at(r.po_scout, 50), 3);
  EXPECT_TRUE(is_unset(list_at(r.po_scout, 51)));
  EXPECT_EQ(numbers_of(r.m_s_scout), (numbers{2, 2, 1}));
  EXPECT_EQ(std::vector<double>(r.m_s_staff_no.begin() + 1, r.m_s_staff_no.end()), (numbers{first, second, failed}));
  // An earlier week's count is set back to three.
  r.po_scout[50] = 1;
  r.random.give_rolls({1, 1, 1});
  w.carry_out();
  EXPECT_EQ(r.po_scout[50], 3);
  EXPECT_EQ(r.po_scout[51], 3);
  EXPECT_EQ(w.garrisons, (numbers{51}));
}
