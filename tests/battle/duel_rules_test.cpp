// The duels: spotting and the shuffled pairs, the enemy's challenge rule, the
// fight with one roll for injury and death, and the twelve result lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/battle_test_support.hpp"
#include "battle/duel_rules.hpp"

namespace {

// The middle of slice k when 0 to 1 is cut into n equal parts, so a draw scaled to n lands on k
// without touching a boundary: k = 3 of n = 3 gives 2.5 / 3, about 0.83.
double whole_fraction(int k, int n) { return (k - 0.5) / n; }

// Each test gets a fresh state from gtest, with only the texts filled in, so a test calls sides()
// before it uses rec().
struct duel_state : ::testing::Test {
  game_state s;
  game_texts t;
  // Army 1 records 1 to `one`, army 2 the next `two`.
  void SetUp() override {
    t.text_enemy = "Enemy";
    t.text_victory = "wins";
    t.text_lose = "loses";
    t.text_injured = "injured";
    t.text_dead = "dead";
  }
  void sides(int one, int two) { battle_test::plain_sides(s, one, two); }
  // Record numbers index the list directly because plain_sides puts a blank at 0. The reference
  // lasts only until the next sides(), which rebuilds the list.
  varden_monster& rec(int no) { return s.employees[static_cast<std::size_t>(no)]; }
};

TEST_F(duel_state, spotting_rolls_every_member_then_shuffles_by_the_entries_left) {
  sides(3, 2);
  rec(3).battle_post = 6;  // out: rolled, never a finder
  platform::random_source random;
  // Army 1 seeks: rolls 15 (find 15: finder), 16 (not), 1 (out); army 2's
  // hide 5: roll 5 exposed, roll 4 hidden. A list of one entry takes no
  // draw to shuffle.
  random.give_rolls({15, 16, 1, 5, 4});
  const auto lists = duels::spot(s, 1, random);
  // Nothing left over shows that record 3 used its roll although it is out. Were it skipped, its 1
  // would pass to record 4 and the last roll would remain.
  EXPECT_EQ(random.given_left(), 0u);
  EXPECT_EQ(lists.finders, std::vector<double>{1});
  EXPECT_EQ(lists.exposed, std::vector<double>{4});
}

TEST_F(duel_state, the_shuffle_takes_the_drawn_entry_of_those_left) {
  sides(3, 1);
  platform::random_source random;
  random.give_rolls({1, 1, 1, 100});
  // Finders 1, 2, 3: draw the third (whole(3) = 3), then the first of 1, 2.
  random.give_fractions({whole_fraction(3, 3), whole_fraction(1, 2)});
  // Taking 3 leaves 1, 2; taking the first of those leaves 2, which follows without a draw. Three
  // finders therefore use two fractions.
  EXPECT_EQ(duels::spot(s, 1, random).finders, (std::vector<double>{3, 1, 2}));
  EXPECT_EQ(random.given_left(), 0u);
}

TEST_F(duel_state, the_enemy_challenges_a_target_at_most_20_stronger) {
  varden_monster f, target;
  target.atk = 30, target.def = 25;
  f.atk = 20, f.def = 15;
  // The limit compares sums of atk and def and includes a gap of exactly 20.
  EXPECT_TRUE(duels::enemy_challenges(f, target));  // 35 against 55
  f.def = 14;
  EXPECT_FALSE(duels::enemy_challenges(f, target));  // 34
}

TEST_F(duel_state, the_fight_roll_decides_then_one_roll_injures_and_kills) {
  struct row {
    const char* what;
    int fight_roll;  // of 1 to 100 (sum 100); the finder holds 40
    int harm_roll;
    bool finder_won, injured, killed;
  } rows[] = {
      {"finder wins at its own sum", 40, 100, true, false, false},
      {"target wins above it", 41, 100, false, false, false},
      {"injured only", 40, 12, true, true, false},
      {"one roll injuring and killing", 40, 5, true, true, true},
  };
  for (const auto& r : rows) {
    // Rebuilt for every row, since a fight changes the loser's values and both morales.
    sides(1, 1);
    rec(1).atk = 20, rec(1).def = 20;
    rec(2).atk = 30, rec(2).def = 30;
    rec(1).abi_1 = rec(2).abi_1 = 40;
    rec(2).abi_2 = 41;
    // The harm roll of 12 is above the kill rate of 10 but within the injury rate of 20, even less
    // the 5 of resistance; a 5 is within both.
    for (int i : {1, 2}) rec(i).injured_rate = 20, rec(i).kill_rate = 10, rec(i).anti_injured_rate = 5;
    platform::random_source random;
    random.give_fractions({whole_fraction(r.fight_roll, 100)});
    random.give_rolls({r.harm_roll});
    const auto res = duels::fight(s, 1, rec(1), rec(2), random);
    EXPECT_EQ(res.finder_won, r.finder_won) << r.what;
    EXPECT_EQ(res.injured, r.injured) << r.what;
    EXPECT_EQ(res.killed, r.killed) << r.what;
    varden_monster& loser = r.finder_won ? rec(2) : rec(1);
    // Morale is held as a pair whose difference is the value: from 100, the winner's side gains 3
    // and the loser's drops 3.
    EXPECT_EQ(s.morale_new_a - s.morale_new_b, r.finder_won ? 103 : 97) << r.what;
    EXPECT_EQ(s.morale_enemy_new_a - s.morale_enemy_new_b, r.finder_won ? 97 : 103) << r.what;
    if (r.injured) {
      // These numbers are the target's halves (40, 41 and atk 30), so they fit only rows where the
      // finder wins; an injured finder would need its own.
      EXPECT_EQ(loser.abi_1, 20) << r.what;
      EXPECT_EQ(loser.abi_2, 20) << r.what;  // 41 halved, rounded down
      EXPECT_EQ(loser.atk, 15) << r.what;
    }
    if (r.killed) {
      // Death takes all 100 troops, and post 6 is the one that keeps a record from being a finder.
      EXPECT_EQ(loser.army_num_a - loser.army_num_b, 0) << r.what;
      EXPECT_EQ(loser.dead_yn, 1) << r.what;
      EXPECT_EQ(loser.battle_post, 6) << r.what;
    }
  }
}

TEST_F(duel_state, anti_kill_100_saves_a_leader_who_can_still_be_injured) {
  sides(1, 1);
  rec(2).anti_kill_rate = 100;
  rec(1).kill_rate = 100;
  rec(1).injured_rate = 100;
  rec(1).atk = 10;
  platform::random_source random;
  random.give_fractions({whole_fraction(1, 10)});
  // The lowest roll meets both rates of 100, so only the target's resistance can prevent the
  // death.
  random.give_rolls({1});
  const auto res = duels::fight(s, 1, rec(1), rec(2), random);
  EXPECT_TRUE(res.injured);
  EXPECT_FALSE(res.killed);
}

TEST_F(duel_state, with_all_four_values_zero_the_finder_wins_without_a_fight_roll) {
  sides(1, 1);
  platform::random_source random;
  // The one roll supplied is for harm, which is still rolled; 100 is above the zero rates.
  random.give_rolls({100});
  EXPECT_TRUE(duels::fight(s, 2, rec(2), rec(1), random).finder_won);
  EXPECT_EQ(random.given_left(), 0u);
  EXPECT_EQ(s.morale_enemy_new_a - s.morale_enemy_new_b, 103);
}

// Without harm the line speaks of the finder, otherwise of the loser, with death taking precedence
// over injury. The enemy prefix follows the person named: at the enemy's stage F carries it, at
// the player's T does.
TEST_F(duel_state, the_twelve_result_lines) {
  struct row {
    bool enemy_stage, finder_won, injured, killed;
    const char* line;
  } rows[] = {
      {true, true, false, false, "Enemy F wins"},
      {true, true, true, false, "T injured"},
      {true, true, true, true, "T dead"},
      {true, false, false, false, "Enemy F loses"},
      {true, false, true, false, "Enemy F injured"},
      {true, false, false, true, "Enemy F dead"},
      {false, true, false, false, "F wins"},
      {false, true, true, false, "Enemy T injured"},
      {false, true, false, true, "Enemy T dead"},
      {false, false, false, false, "F loses"},
      {false, false, true, false, "F injured"},
      {false, false, true, true, "F dead"},
  };
  for (const auto& r : rows) {
    // Filled by position with three bools, so a changed field order would still compile.
    duels::fight_result res{r.finder_won, r.injured, r.killed};
    EXPECT_EQ(duels::result_text(t, r.enemy_stage, res, "F", "T"), r.line);
  }
}

}  // namespace
