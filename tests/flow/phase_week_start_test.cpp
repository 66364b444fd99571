/*
 * Checks what the phase driver changes when it opens a step: opening phase 1 with code 100 starts
 * a week, and opening phase 5 with code 500 counts the scouting down. The tests write values
 * straight into the game root, open steps through the driver and read the values back. These
 * changes happen as the step opens, before its pause has run out, so values can be read right
 * after the call. Opening a step twice would count twice, so the order and number of opens matter
 * in each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/value_pair.hpp"
#include "flow/phase_test_support.hpp"
#include "support/staff_records.hpp"

using namespace phase_test;

namespace {

// Plays the rest of a week in the driver: the phases 2, 4, 5 and 6, each
// opened and its pause run out, then phase 1 of the next week.
void next_week(game_fixture& g) {
  // Needs a phase already opened by the caller: each round first runs out the pause of the step
  // before, then opens the next one. On return the new week's changes are made, but the pause of
  // its phase 1 is still pending, and the next call runs it out.
  auto& r = *g.root;
  for (double phase : {2.0, 4.0, 5.0, 6.0}) {
    g.rt.advance(2000);
    open(r, phase, phase * 100);
  }
  g.rt.advance(2000);
  open(r, 1, 100);
}

// Puts one city under an owner (1 the player, 2 the enemy) and sets one of its figures. A figure
// is kept as two halves in two lists, so a and b must be the matching pair, such as po_wall_a with
// po_wall_b.
void set_city(game_root& r, std::size_t c, double owner, std::vector<double>& a, std::vector<double>& b, double v) {
  r.po_stat[c] = owner;
  pair_set(a[c], b[c], v, 1);
}

// A staff record of the side `who` in city 10 with the troops and the troops of its last battle start.
std::size_t add_staff(game_root& r, double who, double troops, double org) {
  // The number returned is the record's index in employees. It is known only after joining, so
  // callers must store it before they can read the record back.
  varden_monster m = test_support::staff_record(who, 10, 7);
  pair_set(m.army_num_a, m.army_num_b, troops, 100);
  m.org_army_num = org;
  return static_cast<std::size_t>(test_support::join_staff(r, m).no);
}

}  // namespace

TEST(WeekStart, CountersCitiesAndStaffMoveOnOncePerWeekStart) {
  game_fixture g;
  ready(g);
  auto& r = *g.root;
  // The kinds these cities have by the world's table.
  ASSERT_EQ(r.po_kind[45], 1);  // starting wall 10
  // The wall rows below rest on these kinds: an enemy wall grows only up to the starting wall of
  // its city's kind, so another kind would change the expected numbers.
  ASSERT_EQ(r.po_kind[72], 16);  // starting wall 100
  ASSERT_EQ(r.po_kind[1], 11);  // starting wall 60

  struct row {
    std::string what;
    std::function<void(game_root&)> set;
    std::function<double(game_root&)> value;
    double after_1, after_2;
  };
  // Each of these helpers returns a reader bound to one city or staff number, which looks the
  // value up when called and so sees the state after the week start.
  auto domi = [](std::size_t c) { return [c](game_root& r) { return pair_value(r.po_domi_a[c], r.po_domi_b[c]); }; };
  auto dp = [](std::size_t c) { return [c](game_root& r) { return pair_value(r.po_d_p_a[c], r.po_d_p_b[c]); }; };
  auto wall = [](std::size_t c) { return [c](game_root& r) { return pair_value(r.po_wall_a[c], r.po_wall_b[c]); }; };
  auto troops = [](std::size_t no) {
    return [no](game_root& r) { return pair_value(r.employees[no].army_num_a, r.employees[no].army_num_b); };
  };
  // Filled in by the setters, which run after the table is built. The rows therefore capture these
  // by reference and call troops() inside their reader; calling it while the table is built would
  // fix the index at 0.
  std::size_t enemy_low = 0, enemy_high = 0, enemy_equal = 0, player_low = 0, ordered = 0;
  // Enemy domination, disaster prevention and walls gain 5 a week up to a cap, and a value above
  // the cap drops to it. Domination 97 gives 100, not 102, and 120 also gives 100. A wall of 1
  // with a starting wall of 10 goes to 6, then to 10 and not 11. Enemy troops rise to org_army_num
  // in one step but are not cut when above it: 300 becomes 500, 600 stays. The player's own cities
  // and troops stay as they are.
  const std::vector<row> rows = {
      {"week number", [](game_root&) {}, [](game_root& r) { return r.week_num; }, 1, 2},
      {"assault countdown with none scheduled", [](game_root& r) { r.enemy_atk_time = -1; },
       [](game_root& r) { return r.enemy_atk_time; }, -2, -3},
      {"enemy technology", [](game_root&) {},
       [](game_root& r) { return pair_value(r.equ_tech_enemy_a, r.equ_tech_enemy_b); }, 2, 3},
      {"player technology", [](game_root&) {}, [](game_root& r) { return pair_value(r.equ_tech_a, r.equ_tech_b); }, 1,
       1},
      {"enemy domination 97", [](game_root& r) { set_city(r, 2, 2, r.po_domi_a, r.po_domi_b, 97); }, domi(2), 100,
       100},
      {"enemy domination 100", [](game_root& r) { set_city(r, 3, 2, r.po_domi_a, r.po_domi_b, 100); }, domi(3), 100,
       100},
      {"enemy domination 120", [](game_root& r) { set_city(r, 4, 2, r.po_domi_a, r.po_domi_b, 120); }, domi(4), 100,
       100},
      {"enemy domination 0", [](game_root& r) { set_city(r, 5, 2, r.po_domi_a, r.po_domi_b, 0); }, domi(5), 5, 10},
      {"enemy disaster prevention 97", [](game_root& r) { set_city(r, 6, 2, r.po_d_p_a, r.po_d_p_b, 97); }, dp(6),
       100, 100},
      {"enemy disaster prevention 130", [](game_root& r) { set_city(r, 7, 2, r.po_d_p_a, r.po_d_p_b, 130); }, dp(7),
       100, 100},
      {"enemy wall of kind 1 at 1", [](game_root& r) { set_city(r, 45, 2, r.po_wall_a, r.po_wall_b, 1); }, wall(45),
       6, 10},
      {"enemy wall of kind 1 at 14", [](game_root& r) { set_city(r, 46, 2, r.po_wall_a, r.po_wall_b, 14); },
       wall(46), 10, 10},
      {"enemy wall of kind 16 at 0", [](game_root& r) { set_city(r, 72, 2, r.po_wall_a, r.po_wall_b, 0); }, wall(72),
       5, 10},
      {"enemy wall of kind 11 at its start", [](game_root&) {}, wall(1), 60, 60},
      {"player's domination 97", [](game_root& r) { set_city(r, 8, 1, r.po_domi_a, r.po_domi_b, 97); }, domi(8), 97,
       97},
      {"player's domination 120", [](game_root& r) { set_city(r, 9, 1, r.po_domi_a, r.po_domi_b, 120); }, domi(9),
       120, 120},
      {"player's wall of kind 1 at 1", [](game_root& r) { set_city(r, 48, 1, r.po_wall_a, r.po_wall_b, 1); },
       wall(48), 1, 1},
      {"player's disaster prevention 40", [](game_root& r) { set_city(r, 49, 1, r.po_d_p_a, r.po_d_p_b, 40); },
       dp(49), 40, 40},
      {"castle's domination", [](game_root&) {}, domi(0), 1, 1},
      {"castle's wall", [](game_root&) {}, wall(0), 1, 1},
      {"enemy staff of 300 troops from 500", [&](game_root& r) { enemy_low = add_staff(r, 2, 300, 500); },
       [&](game_root& r) { return troops(enemy_low)(r); }, 500, 500},
      {"enemy staff of 600 troops from 500", [&](game_root& r) { enemy_high = add_staff(r, 2, 600, 500); },
       [&](game_root& r) { return troops(enemy_high)(r); }, 600, 600},
      {"enemy staff of 500 troops from 500", [&](game_root& r) { enemy_equal = add_staff(r, 2, 500, 500); },
       [&](game_root& r) { return troops(enemy_equal)(r); }, 500, 500},
      {"player's staff of 300 troops from 500", [&](game_root& r) { player_low = add_staff(r, 1, 300, 500); },
       [&](game_root& r) { return troops(player_low)(r); }, 300, 300},
      {"player's battle order",
       [&](game_root& r) {
         // This order also serves the order target row, which has no setter of its own.
         ordered = add_staff(r, 1, 1000, 1000);
         r.employees[ordered].battle_action = 3;
         r.employees[ordered].targett = 45;
       },
       [&](game_root& r) { return r.employees[ordered].battle_action; }, 0, 0},
      {"player's order target", [](game_root&) {}, [&](game_root& r) { return r.employees[ordered].targett; }, -1, -1},
      {"staff given the battle order", [](game_root& r) { r.count_num = 4; }, [](game_root& r) { return r.count_num; },
       0, 0},
      {"its copy for a cancel", [](game_root& r) { r.org_count_num = 4; },
       [](game_root& r) { return r.org_count_num; }, 0, 0},
      {"the order being placed", [](game_root& r) { r.order_num = 3; }, [](game_root& r) { return r.order_num; }, 0,
       0},
      {"this week's battle target", [](game_root& r) { r.choose_battle_city_num_old = 45; },
       [](game_root& r) { return r.choose_battle_city_num_old; }, -1, -1},
      {"the defence bonus count", [](game_root& r) { r.defend_bonus_num = 6; },
       [](game_root& r) { return r.defend_bonus_num; }, 0, 0},
      {"phase-five counters", [](game_root& r) { r.phase_5_times = {1, 1, 2}; },
       [](game_root& r) {
         // Comparing whole vectors checks the length too: the three entries set above must come
         // back as eight zeros.
         return r.phase_5_times == std::vector<double>(8, 0) ? 0.0 : 1.0;  // eight zeros
       },
       0, 0},
  };
  // The rows share one game and one week start, so a new row must use a city or staff record that
  // no other row changes.
  for (const auto& row : rows) row.set(r);
  // Counts the side lists again, now with the staff the setters added, before the driver runs.
  r.employees_count();
  open(r, 1, 100);
  for (const auto& row : rows) EXPECT_EQ(row.value(r), row.after_1) << row.what << ", first week start";
  // The orders come back over the week; the next week start clears them again.
  r.count_num = 2;
  r.employees[ordered].battle_action = 1;
  r.employees[ordered].targett = 46;
  // Phases 2, 4, 5 and 6 run in between, so the second column also shows that they add no growth
  // of their own.
  next_week(g);
  for (const auto& row : rows) EXPECT_EQ(row.value(r), row.after_2) << row.what << ", second week start";
}

TEST(WeekStart, TheAssaultCountdownFallsToZeroInItsWeekAndOnBelowMinusOne) {
  game_fixture g;
  ready(g);
  auto& r = *g.root;
  r.enemy_atk_time = 2;
  std::vector<double> seen;
  open(r, 1, 100);
  seen.push_back(r.enemy_atk_time);
  // One week start above and four here make five: the countdown goes from 2 to -3 and the week
  // from 0 to 5. It does not stop at -1, so code that tests for no assault must allow for lower
  // values.
  for (int i = 0; i < 4; ++i) {
    next_week(g);
    seen.push_back(r.enemy_atk_time);
  }
  EXPECT_EQ(seen, (std::vector<double>{1, 0, -1, -2, -3}));
  EXPECT_EQ(r.week_num, 5);
}

TEST(WeekStart, OtherPhasesOpenWithoutAWeekStart) {
  game_fixture g;
  ready(g);
  auto& r = *g.root;
  // Values a week start would visibly move: week 7 would become 8, the countdown -1 would become
  // -2 and domination 50 would become 55.
  r.week_num = 7;
  pair_set(r.po_domi_a[2], r.po_domi_b[2], 50, 1);
  for (double phase : {2.0, 4.0, 5.0, 6.0}) {
    open(r, phase, phase * 100);
    g.rt.advance(2000);
  }
  open(r, 4, 460);
  EXPECT_EQ(r.week_num, 7);
  EXPECT_EQ(r.enemy_atk_time, -1);
  EXPECT_EQ(pair_value(r.po_domi_a[2], r.po_domi_b[2]), 50);
}

TEST(ScoutingCountdown, ScoutedCitiesCountDownWhenPhaseFiveOpensAndUnscoutedOnesKeepNoCount) {
  game_fixture g;
  ready(g);
  auto& r = *g.root;
  // One entry for each city from 0 to 100. An unset entry is NaN and means the city has no count,
  // which differs from a count that has reached 0.
  r.po_scout.assign(101, unset_entry);
  r.po_scout[0] = 2;
  r.po_scout[20] = 1;
  r.po_scout[21] = 3;
  // A count already at 0 must stay there and not fall to -1.
  r.po_scout[22] = 0;
  open(r, 5, 500);
  EXPECT_EQ(r.po_scout[0], 1);
  EXPECT_EQ(r.po_scout[20], 0);
  EXPECT_EQ(r.po_scout[21], 2);
  EXPECT_EQ(r.po_scout[22], 0);
  // NaN is not equal to itself, so EXPECT_EQ could not check these entries.
  EXPECT_TRUE(std::isnan(r.po_scout[23]));
  EXPECT_TRUE(std::isnan(r.po_scout[100]));
  // The store holds the counts as they are after the countdown.
  const json saved = on_disk(g);
  // The save follows the countdown, so the stored counts are the lowered ones. JSON has no NaN, so
  // an unset entry is written as null.
  EXPECT_EQ(saved["po_scout"][20], 0);
  EXPECT_EQ(saved["po_scout"][21], 2);
  EXPECT_TRUE(saved["po_scout"][23].is_null());
  // Phases 1, 2, 4 and 6 leave the counts; the next phase 5 counts once more.
  g.rt.advance(2000);
  // The order continues the round of the week from phase 5, passing through a week start, which
  // must leave the counts alone as well.
  for (double phase : {6.0, 1.0, 2.0, 4.0}) {
    open(r, phase, phase * 100);
    EXPECT_EQ(r.po_scout[21], 2) << phase;
    g.rt.advance(2000);
  }
  open(r, 5, 500);
  EXPECT_EQ(r.po_scout[0], 0);
  EXPECT_EQ(r.po_scout[20], 0);
  EXPECT_EQ(r.po_scout[21], 1);
  EXPECT_TRUE(std::isnan(r.po_scout[23]));
}

TEST(ScoutingCountdown, AListShorterThanTheCitiesIsNotGrown) {
  game_fixture g;
  ready(g);
  auto& r = *g.root;
  // The countdown has to stop at the end of the list and not at city 100: the size stays 2 while
  // city 1 still goes from 2 to 1.
  r.po_scout = {unset_entry, 2};  // no city beyond 1 has a count
  open(r, 5, 500);
  EXPECT_EQ(r.po_scout.size(), 2u);
  EXPECT_EQ(r.po_scout[1], 1);
}
