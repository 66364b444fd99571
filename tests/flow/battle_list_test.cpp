/*
 * Checks which cities the week's battle list names and in what order. A test describes a situation
 * as a world, build() turns it into a game_state, and week_battle_list is run on that state with
 * one prepared roll per city. The list starts with an unset entry, then come the targets ordered
 * by the player's staff, then either the city of an assault that is due or the player's cities
 * raided at random.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "core/game_state.hpp"
#include "flow/battle_list.hpp"
#include "support/staff_records.hpp"

namespace {

// A world of unconnected enemy cities around the castle, with the given
// roads, cities of the player's and staff orders (staff number = place in
// the player's list).
struct world {
  // Give the lower city first: build() marks just po[i][j], not the reverse.
  std::vector<std::pair<int, int>> roads;
  std::vector<int> player_cities;
  std::vector<double> targets;  // battle order against each; NaN: no battle order
  // A negative time means no assault is scheduled, 0 that it is due now, and above 0 that it is
  // still counting down.
  double atk_time = -1, atk_target = -1;
  std::vector<int> succeeding;  // cities whose roll is 10 (every other rolls 11)

  // The setters return the world itself so that a table row can chain them on a temporary, which
  // is copied into the row. road() adds to what is there; the others replace it.
  world& road(int i, int j) { return roads.emplace_back(i, j), *this; }
  world& player(std::vector<int> c) { return player_cities = std::move(c), *this; }
  world& orders(std::vector<double> t) { return targets = std::move(t), *this; }
  world& assault(double time, double target = -1) { return atk_time = time, atk_target = target, *this; }
  world& rolls_succeed(std::vector<int> c) { return succeeding = std::move(c), *this; }
};

game_state build(const world& w) {
  game_state s;
  init_game_state_new(s);
  // Ownership is set for the enemy first and the player's cities after, so the second loop wins.
  // City 0, the castle, keeps its value from init_game_state_new.
  for (int c = 1; c <= 100; ++c) s.po_stat[static_cast<std::size_t>(c)] = 2;
  for (int c : w.player_cities) s.po_stat[static_cast<std::size_t>(c)] = 1;
  for (auto [i, j] : w.roads) s.po[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = 1;
  // No leaders: the player's staff are the ordered ones alone.
  s.employees.assign(1, varden_monster{});
  // The counts are reset together with the two lists, each cut down to its placeholder at entry 0,
  // so that the first staff member joined becomes number 1.
  s.employees_num = s.no_num = s.no_one_num = 0;
  s.no_one_arr.assign(1, unset_entry);
  for (double t : w.targets) {
    varden_monster m = test_support::staff_record(1, 0);
    // NaN compares unequal even to itself, so the check needs isnan. Such staff join without a
    // battle order.
    if (!std::isnan(t)) {
      m.battle_action = 3;
      m.targett = t;
    }
    test_support::join_staff(s, m);
  }
  s.enemy_atk_time = w.atk_time;
  s.enemy_atk_target = w.atk_target;
  return s;
}

attack_rolls rolls_of(const std::vector<int>& succeeding) {
  attack_rolls r;
  r.fill(11);  // one above the rate: no attack
  // Rolls are stored from 0 while cities count from 1, so city 5 has its roll at place 4. 10 is
  // the highest roll that succeeds.
  for (int c : succeeding) r[static_cast<std::size_t>(c - 1)] = 10;
  return r;
}

attack_rolls all_succeed() {
  attack_rolls r;
  r.fill(1);
  return r;
}

// Drops the unset entry 0. The list must have at least that entry, since begin() + 1 on an empty
// vector is undefined.
std::vector<double> cities(const std::vector<double>& list) { return {list.begin() + 1, list.end()}; }

constexpr double none = std::numeric_limits<double>::quiet_NaN();

}  // namespace

// A road between the player and the enemy is decided by the roll of its lower city, and the city
// raided is the player's end. With roads 5-12 and 12-20 and the player in 5 and 20, the roll of 5
// raids 5 and the roll of 12 raids 20, while the roll of 20 has no road to decide. Random raids
// need a negative countdown, so rows with 0 or more add none even when every roll succeeds.
TEST(BattleList, TakesTheOrdersTheAssaultAndTheRandomAttacksByTheirRules) {
  struct row {
    const char* what;
    world w;
    std::vector<double> expected;
    // When true, the succeeding cities of the world are ignored and all rolls are 1. This shows
    // that a rule, not a failed roll, keeps a city out.
    bool every_roll_succeeds = false;
  };
  const row rows[] = {
      {"each target once, in the order of the first staff ordered against it",
       world().orders({41, 40, 40, none, 40, 41}).assault(1),
       {41, 40}},
      {"the assault due: the targets, then its city, and no random attack",
       world().road(5, 6).player({5, 30}).orders({41}).assault(0, 30),
       {41, 30},
       true},
      {"the assault's city already listed stands once",
       world().player({30}).orders({30}).assault(0, 30),
       {30}},
      {"an assault's city that is no city adds nothing",
       world().orders({41}).assault(0, 101),
       {41}},
      {"an assault on the castle adds nothing",
       world().assault(0, 0),
       {}},
      {"a countdown of 1: the attacks only",
       world().road(5, 6).player({5}).orders({41}).assault(1),
       {41},
       true},
      {"a countdown of 2: the attacks only",
       world().road(5, 6).player({5}).orders({41}).assault(2),
       {41},
       true},
      {"a countdown of 3: the attacks only",
       world().road(5, 6).player({5}).orders({}).assault(3),
       {},
       true},
      {"a border city raided from two lower ends stands once",
       world().road(10, 30).road(20, 30).player({30}).rolls_succeed({10, 20}),
       {30}},
      {"the player's lower end raided by its own roll",
       world().road(5, 12).road(12, 20).player({5, 20}).rolls_succeed({5}),
       {5}},
      {"the player's higher end raided by the enemy city's roll",
       world().road(5, 12).road(12, 20).player({5, 20}).rolls_succeed({12}),
       {20}},
      {"a higher end's own roll covers no road to a lower city",
       world().road(5, 12).road(12, 20).player({5, 20}).rolls_succeed({20}),
       {}},
      {"both, in city order of the rolls",
       world().road(5, 12).road(12, 20).player({5, 20}).rolls_succeed({12, 5}),
       {5, 20}},
      {"after the player's targets",
       world().road(5, 12).player({5}).orders({12}).rolls_succeed({5}),
       {12, 5}},
      {"a roll above the rate raids nothing",
       world().road(5, 12).player({5}).rolls_succeed({}),
       {}},
      {"roads between two cities of one owner add nothing",
       world().road(5, 6).road(7, 8).player({5, 6}),
       {},
       true},
      {"the castle is never listed, even with its neighbour's roll",
       world().road(0, 48).player({}),
       {},
       true},
      {"saved targets that are no city add nothing",
       world().orders({-1, 0, 101, 40.5, none, 7}).assault(1),
       {7}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    const game_state s = build(r.w);
    const attack_rolls rolls = r.every_roll_succeeds ? all_succeed() : rolls_of(r.w.succeeding);
    const std::vector<double> list = week_battle_list(s, rolls);
    // Ends the test here on an empty list, before list[0] and cities() read past its end.
    ASSERT_FALSE(list.empty());
    EXPECT_TRUE(is_unset(list[0]));
    EXPECT_EQ(cities(list), r.expected);
  }
}

// Any negative countdown counts as no assault, not just -1. An assault due now, at 0, already
// rules the rolls out.
TEST(BattleList, RollsAreDrawnOnlyWhileNoAssaultIsScheduled) {
  for (double t : {-1.0, -7.0}) EXPECT_TRUE(draws_attack_rolls(build(world().assault(t)))) << t;
  for (double t : {0.0, 1.0, 3.0}) EXPECT_FALSE(draws_attack_rolls(build(world().assault(t)))) << t;
}

// The list holds 1, 2 and then 9, while the count claims 5: entry 3 names no record and entries 4
// and 5 do not exist, so the targets stay 40 and 41. The countdown of 1 keeps random raids out of
// the result.
TEST(BattleList, StaffBeyondTheListsCountOrTheRecordsAreNotRead) {
  game_state s = build(world().orders({40, 41}).assault(1));
  s.no_one_num = 5;          // more than the list holds
  s.no_one_arr.push_back(9);  // no such record
  EXPECT_EQ(cities(week_battle_list(s, rolls_of({}))), (std::vector<double>{40, 41}));
  // The count also limits from below: entry 2 is still in the list but is no longer read, so 41
  // drops out.
  s.no_one_num = 1;
  EXPECT_EQ(cities(week_battle_list(s, rolls_of({}))), (std::vector<double>{40}));
}
