// The per-round battle talents: the kinds table against the catalogue, who is
// rolled in which round, and what each kind does when it acts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/battle_test_support.hpp"
#include "battle/round_talent_rules.hpp"
#include "text/talent_catalogue.hpp"

namespace {

std::vector<varden_talent> catalogue() {
  return talent_list_build(std::vector<std::string>(151), std::vector<std::string>(151));
}

TEST(round_talent_kinds, the_table_matches_46_talents_of_the_catalogue_in_the_rows_the_game_lists) {
  const auto list = catalogue();
  std::vector<std::vector<int>> by_row(15);
  int matched = 0;
  for (int t = 1; t <= 150; ++t) {
    const int row = round_talents::kind_of(list[static_cast<std::size_t>(t)]);
    if (row == 0) continue;
    ++matched;
    by_row[static_cast<std::size_t>(row)].push_back(t);
    // Every talent the rounds roll is in the table, and nothing else is.
    EXPECT_TRUE(is_per_round_talent(list[static_cast<std::size_t>(t)])) << t;
  }
  EXPECT_EQ(matched, 46);
  const std::vector<std::vector<int>> expected{
      {},
      {19, 21, 41, 71, 138}, {1}, {150},          // command: holder, side, race 4
      {2, 22, 37, 42, 72, 112},                   // attack
      {16, 32, 66, 90, 133},                      // defence
      {14, 64, 131}, {33, 67, 134},               // find, hide
      {15, 31, 65, 89, 132}, {40, 111}, {109},    // kill, anti-kill, anti-injure
      {38, 70, 97, 139}, {20},                    // troops: holder, side
      {4, 24, 44, 74, 114}, {3, 23, 43, 73},      // morale: own raised, other lowered
  };
  for (std::size_t row = 1; row < expected.size(); ++row) EXPECT_EQ(by_row[row], expected[row]) << "row " << row;
  for (int t = 1; t <= 150; ++t)
    if (is_per_round_talent(list[static_cast<std::size_t>(t)])) {
      EXPECT_NE(round_talents::kind_of(list[static_cast<std::size_t>(t)]), 0) << t;
    }
}

TEST(round_talent_kinds, once_per_battle_and_from_round_4_conditions) {
  const auto& k = round_talents::kinds;
  struct row {
    int kind;
    double mark, rounds_done;
    bool rolled;
  } rows[] = {
      {1, 0, 0, true},    // command, first round
      {1, 1, 5, false},   // acted already
      {11, 0, 2, false},  // troops wait for round 4 (a difference of 3)
      {11, 0, 3, true},
      {13, 1, 3, true},   // own morale, whatever the mark, from round 4
      {13, 0, 2, false},
      {14, 0, 0, true},   // other side's morale: once, from the first round
      {14, 1, 9, false},
  };
  for (const auto& r : rows)
    EXPECT_EQ(round_talents::rolled(k[static_cast<std::size_t>(r.kind - 1)], r.mark, r.rounds_done), r.rolled)
        << "kind " << r.kind << " mark " << r.mark << " after " << r.rounds_done;
}

// Two armies from record 1: army 1 `one` members, army 2 `two`, each with 100
// troops of 100 at the start, fighting 30, no talent.
struct round_state : ::testing::Test {
  game_state s;
  void sides(int one, int two) {
    s.talent_list = catalogue();
    battle_test::plain_sides(s, one, two, [](varden_monster& m) {
      m.org_army_num = 100;
      m.org_abi_2 = m.abi_2 = 30;
    });
    s.turn_num_max = 15;
    s.turn_num_now = 15;
  }
  varden_monster& rec(int no) { return s.employees[static_cast<std::size_t>(no)]; }
};

TEST_F(round_state, rolls_only_qualifying_members_place_by_place_army_1_first_never_past_place_10) {
  sides(3, 10);
  rec(2).talent_1 = 14;    // find, chance 100
  rec(4).talent_1 = 2;     // army 2's first: attack, chance 20
  rec(13).talent_1 = 14;   // army 2's tenth
  rec(3).talent_1 = 14;
  rec(3).battle_post = 6;  // out: not rolled
  platform::random_source random;
  // Place 1: army 2's first (roll 20 acts); place 2: army 1's second (roll 100);
  // place 10: army 2's tenth (roll 100).
  random.give_rolls({20, 100, 100});
  const auto lists = round_talents::roll(s, random);
  EXPECT_EQ(random.given_left(), 0u);
  EXPECT_EQ(lists.army_2[1], 4);
  EXPECT_EQ(lists.army_1[2], 6);
  EXPECT_EQ(lists.army_1[3], 0);
  EXPECT_EQ(lists.army_2[10], 6);
}

TEST_F(round_state, a_roll_above_the_chance_does_not_act) {
  sides(1, 1);
  rec(1).talent_1 = 2;  // chance 20
  platform::random_source random;
  random.give_rolls({21});
  EXPECT_EQ(round_talents::roll(s, random).army_1[1], 0);
}

TEST_F(round_state, the_troop_kinds_are_not_rolled_before_round_4) {
  sides(1, 1);
  rec(1).talent_1 = 38;
  for (double done : {0.0, 1.0, 2.0}) {
    s.turn_num_now = s.turn_num_max - done;
    platform::random_source random;
    random.give_rolls({1});
    EXPECT_EQ(round_talents::roll(s, random).army_1[1], 0) << done;
    EXPECT_EQ(random.given_left(), 1u);
  }
}

TEST_F(round_state, what_each_kind_does) {
  sides(2, 2);
  rec(1).talent_1 = 2;  // attack 200: atk + ceil(30 x 200 / 100) = +60
  rec(1).abi_2 = 15;    // injured: the base fighting counts
  EXPECT_FALSE(round_talents::apply(s, 1, 1, round_talents::kind_of(s.talent_list[2])).morale);
  EXPECT_EQ(rec(1).atk, 60);
  EXPECT_EQ(rec(1).talent_yn, 1);

  rec(2).talent_1 = 14;  // find 15 for every member of army 1, out ones too
  rec(1).battle_post = 6;
  round_talents::apply(s, 1, 2, 6);
  EXPECT_EQ(rec(1).find_rate, 30);
  EXPECT_EQ(rec(2).find_rate, 30);
  EXPECT_EQ(rec(3).find_rate, 15);

  rec(3).talent_1 = 4;  // own morale 20: army 2's target + 20
  EXPECT_TRUE(round_talents::apply(s, 2, 1, 13).morale);
  EXPECT_EQ(s.morale_enemy_new_a - s.morale_enemy_new_b, 120);
  rec(4).talent_1 = 3;  // other side's morale 8: army 1's target - 8
  round_talents::apply(s, 2, 2, 14);
  EXPECT_EQ(s.morale_new_a - s.morale_new_b, 92);

  rec(3).talent_1 = 1;  // command 20 for the whole side
  rec(3).abi_1 = 5;
  EXPECT_TRUE(round_talents::apply(s, 2, 1, 2).command);
  EXPECT_EQ(rec(3).abi_1, 25);
  EXPECT_EQ(rec(4).abi_1, 20);
  EXPECT_EQ(rec(1).abi_1, 0);
}

TEST_F(round_state, troops_rise_by_the_starting_troops_share_and_never_past_them) {
  sides(2, 1);
  rec(1).talent_1 = 20;  // the whole side: + 15 % of the starting troops
  rec(1).army_num_b = 50;       // 50 of 100: gains 15
  rec(2).army_num_b = 7;        // 93 of 100: capped at 100
  rec(2).battle_post = 6;       // out, and reached all the same
  EXPECT_TRUE(round_talents::apply(s, 1, 1, 12).troops);
  EXPECT_EQ(rec(1).army_num_a - rec(1).army_num_b, 65);
  EXPECT_EQ(rec(2).army_num_a, 100);
  EXPECT_EQ(rec(2).army_num_b, 0);
  // One already at its starting troops gains nothing.
  round_talents::apply(s, 1, 1, 12);
  EXPECT_EQ(rec(2).army_num_a - rec(2).army_num_b, 100);
}

TEST_F(round_state, a_command_of_race_4_reaches_only_race_4) {
  sides(3, 0);
  rec(1).talent_1 = 150;
  rec(2).sortt = 4;
  round_talents::apply(s, 1, 1, 3);
  EXPECT_EQ(rec(1).abi_1, 0);
  EXPECT_EQ(rec(2).abi_1, 1);
}

}  // namespace
