// The mass combat's arithmetic: scores that compound over a group, the base
// loss from the larger side over its whole list, the six loss rows and the
// morale by ratio, fed the rolls they draw.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "battle/mass_combat_rules.hpp"

namespace {

// The fraction that random_source::whole(n) turns into k.
double whole_fraction(int k, int n) { return (k - 0.5) / n; }
double roll_fraction(int r) { return platform::random_source::given_roll(r); }

struct member {
  double command = 0, fighting = 0, troops = 0, post = 0, ambush_turn = 0;
};

// A state with the two sides given (army 1's staff first, from record 1) and
// both formations at 100 % for every rate.
game_state sides(const std::vector<member>& one, const std::vector<member>& two) {
  game_state s;
  s.employees.assign(1, varden_monster{});
  auto add = [&](const member& m, std::vector<double>& list) {
    varden_monster r;
    r.no = static_cast<int32_t>(s.employees.size());
    r.abi_1 = m.command;
    r.abi_2 = m.fighting;
    r.army_num_a = m.troops;
    r.army_num_b = 0;
    r.battle_post = m.post;
    r.ambush_turn = m.ambush_turn;
    list.push_back(r.no);
    s.employees.push_back(r);
  };
  s.no_battle_army_1 = {unset_entry};
  s.no_battle_army_2 = {unset_entry};
  for (const auto& m : one) add(m, s.no_battle_army_1);
  for (const auto& m : two) add(m, s.no_battle_army_2);
  s.no_battle_army_1_num = static_cast<double>(one.size());
  s.no_battle_army_2_num = static_cast<double>(two.size());
  s.game_array1 = scratch_list(19, 100.0);
  s.game_array4 = scratch_list(11, 0.0);
  s.battle_equ_tech_a = s.battle_equ_tech_b = 0;
  s.battle_equ_tech_enemy_a = s.battle_equ_tech_enemy_b = 0;
  s.morale_new_a = 100, s.morale_new_b = 0;
  s.morale_enemy_new_a = 100, s.morale_enemy_new_b = 0;
  return s;
}

double troops(const game_state& s, std::size_t record) {
  return s.employees[record].army_num_a - s.employees[record].army_num_b;
}

TEST(mass_combat_score, one_member_alone_scores_its_sum_rounded_up_times_both_factors_once) {
  // Command 50, fighting 60, 1,000 troops, luck 0.05, technology 0, d = 2.
  EXPECT_DOUBLE_EQ(mass_combat::score_step(0, 50, 60, 1000, 0.05, 0, 2), 6780);
  // Technology 100 adds a tenth on top.
  EXPECT_NEAR(mass_combat::score_step(0, 50, 60, 1000, 0.05, 100, 2), 6780 * 1.1, 1e-9);
}

TEST(mass_combat_score, the_factor_compounds_over_the_group_so_the_first_share_is_multiplied_for_each_member) {
  // Two members of 10 command, 0 fighting, 100 troops, luck 0, d 1 and 1:
  // (100 x 1.1 + 100) x 1.1 = 231.
  const double first = mass_combat::score_step(0, 10, 0, 100, 0, 0, 1);
  EXPECT_NEAR(mass_combat::score_step(first, 10, 0, 100, 0, 0, 1), 231, 1e-9);
}

TEST(mass_combat_score, a_share_of_two_weighted_zeros_is_zero) {
  EXPECT_EQ(mass_combat::share(0, 0), 0);
  EXPECT_DOUBLE_EQ(mass_combat::share(300, 100), 0.25);
}

TEST(mass_combat_morale, losses_by_the_ratio_of_totals) {
  struct row {
    double t1, t2;
    int d1, d2;
    double lose_1, lose_2;
  } rows[] = {
      {200, 100, 1, 2, 4, 8},     // army 1 stronger: 3 + d1, round(3 x 2) + d2
      {100, 250, 3, 1, 11, 4},    // round(7.5) = 8 (halves upward) + 3; 3 + 1
      {100, 100, 1, 3, 4, 6},     // equal totals: 3 + each side's own roll
      {0, 0, 2, 2, 5, 5},         // nobody scores: equal
      {100, 0, 1, 1, 4, 71},      // a side with no total loses its whole target (70) and its roll
      {0, 100, 2, 1, 92, 4},
  };
  for (const auto& r : rows) {
    const auto m = mass_combat::morale_loss(r.t1, r.t2, r.d1, r.d2, 90, 70);
    EXPECT_EQ(m.army_1, r.lose_1) << r.t1 << " against " << r.t2;
    EXPECT_EQ(m.army_2, r.lose_2) << r.t1 << " against " << r.t2;
  }
}

TEST(mass_combat_fight, the_base_loss_is_the_larger_sides_troops_over_its_whole_list_over_30) {
  // Army 2: ten staff, eight of them out, two with 3,000 troops each.
  std::vector<member> two(10, member{0, 0, 0, 6});
  two[3] = member{0, 0, 3000};
  two[7] = member{0, 0, 3000};
  game_state s = sides({{0, 0, 1000}}, two);
  platform::random_source random;
  mass_combat::fight(s, random);
  EXPECT_DOUBLE_EQ(s.battle_standard, 20);
  EXPECT_EQ(scratch_at(s.game_array4, 3), 2);   // the combat counting leaves out the out staff
  EXPECT_EQ(scratch_at(s.game_array4, 7), 6000);
}

TEST(mass_combat_fight, on_equal_troops_army_2s_figures_give_the_base_loss) {
  game_state s = sides({{0, 0, 500}, {0, 0, 500}, {0, 0, 500}, {0, 0, 500}}, {{0, 0, 1000}, {0, 0, 1000}});
  platform::random_source random;
  mass_combat::fight(s, random);
  EXPECT_DOUBLE_EQ(s.battle_standard, 2000.0 / 2 / 30);
}

TEST(mass_combat_fight, draws_luck_then_the_ds_then_one_e_per_loss_then_morale_in_that_order) {
  // One member a side: army 1 command 50, fighting 60, 1,000 troops; army 2
  // command 0, fighting 0, 600 troops. Base loss 1,000 / 1 / 30.
  game_state s = sides({{50, 60, 1000}}, {{0, 0, 600}});
  platform::random_source random;
  random.give_fractions({roll_fraction(50), roll_fraction(100),          // luck 0.05 and 0.1
                         whole_fraction(2, 3), whole_fraction(1, 3),     // N1's d, N2's d
                         whole_fraction(100, 300), whole_fraction(300, 300),  // e of row 1, row 4
                         whole_fraction(1, 3), whole_fraction(3, 3)});   // d1, d2
  mass_combat::fight(s, random);
  EXPECT_EQ(random.given_left(), 0u);
  EXPECT_DOUBLE_EQ(s.battle_score_normal, 6780);
  const double n2 = std::ceil(0.1 * 600) * 1.1;  // 66
  EXPECT_DOUBLE_EQ(s.battle_score_normal_enemy, n2);
  EXPECT_EQ(s.battle_score_ambush, 0);
  EXPECT_EQ(s.battle_score_ambush_enemy, 0);
  const double base = 1000.0 / 30;
  EXPECT_DOUBLE_EQ(troops(s, 1), 1000 - std::ceil(base * (1 + 0.1 + n2 * 100 / (6780 * 100 + n2 * 100))));
  EXPECT_DOUBLE_EQ(troops(s, 2), std::max(0.0, 600 - std::ceil(base * (1 + 0.3 + 6780.0 / (n2 + 6780)))));
  // Morale: T1 > T2, army 1 loses 3 + 1, army 2 round(3 x 6780 / 66) + 3.
  EXPECT_EQ(s.morale_new_a - s.morale_new_b, 100 - 4);
  EXPECT_EQ(s.morale_enemy_new_a - s.morale_enemy_new_b, 100 - (std::floor(3 * 6780 / n2 + 0.5) + 3));
}

TEST(mass_combat_fight, ambushers_score_before_their_ambush_springs_but_lose_nothing) {
  game_state s = sides({{0, 0, 300}, {10, 0, 900, 4, 2}}, {{0, 0, 300}});
  platform::random_source random;
  mass_combat::fight(s, random);
  EXPECT_GT(s.battle_score_ambush, 0);
  EXPECT_EQ(troops(s, 2), 900);
  // The ambusher's troops choose the base loss: army 1 holds 1,200 over 2 staff.
  EXPECT_DOUBLE_EQ(s.battle_standard, 1200.0 / 2 / 30);
}

TEST(mass_combat_fight, with_the_enemys_ambush_sprung_each_main_force_member_loses_twice) {
  game_state once = sides({{0, 0, 3000}}, {{0, 0, 3000}, {0, 0, 3000, 4, 0}});
  game_state twice = once;
  twice.ambush_enemy_yn = 1;
  platform::random_source r1(7), r2(7);
  mass_combat::fight(once, r1);
  mass_combat::fight(twice, r2);
  EXPECT_LT(troops(twice, 1), troops(once, 1));
  EXPECT_LT(troops(twice, 3), 3000);  // army 2's ambusher now loses too
  EXPECT_EQ(troops(once, 3), 3000);
}

TEST(mass_combat_fight, troops_never_stay_below_zero_and_out_staff_take_no_part) {
  game_state s = sides({{0, 0, 1}, {0, 0, 0, 6}}, {{90, 90, 9000}});
  s.employees[2].army_num_b = 5;  // an out member somehow below 0 is floored too
  platform::random_source random;
  mass_combat::fight(s, random);
  EXPECT_EQ(troops(s, 1), 0);
  EXPECT_EQ(troops(s, 2), 0);
}

}  // namespace
