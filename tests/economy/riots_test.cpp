/*
 * Checks which of the player's cities riot at the week's end and what a riot costs them. A test
 * lays out cities and staff, queues fixed rolls in the game's random source, runs
 * week_end::riots_break_out, then reads the returned count, the report list in game_array1 and the
 * city and troop values. The rolls must be queued before the call; given_left afterwards shows how
 * many were taken, so a roll too many or too few fails a test as well.
 */
#include <gtest/gtest.h>

#include <vector>

#include "economy/week_end.hpp"
#include "economy/week_end_test_support.hpp"

using namespace week_end_test;

namespace {
using cities = std::vector<double>;
}

// A riot needs a roll at or below a limit that falls as domination rises, less the largest
// riot_chance magnitude in the city. At domination 10 the limit is 19; a talent of 10 brings it to
// 9, so 9 riots and 10 does not, and a talent of 20 leaves no roll that riots.
TEST(Riots, TheBandOfDominationAndTheLargestAntiRiotTalentDecideTheRiot) {
  struct row {
    const char* what;
    double domination;
    std::vector<double> calm;
    int roll;
    bool riots;
  };
  const row rows[] = {
      {"10 riots on 19", 10, {}, 19, true},
      {"10 not on 20", 10, {}, 20, false},
      {"0 is in the first band", 0, {}, 19, true},
      {"11 on 17, not 18", 11, {}, 18, false},
      {"50 on 11", 50, {}, 11, true},
      {"95 on 1", 95, {}, 1, true},
      {"95 not on 2", 95, {}, 2, false},
      {"20 makes riots impossible at 10", 10, {20}, 1, false},
      {"10 leaves 10 riots on 9", 10, {10}, 9, true},
      {"10 leaves 10 no riot on 10", 10, {10}, 10, false},
      {"10 leaves 45 on 1", 45, {10}, 1, true},
      {"10 leaves 45 not on 2", 45, {10}, 2, false},
      {"10 leaves none from 51", 55, {10}, 1, false},
      {"20 and 10 count as 20", 10, {10, 20}, 1, false},
      {"a roll of 100 and more stays 100", 10, {20}, 100, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    week_end_game w;
    // Has to come before own(), because it hands cities 1 to 100 to the enemy and would take city
    // 7 back.
    w.enemy_everywhere();
    auto& r = w.r;
    w.own(7, {row.domination, 10, 10, 50, 10});
    for (double m : row.calm) w.add_staff(7, 1, talent_with(r, talent_rules::riot_chance, m));
    r.random.give_rolls({row.roll});
    EXPECT_EQ(week_end::riots_break_out(r, r.random), row.riots ? 1u : 0u);
    EXPECT_EQ(numbers_of(r.game_array1), row.riots ? cities{7} : cities{});
    EXPECT_EQ(r.riot_report_city_num, row.riots ? 1 : 0);
    // The roll is taken even where the talent rules a riot out, as in the rows with a magnitude of
    // 20.
    EXPECT_EQ(r.random.given_left(), 0u);
  }
}

TEST(Riots, OnlyThePlayersCitiesBelowFullDominationRollOnceEachAscending) {
  week_end_game w;
  w.enemy_everywhere();
  auto& r = w.r;
  w.own(3, {100, 10, 10, 10, 10});  // full: not rolled for
  w.own(5, {10, 10, 10, 10, 10});
  w.own(9, {30, 10, 10, 10, 10});
  w.set(4, {0, 10, 10, 10, 10});  // the enemy's, however low
  // Two cities are at risk, 5 and 9, so two rolls go and the 77 has to be left over.
  r.random.give_rolls({1, 1, 77});
  EXPECT_EQ(week_end::riots_break_out(r, r.random), 2u);
  EXPECT_EQ(numbers_of(r.game_array1), (cities{5, 9}));
  EXPECT_EQ(r.random.given_left(), 1u);
  EXPECT_EQ(domination(r, 4), 0);
  EXPECT_EQ(business(r, 4), 10);
  EXPECT_EQ(domination(r, 3), 100);
}

// The loss in percent falls as domination rises, and results are rounded down. At 50 it is 55
// percent: domination 50 keeps 22.5, so 22, and mining 7 keeps 3.15, so 3. The largest riot_loss
// magnitude is taken off the percentage for troops alone: at 10 with 30, 1000 troops keep 300
// while the city values still drop to 0. At 85 the loss is 15, so 30 covers the troops entirely.
TEST(Riots, ARiotCostsDominationMiningBusinessAndTroopsLessTheProtection) {
  struct row {
    const char* what;
    double domination;
    std::vector<double> protection;
    std::vector<double> troops_before, troops_after;
    double domination_after, business_after, mining_after;
  };
  const row rows[] = {
      {"10: everything to 0", 10, {}, {1000, 7}, {0, 0}, 0, 0, 0},
      {"10 with 30: 70 percent of the troops", 10, {30}, {1000, 7}, {300, 2}, 0, 0, 0},
      {"10 with 20 and 30: 30 counts", 10, {20, 30}, {1000, 7}, {300, 2}, 0, 0, 0},
      {"50: 55 percent, 50 falls to 22", 50, {}, {1000, 7}, {450, 3}, 22, 18, 3},
      {"85 with 30: no troops lost", 85, {30}, {1000, 7}, {1000, 7}, 72, 34, 5},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    week_end_game w;
    w.enemy_everywhere();
    auto& r = w.r;
    w.own(12, {row.domination, 40, 7, 50, 30});
    std::vector<double> staff;
    for (double t : row.troops_before) staff.push_back(w.add_staff(12, 1, 0, t));
    // Protectors carry 0 troops and are kept out of the staff vector, so its places still match
    // troops_after.
    for (double m : row.protection) w.add_staff(12, 1, talent_with(r, talent_rules::riot_loss, m), 0);
    const double elsewhere = w.add_staff(13, 1, 0, 500);
    // Enemy staff standing in the rioting city must keep their troops, just like the player's
    // staff in city 13.
    const double enemy = w.add_staff(12, 2, 0, 500);
    r.random.give_rolls({1});
    ASSERT_EQ(week_end::riots_break_out(r, r.random), 1u);
    for (std::size_t i = 0; i < staff.size(); ++i) EXPECT_EQ(troops(w.staff(staff[i])), row.troops_after[i]);
    EXPECT_EQ(troops(w.staff(elsewhere)), 500);
    EXPECT_EQ(troops(w.staff(enemy)), 500);
    EXPECT_EQ(domination(r, 12), row.domination_after);
    EXPECT_EQ(business(r, 12), row.business_after);
    EXPECT_EQ(mining(r, 12), row.mining_after);
    EXPECT_EQ(prevention(r, 12), 50);  // never touched by a riot
    EXPECT_EQ(wall(r, 12), 30);
  }
}

TEST(Riots, TroopsAndValuesBelowZeroOfACityAtRiskBecomeZeroRiotOrNot) {
  week_end_game w;
  w.enemy_everywhere();
  auto& r = w.r;
  w.own(20, {-5, -3, -2, -1, -4});
  w.own(21, {100, -3, 5, 5, 5});  // not at risk: left as it stands
  const double low = w.add_staff(20, 1, 0, 100);
  pair_set(w.staff(low).army_num_a, w.staff(low).army_num_b, -10, 100);
  // 50 lies above 19, the highest limit in the table of the first test, so the clean-up to 0 is
  // seen without a riot.
  r.random.give_rolls({50});  // no riot at 20
  EXPECT_EQ(week_end::riots_break_out(r, r.random), 0u);
  EXPECT_EQ(domination(r, 20), 0);
  EXPECT_EQ(business(r, 20), 0);
  EXPECT_EQ(mining(r, 20), 0);
  EXPECT_EQ(prevention(r, 20), 0);
  EXPECT_EQ(wall(r, 20), 0);
  EXPECT_EQ(r.po_domi_a[20], 1);  // set to 0 on both halves 1
  EXPECT_EQ(r.po_domi_b[20], 1);
  EXPECT_EQ(business(r, 21), -3);
  EXPECT_EQ(troops(w.staff(low)), -10);  // only a riot sets troops

  r.random.give_rolls({1});
  EXPECT_EQ(week_end::riots_break_out(r, r.random), 1u);
  EXPECT_EQ(troops(w.staff(low)), 0);
  // Equal halves read as 0. Troops are written with 100 as the second half, the city values above
  // with 1.
  EXPECT_EQ(w.staff(low).army_num_a, 100);
  EXPECT_EQ(w.staff(low).army_num_b, 100);
}
