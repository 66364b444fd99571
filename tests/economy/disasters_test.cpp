/*
 * Checks which cities a week's disaster hits and what they lose, by feeding disasters_strike a
 * fixed list of rolls. The rolls are used in order: the weekly roll, the centre, then one for each
 * city of the player in the span, ascending. The function returns the number of cities hit and
 * lists them in game_array1. Rolls left in the queue show which draws were not made, so a change
 * in the order or number of draws breaks these tests even if the damage stays right.
 */
#include <gtest/gtest.h>

#include <vector>

#include "economy/week_end.hpp"
#include "economy/week_end_test_support.hpp"

using namespace week_end_test;

namespace {
using cities = std::vector<double>;
}

TEST(Disasters, AWeeklyRollAboveTenDrawsNoCentreAndChangesNothing) {
  week_end_game w;
  for (int c = 1; c <= 100; ++c) w.own(c, {50, 40, 40, 50, 40});
  auto& r = w.r;
  r.random.give_rolls({11, 1, 1});
  EXPECT_EQ(week_end::disasters_strike(r, r.random), 0u);
  EXPECT_EQ(r.random.given_left(), 2u);  // only the weekly roll was drawn
  EXPECT_EQ(mining(r, 1), 40);
  EXPECT_EQ(prevention(r, 1), 50);

  week_end_game w10;
  for (int c = 1; c <= 100; ++c) w10.own(c);
  // 10 is the highest weekly roll that still strikes. Centre 50 spans cities 46 to 55, all the
  // player's here, so ten city rolls follow.
  w10.r.random.give_rolls({10, 50});
  for (int i = 0; i < 10; ++i) w10.r.random.give_rolls({1});
  EXPECT_EQ(week_end::disasters_strike(w10.r, w10.r.random), 10u);
}

TEST(Disasters, TheSpanRunsAscendingFromFourBelowTheCentreToFiveAboveWithinCitiesOneToAHundred) {
  struct row {
    int centre;
    cities hit;
  };
  // The span is cut at the ends, not shifted: centre 1 would run from -3 to 6 and keeps 1 to 6,
  // centre 100 would run from 96 to 105 and keeps 96 to 100.
  const row rows[] = {
      {1, {1, 2, 3, 4, 5, 6}},
      {100, {96, 97, 98, 99, 100}},
      {50, {46, 47, 48, 49, 50, 51, 52, 53, 54, 55}},
      {5, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.centre);
    week_end_game w;
    for (int c = 1; c <= 100; ++c) w.own(c);
    auto& r = w.r;
    r.random.give_rolls({1, row.centre});
    for (std::size_t i = 0; i < row.hit.size(); ++i) r.random.give_rolls({100});  // 100 hits without a talent
    EXPECT_EQ(week_end::disasters_strike(r, r.random), row.hit.size());
    EXPECT_EQ(numbers_of(r.game_array1), row.hit);
    // An empty queue, together with the count above, shows that each city in the span drew exactly
    // one roll.
    EXPECT_EQ(r.random.given_left(), 0u);
  }
}

TEST(Disasters, OnlyThePlayersCitiesRollAndTheCastleIsNeverHit) {
  week_end_game w;
  w.enemy_everywhere();
  auto& r = w.r;
  w.own(3, {100, 40, 40, 50, 40});
  w.own(6, {100, 40, 40, 50, 40});
  // The enemy's city 4 lies in the span, so it gets a known mining value to show below that it was
  // left alone.
  pair_set(r.po_mini_a[4], r.po_mini_b[4], 40, 1);
  // Weekly 1, centre 2 (cities 1 to 7): city 3 is missed on 100 with an
  // escape talent of 20, city 6 is hit; the enemy's cities draw nothing.
  w.add_staff(3, 1, talent_with(r, talent_rules::disaster_escape, 20));
  // 81 goes to city 3, where a talent of 20 lowers the highest hitting roll to 80; 80 goes to city
  // 6, which has no talent; 55 must stay unused.
  r.random.give_rolls({1, 2, 81, 80, 55});
  EXPECT_EQ(week_end::disasters_strike(r, r.random), 1u);
  EXPECT_EQ(numbers_of(r.game_array1), cities{6});
  EXPECT_EQ(r.random.given_left(), 1u);
  EXPECT_EQ(mining(r, 3), 40);
  EXPECT_EQ(mining(r, 4), 40);
  // Disaster prevention of 50 means a loss of 55 percent: 40 x 0.45 = 18.
  EXPECT_EQ(mining(r, 6), 18);

  // A span with none of the player's cities: nothing is rolled for it, no row.
  week_end_game none;
  none.enemy_everywhere();
  none.r.random.give_rolls({1, 50, 1});
  EXPECT_EQ(week_end::disasters_strike(none.r, none.r.random), 0u);
  EXPECT_EQ(none.r.random.given_left(), 1u);
  // The span around centre 2 would reach down to -2 and so past the castle, city 0, while the one
  // around 50 stays far from it. Equal values show that the castle lost nothing in the first game.
  EXPECT_EQ(prevention(none.r, 0), prevention(w.r, 0));
}

TEST(Disasters, TheLargestEscapeTalentInTheCityCountsAndOnlyThePlayersStaffThere) {
  struct row {
    const char* what;
    std::vector<double> escape_here, escape_elsewhere, enemy_escape;
    int roll;
    bool hit;
  };
  // A city is hit when its roll is at most 100 less the talent that counts. If 20 and 10 were
  // added, the limit would be 70 and a roll of 80 would miss; if the first talent found were used,
  // 10 and 20 would give a limit of 90 and 81 would hit.
  const row rows[] = {
      {"no talent, 100", {}, {}, {}, 100, true},
      {"20: hit on 80", {20}, {}, {}, 80, true},
      {"20: missed on 81", {20}, {}, {}, 81, false},
      {"20 and 10 give 20, not 30: hit on 80", {20, 10}, {}, {}, 80, true},
      {"10 and 20 give 20: missed on 81", {10, 20}, {}, {}, 81, false},
      {"a talent in another city counts for nothing", {}, {20}, {}, 100, true},
      {"an enemy's talent in the city counts for nothing", {}, {}, {20}, 100, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    week_end_game w;
    w.enemy_everywhere();
    auto& r = w.r;
    w.own(10, {100, 40, 40, 50, 0});
    w.own(20);
    for (double m : row.escape_here) w.add_staff(10, 1, talent_with(r, talent_rules::disaster_escape, m));
    for (double m : row.escape_elsewhere) w.add_staff(20, 1, talent_with(r, talent_rules::disaster_escape, m));
    for (double m : row.enemy_escape) w.add_staff(10, 2, talent_with(r, talent_rules::disaster_escape, m));
    r.random.give_rolls({1, 10, row.roll});
    EXPECT_EQ(week_end::disasters_strike(r, r.random), row.hit ? 1u : 0u);
    EXPECT_EQ(mining(r, 10), row.hit ? 18 : 40);
  }
}

TEST(Disasters, TheDamageFollowsDisasterPreventionBeforeTheLossLessTheLargestReduction) {
  struct row {
    const char* what;
    city_values before;
    std::vector<double> reductions;
    double mining, business, prevention, wall;
  };
  // The values stand in the order domination, business, mining, disaster prevention, wall. The
  // loss in percent is taken from prevention as it was before the strike, less the largest
  // reduction and not below 0, and what remains is rounded down: 50 with 30 gives 55 - 30 = 25
  // percent, so 7 becomes 5.25 and then 5. At prevention 100 a single point of prevention goes and
  // no reduction saves it. The row with 100s expects 45 and not 44, so rounding error must not
  // cost a further point.
  const row rows[] = {
      {"50, no reduction: 55 percent", {100, 7, 40, 50, 0}, {}, 18, 3, 22, 0},
      {"50 with 30: 25 percent", {100, 7, 40, 50, 0}, {30}, 30, 5, 37, 0},
      {"50 with 20 and 30: 30 counts", {100, 7, 40, 50, 0}, {20, 30}, 30, 5, 37, 0},
      {"95 with 30: nothing lost", {100, 7, 40, 95, 30}, {30}, 40, 7, 95, 30},
      {"8: everything falls to 0", {100, 7, 40, 8, 30}, {}, 0, 0, 0, 0},
      {"0: 100 percent of nothing", {100, 7, 40, 0, 30}, {}, 0, 0, 0, 0},
      {"100: only prevention, 99", {100, 7, 40, 100, 30}, {}, 40, 7, 99, 30},
      {"100 with 30: still 99", {100, 7, 40, 100, 30}, {30}, 40, 7, 99, 30},
      {"91: 10 percent once, 81", {100, 7, 40, 91, 30}, {}, 36, 6, 81, 27},
      {"100 at 55 percent loses 55 exactly", {100, 100, 100, 45, 100}, {}, 45, 45, 20, 45},
      {"10: 100 percent", {100, 7, 40, 10, 30}, {}, 0, 0, 0, 0},
      {"11: 85 percent", {100, 20, 40, 11, 30}, {}, 6, 3, 1, 4},
      {"99: 10 percent", {100, 20, 40, 99, 30}, {}, 36, 18, 89, 27},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    week_end_game w;
    w.enemy_everywhere();
    auto& r = w.r;
    w.own(30, row.before);
    for (double m : row.reductions) w.add_staff(30, 1, talent_with(r, talent_rules::disaster_damage, m));
    // Weekly roll 1, centre 30, then a roll of 1 that hits city 30, the only city here that is the
    // player's.
    r.random.give_rolls({1, 30, 1});
    EXPECT_EQ(week_end::disasters_strike(r, r.random), 1u);  // listed even when it loses nothing
    EXPECT_EQ(numbers_of(r.game_array1), cities{30});
    EXPECT_EQ(mining(r, 30), row.mining);
    EXPECT_EQ(business(r, 30), row.business);
    EXPECT_EQ(prevention(r, 30), row.prevention);
    EXPECT_EQ(wall(r, 30), row.wall);
    EXPECT_EQ(domination(r, 30), row.before.domination);  // never touched
  }
}
