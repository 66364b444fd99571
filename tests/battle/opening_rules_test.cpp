// The opening's rules on a small battle: what start talents do, the surprise
// attack and the pioneer duel.
#include <gtest/gtest.h>

#include <vector>

#include "battle/battle_test_support.hpp"
#include "battle/deployment_rules.hpp"
#include "battle/opening_rules.hpp"
#include "core/value_pair.hpp"
#include "flow/save_test_support.hpp"

using namespace opening_rules;

namespace {

// A battle of the given members: talents and troops by side, the player's
// first. Formation parameters with both sides' rates at 100 and troop
// counters counted from the sides.
struct member {
  // The rows below fill these by position, so {11, 50} is talent 11 with 50 troops and {0, 10, 1}
  // adds post 1. A new field belongs at the end, or those rows would silently change meaning.
  double talent = 0;
  double troops = 10;
  double post = 0;
  double fighting = 20;
};

// With atk_yn at 1 the player is the attacker, and at 0 the defender. Staff get their records from
// the started game, so the tests reach a member by the number in its list, never by a fixed
// record.
game_state battle(const std::vector<member>& player, const std::vector<member>& enemy, double atk_yn = 1) {
  game_state s = save_test::started_game();
  battle_test::opening_start(s, atk_yn);
  auto side = [&](const std::vector<member>& ms, double who, std::vector<double>& list, double& count) {
    // Place 0 is a filler, so the first member stands at place 1 and the count is one less than
    // the list's length.
    list.assign(1, unset_entry);
    for (const member& g : ms) {
      varden_monster& m = save_test::add_staff(s, 1, who, 0);
      battle_test::take_the_field(m, g);
      list.push_back(m.no);
    }
    count = static_cast<double>(ms.size());
  };
  side(player, 1, s.no_battle_army_1, s.no_battle_army_1_num);
  side(enemy, 2, s.no_battle_army_2, s.no_battle_army_2_num);
  s.game_array1 = scratch_list(19, 100.0);
  s.game_array4 = scratch_list(11, 0.0);
  // The totals come from the members' troops, so both lists must be filled first. Entry 1 is the
  // player's total and entry 2 the enemy's.
  s.game_array4[1] = side_troops(s, true);
  s.game_array4[2] = side_troops(s, false);
  return s;
}

double rounds_at(const game_state& s) { return s.turn_num_max; }

}  // namespace

TEST(StartTalents, EachTalentHasItsEntryAndUsedTalentsNone) {
  struct row {
    double talent;
    double entry;
  } rows[] = {
      {9, start_effect::rounds},       {59, start_effect::rounds},    {6, start_effect::technology},
      {8, start_effect::max_morale},   {57, start_effect::max_morale}, {5, start_effect::rates},
      {11, start_effect::none},        {13, start_effect::none},       {7, start_effect::none},
      {3, start_effect::none},         {0, start_effect::none},        {1, start_effect::none},
  };
  std::vector<member> side;
  for (const row& r : rows) side.push_back({r.talent});
  side.resize(10);
  game_state s = battle(side, {});
  const effect_list list = effect_list_of(s, true);
  // Place 0 of the effects is the filler as well; the effect at place k + 1 belongs to the member
  // of row k.
  EXPECT_EQ(list[0], 0);
  for (std::size_t k = 0; k < 10; ++k) EXPECT_EQ(list[k + 1], rows[k].entry) << "talent " << rows[k].talent;

  // Marking the talent used removes its effect from the next list built, while the member keeps
  // the talent itself.
  s.employees[s.no_battle_army_1[1]].talent_yn = 1;
  EXPECT_EQ(effect_list_of(s, true)[1], start_effect::none);
  EXPECT_EQ(effect_list_of(s, false), effect_list{});
}

TEST(StartTalents, ListsStopAtTheirOwnLengthAndAtTenPlaces) {
  // One member more than the effect list has places: the eleventh must be left out and not written
  // past the end.
  std::vector<member> eleven(11, member{9});
  game_state s = battle(eleven, {{6}, {6}});
  const effect_list mine = effect_list_of(s, true), theirs = effect_list_of(s, false);
  for (std::size_t k = 1; k <= 10; ++k) EXPECT_EQ(mine[k], start_effect::rounds);
  EXPECT_EQ(theirs[2], start_effect::technology);
  EXPECT_EQ(theirs[3], start_effect::none);
  // A list whose count says more than it holds reads no further.
  s.no_battle_army_2_num = 5;
  EXPECT_EQ(effect_list_of(s, false)[3], start_effect::none);
}

TEST(StartTalents, RoundTalentsOfBothSidesActOnOneCount) {
  // Both talents move the same pair of counters, from 15 to 17 together, and each marks its own
  // holder as used.
  game_state s = battle({{9}}, {{59}});
  apply_start_effect(s, true, 1, start_effect::rounds);
  apply_start_effect(s, false, 1, start_effect::rounds);
  EXPECT_EQ(s.turn_num_max, 17);
  EXPECT_EQ(s.turn_num_now, 17);
  EXPECT_EQ(s.employees[s.no_battle_army_1[1]].talent_yn, 1);
  EXPECT_EQ(s.employees[s.no_battle_army_2[1]].talent_yn, 1);

  // Round talents that take away are not bounded below.
  game_state t = battle({{10}, {10}, {10}, {10}}, {});
  // Each talent 10 takes four rounds: 15 - 4 x 4 = -1. The rounds left follow the maximum all the
  // way down.
  for (std::size_t k = 1; k <= 4; ++k) apply_start_effect(t, true, k, start_effect::rounds);
  EXPECT_EQ(rounds_at(t), -1);
  EXPECT_EQ(t.turn_num_now, -1);
}

TEST(StartTalents, TechnologyRoundsUpForThePlayerAndDownForTheEnemy) {
  game_state s = battle({{6}}, {{6}});
  // A tenth of 15 makes 16.5, which is where the sides part: 17 for the player, 16 for the enemy.
  // With 20 the result is a whole 22, so the side makes no difference.
  pair_set(s.battle_equ_tech_a, s.battle_equ_tech_b, 15, 0);
  pair_set(s.battle_equ_tech_enemy_a, s.battle_equ_tech_enemy_b, 15, 1);
  apply_start_effect(s, true, 1, start_effect::technology);
  apply_start_effect(s, false, 1, start_effect::technology);
  EXPECT_EQ(pair_value(s.battle_equ_tech_a, s.battle_equ_tech_b), 17);
  EXPECT_EQ(pair_value(s.battle_equ_tech_enemy_a, s.battle_equ_tech_enemy_b), 16);
  EXPECT_EQ(raised_technology(20, 10, true), 22);
  EXPECT_EQ(raised_technology(20, 10, false), 22);
}

TEST(StartTalents, MaximumMoraleTalentsAddUpAndFillTheBar) {
  // The enemy's 57 alone gives 110, while 8 and 57 together give 130, so the second effect must
  // build on the first. The shown morale and the new morale are both set to the raised maximum.
  game_state s = battle({{8}, {57}}, {{57}});
  apply_start_effect(s, true, 1, start_effect::max_morale);
  apply_start_effect(s, true, 2, start_effect::max_morale);
  apply_start_effect(s, false, 1, start_effect::max_morale);
  EXPECT_EQ(s.max_morale, 130);
  EXPECT_EQ(pair_value(s.morale_a, s.morale_b), 130);
  EXPECT_EQ(pair_value(s.morale_new_a, s.morale_new_b), 130);
  EXPECT_EQ(s.max_morale_enemy, 110);
  EXPECT_EQ(pair_value(s.morale_enemy_a, s.morale_enemy_b), 110);
  EXPECT_EQ(pair_value(s.morale_enemy_new_a, s.morale_enemy_new_b), 110);
}

TEST(StartTalents, RateTalentsRaiseTheSidesFourRatesOnly) {
  game_state s = battle({{5}}, {{5}});
  apply_start_effect(s, true, 1, start_effect::rates);
  for (std::size_t i = 1; i <= 18; ++i) {
    // Entries 14 to 17 are the player's attack and defence rates, 4 to 7 the enemy's. Entries 18
    // and 8, the ambush rates, stay at 100.
    const bool raised = i >= 14 && i <= 17;
    EXPECT_EQ(scratch_at(s.game_array1, i), raised ? 125 : 100) << i;
  }
  apply_start_effect(s, false, 1, start_effect::rates);
  for (std::size_t i = 4; i <= 7; ++i) EXPECT_EQ(scratch_at(s.game_array1, i), 125) << i;
  EXPECT_EQ(scratch_at(s.game_array1, 8), 100);
}

TEST(StartTalents, AnEmptyPlaceOrEntryChangesNothing) {
  // Three ways to do nothing: a member whose effect is none, a side without staff, and a place
  // past the end of the list. The rounds stay at 15 and the talent is not used up.
  game_state s = battle({{9}}, {});
  apply_start_effect(s, true, 1, start_effect::none);
  apply_start_effect(s, false, 1, start_effect::rounds);
  apply_start_effect(s, true, 2, start_effect::rounds);
  EXPECT_EQ(s.turn_num_max, 15);
  EXPECT_EQ(s.employees[s.no_battle_army_1[1]].talent_yn, 0);
}

// The attacker needs strictly more than three times the defender's troops, and then a roll no
// higher than the rate. The rate starts at 10; talent 11 adds 20 and talent 60 adds 10. In the
// last row it stays at 10 although the defender holds 11, as the troops already rule the attack
// out.
TEST(SurpriseAttack, PossibleOnlyAboveThreeTimesAndTheDefendersTalentsCount) {
  struct row {
    const char* what;
    double atk_yn;
    std::vector<member> player, enemy;
    int roll;
    bool strikes;
    double rate;
  } rows[] = {
      {"exactly three times, lowest roll", 1, {{0, 300}}, {{0, 100}}, 1, false, 10},
      {"one more, roll at the rate", 1, {{0, 301}}, {{0, 100}}, 10, true, 10},
      {"one more, roll past the rate", 1, {{0, 301}}, {{0, 100}}, 11, false, 10},
      {"the defender's 11 and 60 give 40", 0, {{11, 50}, {60, 50}}, {{0, 301}}, 40, true, 40},
      {"and no more than 40", 0, {{11, 50}, {60, 50}}, {{0, 301}}, 41, false, 40},
      {"the attacker's talents never count", 1, {{11, 301}, {60, 100}}, {{0, 100}}, 11, false, 10},
      {"a used surprise talent still counts", 0, {{11, 100}}, {{0, 400}}, 30, true, 30},
      {"a weaker attacker cannot", 0, {{11, 400}}, {{0, 100}}, 1, false, 10},
  };
  for (const row& r : rows) {
    game_state s = battle(r.player, r.enemy, r.atk_yn);
    // The player's talents are all marked used beforehand, to show that the check ignores the mark
    // and leaves it as it was.
    for (std::size_t k = 1; k <= r.player.size(); ++k) s.employees[s.no_battle_army_1[k]].talent_yn = 1;
    EXPECT_EQ(surprise_check(s, r.roll), r.strikes) << r.what;
    EXPECT_EQ(s.surprise_attack_rate, r.rate) << r.what;
    EXPECT_EQ(s.employees[s.no_battle_army_1[1]].talent_yn, 1) << r.what;
  }
}

TEST(SurpriseAttack, TheAttackerLosesHalfItsMoraleAndOfEachMembersTroops) {
  game_state s = battle({{0, 7}, {0, 1}, {0, 400, 4}}, {{0, 100}});
  pair_set(s.morale_a, s.morale_b, 115, 100);
  pair_set(s.morale_new_a, s.morale_new_b, 115, 100);
  // The result tells which side was struck: true for the player, false for the enemy.
  EXPECT_TRUE(strike_surprise(s));
  EXPECT_EQ(pair_value(s.morale_new_a, s.morale_new_b), 57);
  EXPECT_EQ(pair_value(s.morale_a, s.morale_b), 115);  // the bar moves later
  // Halves are rounded down, so a single soldier is lost entirely. The troops from before the
  // strike are kept in org_army_num.
  const double expect[] = {3, 0, 200}, before[] = {7, 1, 400};
  for (std::size_t k = 1; k <= 3; ++k) {
    const varden_monster& m = s.employees[s.no_battle_army_1[k]];
    EXPECT_EQ(pair_value(m.army_num_a, m.army_num_b), expect[k - 1]) << k;
    EXPECT_EQ(m.org_army_num, before[k - 1]) << k;
  }
  EXPECT_EQ(scratch_at(s.game_array4, 1), 203);
  EXPECT_EQ(scratch_at(s.game_array4, 2), 100);
  EXPECT_EQ(pair_value(s.morale_enemy_new_a, s.morale_enemy_new_b), 100);

  // The player defending strikes the enemy: 100 becomes 50.
  game_state d = battle({{0, 10}}, {{0, 45}, {0, 5}}, 0);
  EXPECT_FALSE(strike_surprise(d));
  EXPECT_EQ(pair_value(d.morale_enemy_new_a, d.morale_enemy_new_b), 50);
  EXPECT_EQ(pair_value(d.morale_new_a, d.morale_new_b), 100);
  // The total is summed again from the halved members: 45 and 5 become 22 and 2, which makes 24,
  // where half of the old total would be 25.
  EXPECT_EQ(scratch_at(d.game_array4, 2), 22 + 2);
  EXPECT_EQ(scratch_at(d.game_array4, 1), 10);
}

TEST(PioneerDuel, ScoresAreFightingPlusLuckAndTheLoserLosesFive) {
  using o = duel_outcome;
  // In the rows with one pioneer the absent side's figures would win if they were compared, 0 + 20
  // against 1 + 1, so these show that a lone pioneer wins without any scores.
  struct row {
    const char* what;
    bool enemy, player;
    double enemy_fighting, enemy_luck, player_fighting, player_luck;
    duel_outcome outcome;
    double player_morale, enemy_morale;
  } rows[] = {
      {"43 against 43", true, true, 40, 3, 35, 8, o::draw, 100, 100},
      {"the enemy scores higher", true, true, 40, 4, 35, 8, o::enemy_wins, 95, 100},
      {"the player scores higher", true, true, 40, 3, 36, 8, o::player_wins, 100, 95},
      {"a lone player pioneer", false, true, 0, 20, 1, 1, o::player_alone, 100, 95},
      {"a lone enemy pioneer", true, false, 1, 1, 0, 20, o::enemy_alone, 95, 100},
      {"no pioneer", false, false, 0, 0, 0, 0, o::none, 100, 100},
  };
  for (const row& r : rows) {
    const double pioneer = deployment_rules::post::pioneer;
    // The player's pioneer stands second and the enemy's first, each beside a member with another
    // post, so the search has to go by post and not by place.
    game_state s = battle({{0, 10, 1}, {0, 10, r.player ? pioneer : 0, r.player_fighting}},
                          {{0, 10, r.enemy ? pioneer : 0, r.enemy_fighting}, {0, 10, 1}});
    duel d;
    d.enemy_no = pioneer_of(s, false);
    d.player_no = pioneer_of(s, true);
    EXPECT_EQ(d.enemy(), r.enemy) << r.what;
    EXPECT_EQ(d.player(), r.player) << r.what;
    if (r.enemy) { EXPECT_EQ(d.enemy_no, s.no_battle_army_2[1]); }
    if (r.player) { EXPECT_EQ(d.player_no, s.no_battle_army_1[2]); }
    // Luck is handed in with the duel, while fighting is read from the staff records by the
    // pioneers' numbers.
    d.enemy_luck = r.enemy_luck;
    d.player_luck = r.player_luck;
    const duel_outcome got = decide_duel(s, d);
    EXPECT_EQ(got, r.outcome) << r.what;
    // Deciding the duel and taking the morale are separate steps; this one needs only the outcome.
    apply_duel(s, got);
    EXPECT_EQ(pair_value(s.morale_new_a, s.morale_new_b), r.player_morale) << r.what;
    EXPECT_EQ(pair_value(s.morale_enemy_new_a, s.morale_enemy_new_b), r.enemy_morale) << r.what;
  }
}

TEST(PioneerDuel, WithSeveralPioneersTheLastInListOrderCounts) {
  game_state s = battle({{0, 10, 2}, {0, 10, 2}, {0, 10, 0}}, {});
  // Places 1 and 2 both hold the post, and the later one is returned. A side without a pioneer
  // gives 0, which the duel takes as nobody.
  EXPECT_EQ(pioneer_of(s, true), s.no_battle_army_1[2]);
  EXPECT_EQ(pioneer_of(s, false), 0);
}
