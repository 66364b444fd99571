// The rules of a battle's end: the judge's two ordered tables and their
// messages, the wall round's arithmetic and the pursuit's rounds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/outcome_rules.hpp"
#include "flow/phase_test_support.hpp"

namespace {

using outcome_rules::ruling;
using outcome_rules::stage;
using outcome_rules::verdict;

// A case's name as its test's name.
const auto case_name = [](const auto& info) { return std::string(info.param.name); };

// One letter per text, so that every separator shows.
game_texts marker_texts() {
  // The separators are part of what is tested: the attacking player's row 6 gives "M 0 L" with
  // single spaces, while row 4 gives "M  0  L" with double ones. With full words such a difference
  // would be easy to overlook.
  game_texts t;
  t.text_turn_num = "T";
  t.text_city_wall = "W";
  t.text_morale = "M";
  t.text_enemy = "E";
  t.text_commander_dead = "C";
  t.text_lose = "L";
  t.text_victory = "V";
  return t;
}

// One situation and the ruling expected for it. Army 1 is the player's and army 2 the enemy's
// whoever attacks, while the verdict is worded from the attacker's side; the attacks flag links
// the two.
struct judge_case {
  const char* name;
  stage at;
  double rounds, morale_1, morale_2;
  bool out_1, out_2;
  double wall;
  bool attacks;
  verdict result;
  bool flees;
  // The number of the matching row within its stage's table, counted from 1; 0 means that no row
  // matched and the fight goes on.
  int row;
  const char* message;
  // 0 is undecided, 1 a defeat and 2 a victory for the player. A losing attacker therefore gives 1
  // when the player attacks and 2 when the player defends.
  double outcome;  // the player's battle_outcome
};

// Short names that keep the table readable. Note that W is the wall stage being judged, while wall
// is the verdict that leads into that stage.
constexpr auto R = stage::rounds;
constexpr auto W = stage::wall;
constexpr auto loses = verdict::attacker_loses;
constexpr auto wins = verdict::attacker_wins;
constexpr auto box = verdict::commander_box;
constexpr auto wall = verdict::wall_stage;
constexpr auto none = verdict::none;

// Many cases satisfy several rows at once to prove the order. In r1_no_rounds_left both commanders
// are out and both morales are 0, yet row 1 decides. With both commanders out, row 2 comes before
// row 3 and the attacker loses. In w3 the wall is down, but both morales at 0 are tested first, so
// the attacker loses all the same.
const judge_case judge_cases[] = {
    // Round stage, the player attacking (army 1 attacks).
    {"r1_no_rounds_left", R, 0, 0, 0, true, true, 40, true, loses, false, 1, "T  0  L", 1},
    {"r1_below_zero", R, -1, 50, 50, false, false, 40, true, loses, false, 1, "T  0  L", 1},
    {"r2_both_commanders_out", R, 5, 50, 50, true, true, 40, true, loses, true, 2, "C", 1},
    {"r2_own_commander_out", R, 5, 50, 0, true, false, 40, true, loses, true, 2, "C", 1},
    {"r3_enemy_commander_out", R, 5, 50, 50, false, true, 40, true, box, false, 3, "E C", 0},
    {"r3_enemy_commander_out_own_morale_0", R, 5, 0, 50, false, true, 40, true, box, false, 3, "E C", 0},
    {"r4_both_morale_0", R, 5, 0, 0, false, false, 40, true, loses, false, 4, "M  0  L", 1},
    {"r5_enemy_morale_0", R, 5, 30, 0, false, false, 40, true, wall, false, 5, "", 0},
    {"r6_own_morale_0", R, 5, 0, 30, false, false, 40, true, loses, true, 6, "M 0 L", 1},
    // A morale of exactly 1 is not spent; anything below it is.
    {"r_both_morale_1_fight_on", R, 5, 1, 1, false, false, 40, true, none, false, 0, "", 0},
    {"r5_enemy_morale_below_1", R, 5, 1, 0.99, false, false, 40, true, wall, false, 5, "", 0},
    // Round stage, the player defending (army 2 attacks).
    {"d1_no_rounds_left", R, 0, 50, 50, false, false, 40, false, loses, false, 1, "T  0  V", 2},
    {"d2_enemy_commander_out", R, 5, 50, 50, false, true, 40, false, loses, true, 2, "E  C", 2},
    {"d2_both_commanders_out", R, 5, 50, 50, true, true, 40, false, loses, true, 2, "E  C", 2},
    {"d3_own_commander_out", R, 5, 50, 50, true, false, 40, false, box, false, 3, "C", 0},
    {"d4_both_morale_0", R, 5, 0, 0, false, false, 40, false, loses, false, 4, "E  M  0  V", 2},
    {"d5_own_morale_0", R, 5, 0, 30, false, false, 40, false, wall, false, 5, "", 0},
    {"d6_enemy_morale_0", R, 5, 30, 0, false, false, 40, false, loses, true, 6, "E  M  0  V", 2},
    // Wall stage, the player attacking.
    {"w1_rounds_out_wall_standing", W, 0, 20, 50, false, false, 3, true, loses, false, 1, "T  0  L", 1},
    {"w2_rounds_out_wall_down", W, 0, 20, 50, false, false, 0, true, wins, false, 2, "W  0  V", 2},
    {"w3_both_morale_0_wall_down", W, 3, 0, 0, false, false, 0, true, loses, false, 3, "M  0  L", 1},
    {"w4_wall_down", W, 3, 20, 50, false, false, 0, true, wins, false, 4, "W  0  V", 2},
    {"w4_wall_down_own_morale_0", W, 3, 0, 50, false, false, 0, true, wins, false, 4, "W  0  V", 2},
    {"w4_both_morale_1_wall_down", W, 3, 1, 1, false, false, 0, true, wins, false, 4, "W  0  V", 2},
    // Wall stage, the player defending.
    {"x1_rounds_out_wall_standing", W, 0, 50, 20, false, false, 3, false, loses, false, 1, "T  0  V", 2},
    {"x2_rounds_out_wall_down", W, 0, 50, 20, false, false, 0, false, wins, false, 2, "W  0  L", 1},
    {"x3_both_morale_0", W, 3, 0, 0, false, false, 9, false, loses, false, 3, "E  M  0  V", 2},
    {"x4_wall_down", W, 3, 50, 20, false, false, 0, false, wins, false, 4, "W  0  L", 1},
};

// Holds no state, because the judge works on the inputs alone and needs no game.
struct judge_table : ::testing::TestWithParam<judge_case> {};

// The case names become part of the test names, so they must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(rows, judge_table, ::testing::ValuesIn(judge_cases),
                         case_name);

}  // namespace

TEST_P(judge_table, TheFirstMatchingRowDecidesWithItsMessage) {
  const judge_case& k = GetParam();
  outcome_rules::judge_inputs in;
  in.at = k.at;
  in.rounds_left = k.rounds;
  in.morale_1 = k.morale_1;
  in.morale_2 = k.morale_2;
  in.boss_out_1 = k.out_1;
  in.boss_out_2 = k.out_2;
  in.wall = k.wall;
  in.player_attacks = k.attacks;
  const ruling r = outcome_rules::judge(in);
  EXPECT_EQ(r.result, k.result);
  EXPECT_EQ(r.flees, k.flees);
  EXPECT_EQ(r.row, k.row);
  // The stage has to be passed along with the ruling because the row numbers repeat: row 2 of the
  // rounds is about the commander, row 2 of the wall stage about the fallen wall.
  EXPECT_EQ(outcome_rules::judge_message(marker_texts(), r, k.at, k.attacks), k.message);
  EXPECT_EQ(outcome_rules::player_outcome(r.result, k.attacks), k.outcome);
}

// Checks the texts the game really loads, where the marker letters above check the structure. Row
// 6 is read from both sides because the attacking player's version is the one with single spaces.
TEST(judge_rules, TheEnglishMessagesReadAsTheBoxShowsThem) {
  test_support::game_fixture g;
  g.start_and_load();
  // The rulings are written out by hand, so this test depends on the message alone and not on the
  // judge.
  const ruling six{verdict::attacker_loses, true, 6};
  EXPECT_EQ(outcome_rules::judge_message(*g.root, six, stage::rounds, true), "Morale 0 Defeat");
  EXPECT_EQ(outcome_rules::judge_message(*g.root, six, stage::rounds, false), "Enemy  Morale  0  Victory");
  const ruling down{verdict::attacker_wins, false, 2};
  EXPECT_EQ(outcome_rules::judge_message(*g.root, down, stage::wall, true), "City Wall  0  Victory");
}

// Morale and wall are stored as pairs whose difference is the value: 100 - 70 gives morale 30 and
// 50 - 38 gives a wall of 12. The stage follows from the code, 4373 for the wall and 43722 for the
// rounds.
TEST(judge_rules, TheInputsComeFromTheBattleState) {
  test_support::game_fixture g;
  phase_test::ready(g);
  game_root& r = *g.root;
  r.phase_num_2 = 4373;
  r.turn_num_now = 4;
  r.morale_a = 100;
  r.morale_b = 70;
  r.morale_enemy_a = 100;
  r.morale_enemy_b = 100;
  r.boss = 2;
  r.boss_enemy = 0;  // none named: not out
  // A commander counts as out when the post of the record named by boss is 6. The lookup goes
  // through the record number, here 2.
  r.employees[2].battle_post = 6;
  r.battle_po = {unset_entry, 33};
  r.battle_num = 1;
  r.po_wall_a[33] = 50;
  r.po_wall_b[33] = 38;
  r.atk_yn = 0;
  const auto in = outcome_rules::judge_inputs_of(r);
  EXPECT_EQ(in.at, stage::wall);
  EXPECT_EQ(in.rounds_left, 4);
  EXPECT_EQ(in.morale_1, 30);
  EXPECT_EQ(in.morale_2, 0);
  EXPECT_TRUE(in.boss_out_1);
  EXPECT_FALSE(in.boss_out_2);
  EXPECT_EQ(in.wall, 12);
  EXPECT_FALSE(in.player_attacks);
  // The second half gives numbers that lead nowhere. A commander without a record counts as not
  // out and a city past the list as a wall of 0; neither may be used as an index.
  r.phase_num_2 = 43722;
  r.boss = 99;  // no such record
  r.battle_num = 7;  // past the list: no city
  const auto later = outcome_rules::judge_inputs_of(r);
  EXPECT_EQ(later.at, stage::rounds);
  EXPECT_FALSE(later.boss_out_1);
  EXPECT_EQ(later.wall, 0);
}

// ---- the wall round -----------------------------------------------------------

namespace {

// One round against the wall: d is the die, bonus a percentage, and wall_a minus wall_b the wall's
// strength before the round.
struct wall_case {
  const char* name;
  double d, bonus, wall_a, wall_b;
  double damage, after_a, after_b;
};

// The damage is d + 3, changed by the bonus in percent. With d = 1 and +10 it is 4 x 1.1 = 4.4,
// and wall_b then rises by the rounded-up 5, from 40 to 45. A bonus below -100 turns the sign: 6 x
// -0.5 = -3 gives the wall 3 points back. A wall that reaches 0 or less has both halves cleared.
const wall_case wall_cases[] = {
    {"plain", 2, 0, 100, 40, 5, 100, 45},
    {"rounded_up", 1, 10, 100, 40, 4.4, 100, 45},
    {"doubled_at_plus_100", 3, 100, 100, 40, 12, 100, 52},
    {"nothing_at_minus_100", 3, -100, 100, 40, 0, 100, 40},
    {"raised_below_minus_100", 3, -150, 100, 40, -3, 100, 37},
    {"down_to_exactly_0", 2, 0, 100, 95, 5, 0, 0},
    {"below_0_set_to_0", 3, 0, 100, 97, 6, 0, 0},
    {"already_0", 1, 0, 0, 0, 4, 0, 0},
};

struct wall_table : ::testing::TestWithParam<wall_case> {};

INSTANTIATE_TEST_SUITE_P(rounds, wall_table, ::testing::ValuesIn(wall_cases),
                         case_name);

}  // namespace

TEST_P(wall_table, TheWallFallsByTheDamageRoundedUpAndStopsAtZero) {
  const wall_case& k = GetParam();
  const double damage = outcome_rules::wall_damage(k.d, k.bonus);
  // Compared with a tolerance because 4 x 1.1 is not exact in binary. The halves checked
  // afterwards are whole numbers and can be compared exactly.
  EXPECT_DOUBLE_EQ(damage, k.damage);
  double a = k.wall_a, b = k.wall_b;
  outcome_rules::apply_wall_damage(a, b, damage);
  EXPECT_EQ(a, k.after_a);
  EXPECT_EQ(b, k.after_b);
}

namespace {

// Starts with two empty armies at city 21, whose wall stands at 100 - 80 = 20. The tests add the
// talent holders they need.
struct wall_staff : ::testing::Test {
  test_support::game_fixture g;
  game_root& r() { return *g.root; }
  void SetUp() override {
    phase_test::ready(g);
    r().no_battle_army_1 = {unset_entry};
    r().no_battle_army_2 = {unset_entry};
    r().no_battle_army_1_num = 0;
    r().no_battle_army_2_num = 0;
    r().battle_po = {unset_entry, 21};
    r().battle_num = 1;
    r().po_wall_a[21] = 100;
    r().po_wall_b[21] = 80;
  }
  // Adds a record and enters it in its army's list and count, which have to stay in step. The
  // returned reference lets a test mark the member as dead or out in the same statement.
  varden_monster& join(int army, double talent) {
    varden_monster& m = save_test::add_staff(r(), 1, army, 21);
    m.talent_1 = talent;
    (army == 1 ? r().no_battle_army_1 : r().no_battle_army_2).push_back(m.no);
    (army == 1 ? r().no_battle_army_1_num : r().no_battle_army_2_num) += 1;
    return m;
  }
};

}  // namespace

// The first sum is 10 + 5 - 15 = 0, and one more holder of 69 makes it 10. When the sides change
// roles, army 2's talent 110 starts to count for +5 and army 1's talent 36 for -15, while the
// holders of 69 fall silent.
TEST_F(wall_staff, TheBonusCountsTheLivingHoldersOfEachSidesOwnKind) {
  r().atk_yn = 1;
  join(1, 69);                    // +10
  join(1, 110).battle_post = 6;   // out but alive: +5
  join(1, 69).dead_yn = 1;        // dead: nothing
  join(1, 36);                    // a defending talent on the attacker: nothing
  join(2, 36);                    // -15
  join(2, 110);                   // an attacking talent on the defender: nothing
  EXPECT_EQ(outcome_rules::wall_bonus(r()), 0);
  join(2, 68).dead_yn = 1;        // dead: nothing
  EXPECT_EQ(outcome_rules::wall_bonus(r()), 0);
  join(1, 69);
  EXPECT_EQ(outcome_rules::wall_bonus(r()), 10);
  // Defending, the enemy attacks: army 2's attacking talents count.
  r().atk_yn = 0;
  EXPECT_EQ(outcome_rules::wall_bonus(r()), 5 - 15);
}

TEST_F(wall_staff, ARoundLowersTheWallAndOnlyTheAttackersTargetMorale) {
  // Both directions run in one game, so wall and morale are set back each time; otherwise the
  // second pass would start from the first one's losses.
  for (double atk : {1.0, 0.0}) {
    SCOPED_TRACE(atk);
    r().atk_yn = atk;
    r().po_wall_a[21] = 100;
    r().po_wall_b[21] = 80;
    r().morale_new_a = 60;
    r().morale_new_b = 0;
    r().morale_enemy_new_a = 50;
    r().morale_enemy_new_b = 0;
    // The wall's die is drawn first and the morale's second. The first gives 2 + 3 = 5 damage, so
    // the wall goes from 20 to 15; the second costs the attacker 6 morale, from 60 to 54 or from
    // 50 to 44. Swapped draws would change both results.
    r().random.give_fractions({0.5, 0.9});  // d = 2, d' = 3
    EXPECT_EQ(outcome_rules::wall_round(r(), r().random), 5);
    EXPECT_EQ(r().po_wall_a[21] - r().po_wall_b[21], 15);
    EXPECT_EQ(r().morale_new_a - r().morale_new_b, atk == 1 ? 54 : 60);
    EXPECT_EQ(r().morale_enemy_new_a - r().morale_enemy_new_b, atk == 1 ? 50 : 44);
  }
}

// ---- the pursuit ---------------------------------------------------------------

namespace {

// A base for the pursuit's tests: both armies empty, the player attacking, no rear guard named and
// the tech values at 0. The rates are chosen so that the fleeing army 1 has a share of 0 and its
// losses can be worked out by hand.
struct pursuit : ::testing::Test {
  test_support::game_fixture g;
  game_root& r() { return *g.root; }
  // Handed to pursuit_round(), which appends the record numbers of those it injures when no rear
  // guard is named. It is not emptied between rounds, so it gathers the whole pursuit.
  std::vector<double> injured;

  void SetUp() override {
    phase_test::ready(g);
    r().no_battle_army_1 = {unset_entry};
    r().no_battle_army_2 = {unset_entry};
    r().no_battle_army_1_num = 0;
    r().no_battle_army_2_num = 0;
    r().atk_yn = 1;
    r().who_rear = 0;
    r().battle_equ_tech_a = 0;
    r().battle_equ_tech_b = 0;
    r().battle_equ_tech_enemy_a = 0;
    r().battle_equ_tech_enemy_b = 0;
    // Formation parameters: ATK front and DEF back of both sides.
    r().game_array1 = scratch_list(19, unset_entry);
    r().game_array1[4] = 100.0;
    r().game_array1[7] = 100.0;
    r().game_array1[14] = 100.0;
    r().game_array1[17] = 0.0;  // army 1 takes no share: losses are the standard's alone
    r().game_array4 = scratch_list(11, 0.0);
  }
  // Gives the new member equal abilities of 40, so that a test changes just the values it is
  // about. It returns the number instead of the record, and the tests look the record up through
  // at() when they need it.
  double join(int army, double troops, double post = 0, double talent = 0) {
    varden_monster& m = save_test::add_staff(r(), 1, army, 9);
    m.army_num_a = troops;
    m.army_num_b = 0;
    m.abi_1 = 40;
    m.abi_2 = 40;
    m.atk = m.def = 40;
    m.battle_post = post;
    m.talent_1 = talent;
    (army == 1 ? r().no_battle_army_1 : r().no_battle_army_2).push_back(m.no);
    (army == 1 ? r().no_battle_army_1_num : r().no_battle_army_2_num) += 1;
    return m.no;
  }
  varden_monster& at(double no) { return r().employees[static_cast<std::size_t>(no)]; }
  double troops(double no) { return outcome_rules::troops(at(no)); }
  void round() { outcome_rules::pursuit_round(r(), r().random, injured); }
};

}  // namespace

// A later member with the same 900 troops does not replace the first, so the comparison has to be
// strict. If nobody has troops left the answer is 0, which names no record.
TEST_F(pursuit, ArmyTwosRearGuardIsTheFirstWithMostTroopsAndNoneWhenAllAreEmpty) {
  join(2, 300);
  const double first = join(2, 900);
  join(2, 900);
  EXPECT_EQ(outcome_rules::army_2_rear_guard(r()), first);
  // Making both halves of the pair equal brings the troops to 0 without touching the list.
  for (std::size_t i = 1; i < r().no_battle_army_2.size(); ++i) at(r().no_battle_army_2[i]).army_num_b = at(r().no_battle_army_2[i]).army_num_a;
  EXPECT_EQ(outcome_rules::army_2_rear_guard(r()), 0);
}

// Army 2 has 6000 troops over ten listed members, eight of them out and empty. The standard is
// 6000 / 10 / 30 = 20. Leaving out the eight would give 100, and leaving out the ambusher would
// make army 1 the larger side.
TEST_F(pursuit, TheStandardDividesByTheLargerSidesWholeListOutStaffIncluded) {
  for (int i = 0; i < 8; ++i) join(2, 0, 6);
  join(2, 3000);
  join(2, 3000, 4);  // an ambusher counts
  join(1, 5000);
  outcome_rules::combat_counting(r());
  EXPECT_EQ(scratch_at(r().game_array4, 7), 3000);
  EXPECT_EQ(scratch_at(r().game_array4, 9), 3000);
  EXPECT_EQ(scratch_at(r().game_array4, 3), 1);
  EXPECT_EQ(scratch_at(r().game_array4, 5), 1);
  EXPECT_EQ(scratch_at(r().game_array4, 8), 5000);
  EXPECT_DOUBLE_EQ(outcome_rules::pursuit_standard(r()), 20);
  // A tie counts as army 2 the larger.
  join(1, 1000);
  outcome_rules::combat_counting(r());
  EXPECT_DOUBLE_EQ(outcome_rules::pursuit_standard(r()), 20);
}

// The list and its count hold three members, but those with posts 4 and 6 add nothing to the
// score. One fraction is handed over, enough for the single member who takes part.
TEST_F(pursuit, TheNormalScoreOfOneStaffMember) {
  const double no = join(1, 1000);
  at(no).abi_1 = 50;
  at(no).abi_2 = 60;
  join(1, 800, 4);  // ambushers play no part
  join(1, 800, 6);
  r().random.give_fractions({0.5});  // d = 2
  EXPECT_DOUBLE_EQ(outcome_rules::normal_score(r(), r().no_battle_army_1, r().no_battle_army_1_num, 0.05, 0, r().random),
                   6780);
  EXPECT_EQ(r().random.given_left(), 0u);
}

// Two scores of 0 would otherwise divide 0 by 0, and the resulting NaN would spread into the
// losses. In the second case the other values are equal, so the share is 300 / (300 + 100).
TEST_F(pursuit, AShareOfTwoZeroScoresIsZero) {
  EXPECT_EQ(outcome_rules::fleeing_share(0, 100, 0, 100), 0);
  EXPECT_DOUBLE_EQ(outcome_rules::fleeing_share(300, 100, 100, 100), 0.75);
}

namespace {

struct timeline_case {
  const char* name;
  double troops;
  bool injured_before;
  // After rounds 1, 2 and 3: injured, dead.
  bool injured[3], dead[3];
};

// With 1500 troops, round 1 empties the rear guard, round 2 finds no troops and injures, and round
// 3 finds no troops on an injured member and kills. With 3000 the troops last until round 2, so
// everything comes one round later. A member injured beforehand skips the injury step and dies in
// round 2.
const timeline_case timelines[] = {
    {"out_of_troops_in_round_1", 1500, false, {false, true, true}, {false, false, true}},
    {"out_of_troops_in_round_2", 3000, false, {false, false, true}, {false, false, false}},
    {"injured_before_out_in_round_1", 1500, true, {true, true, true}, {false, true, true}},
};

// Takes the parameter through the interface class because pursuit is already a test fixture;
// TestWithParam would bring in a second Test base.
struct rear_guard_timeline : pursuit, ::testing::WithParamInterface<timeline_case> {};

INSTANTIATE_TEST_SUITE_P(rounds, rear_guard_timeline, ::testing::ValuesIn(timelines),
                         case_name);

}  // namespace

TEST_P(rear_guard_timeline, TheZeroTroopsTestComesBeforeTheLoss) {
  const timeline_case& k = GetParam();
  const double rear = join(1, k.troops, 5);
  const double other = join(1, 700);
  join(2, 30000);  // standard 1,000: each round costs the rear guard 2,001 to 2,100
  at(rear).injured_yn = k.injured_before ? 1 : 0;
  r().who_rear = rear;
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i + 1);
    round();
    EXPECT_EQ(at(rear).injured_yn == 1, k.injured[i]);
    EXPECT_EQ(at(rear).dead_yn == 1, k.dead[i]);
    EXPECT_GE(troops(rear), 0);
    EXPECT_EQ(troops(other), 700);  // only the rear guard is touched
  }
  // Death also moves the member to post 6, the post of those who are out. The 3000 case has not
  // come that far after three rounds, so it is left out here.
  if (k.dead[2]) {
    EXPECT_EQ(at(rear).battle_post, 6);
    EXPECT_EQ(troops(rear), 0);
  }
  EXPECT_TRUE(injured.empty());
}

// Starting with no troops makes the very first round injure. No rolls are set because the halves
// do not depend on them: 41 gives 20, 33 gives 16, 17 gives 8 and 9 gives 4.
TEST_F(pursuit, InjuryHalvesCommandFightingAttackAndDefenceRoundedDown) {
  const double rear = join(1, 0, 5);
  at(rear).abi_1 = 41;
  at(rear).abi_2 = 33;
  at(rear).atk = 17;
  at(rear).def = 9;
  join(2, 3000);
  r().who_rear = rear;
  round();
  EXPECT_EQ(at(rear).injured_yn, 1);
  EXPECT_EQ(at(rear).abi_1, 20);
  EXPECT_EQ(at(rear).abi_2, 16);
  EXPECT_EQ(at(rear).atk, 8);
  EXPECT_EQ(at(rear).def, 4);
}

TEST_F(pursuit, RearGuardTalentsCutTheLossToSixtyAndEightyPercent) {
  struct talent_case {
    double talent, left;
  };
  // Standard 1,000, share 0, r' 0.05: a loss of 2,050, or 1,230 and 1,640.
  for (const talent_case k : {talent_case{0, 2950}, talent_case{63, 3770}, talent_case{130, 3360}}) {
    SCOPED_TRACE(k.talent);
    // The cases share one game, so the lists and counts are emptied to keep earlier members out of
    // the standard, which divides by the number listed.
    r().no_battle_army_1 = {unset_entry};
    r().no_battle_army_2 = {unset_entry};
    r().no_battle_army_1_num = 0;
    r().no_battle_army_2_num = 0;
    const double rear = join(1, 5000, 5, k.talent);
    join(2, 30000);
    r().who_rear = rear;
    // The values are handed over in the order the round draws them. The last roll of 50 is the r'
    // of 0.05, so the basic loss is 1,000 x 2.05 = 2,050. That none are left afterwards confirms
    // that the round drew them all.
    r().random.give_rolls({10, 10});
    r().random.give_fractions({0.5, 0.5});  // one d for each side's staff member
    r().random.give_rolls({50});
    round();
    EXPECT_EQ(r().random.given_left(), 0u);
    EXPECT_EQ(troops(rear), k.left);
  }
}

// The mirror case, with army 2 attacking and fleeing. Its member has post 0, so it is who_rear
// that names the rear guard, not the post. The loss is 2,050 x 0.6 = 1,230, which leaves 3,770 of
// 5,000.
TEST_F(pursuit, ArmyTwosRearGuardTakesTheSameTalentCut) {
  r().atk_yn = 0;
  r().game_array1[7] = 0.0;  // army 2 takes no share
  join(1, 30000);
  const double rear = join(2, 5000, 0, 63);
  r().who_rear = rear;
  r().random.give_rolls({10, 10});
  r().random.give_fractions({0.5, 0.5});
  r().random.give_rolls({50});
  round();
  EXPECT_EQ(troops(rear), 3770);
}

// Without a rear guard the loss falls on all who still have troops, and an injury comes in the
// same round that empties them. A member already injured is neither listed nor killed, and one who
// was out from the start stays uninjured at post 6. The pursuers lose nothing.
TEST_F(pursuit, WithoutARearGuardEveryFleeingStaffMemberLosesAndNobodyDies) {
  const double a = join(1, 1000);
  const double b = join(1, 2500);
  const double out = join(1, 0, 6);
  const double hurt = join(1, 1200);
  at(hurt).injured_yn = 1;
  const double enemy = join(2, 30000);
  for (int i = 0; i < 3; ++i) round();
  // Standard 1,000: round 1 empties a, round 2 the one injured before (not
  // injured again), round 3 b.
  ASSERT_EQ(injured.size(), 2u);
  EXPECT_EQ(injured[0], a);
  EXPECT_EQ(injured[1], b);
  for (double no : {a, b, out, hurt}) {
    EXPECT_EQ(at(no).dead_yn, 0) << no;
    EXPECT_EQ(troops(no), 0) << no;
  }
  EXPECT_EQ(at(out).injured_yn, 0);
  EXPECT_EQ(at(out).battle_post, 6);
  EXPECT_EQ(troops(enemy), 30000);
}
