// The week's battles: each set up afresh or resumed at its marker, a side
// without staff settled without a fight, and the defence bonus after the last.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "core/roster.hpp"
#include "core/value_pair.hpp"
#include "economy/report_test_support.hpp"
#include "economy/week_end_test_support.hpp"
#include "support/staff_records.hpp"

using namespace report_test;
using week_end_test::week_end_game;
using texts = std::vector<std::string>;

namespace {

// A week's battles over the given cities, every city the enemy's but those
// the test gives the player.
struct battles_game : week_end_game {
  // Stopping and unbinding timer15 keeps the logo's movement out of the tests, which advance the
  // same clock by seconds. Each test then names just the cities it wants to be the player's.
  battles_game() {
    // The game stands where the week's battles are due, not at its logo.
    r.timer15->stop();
    r.timer15->unbind("move_orvilogo_1");
    enemy_everywhere();
  }
  // The list counts from 1: week_of({48}) leaves the unset entry at 0, city 48 at 1 and a count of
  // 1, while week_of({}) leaves a week with no battle to fight. battle_now at 0 means that none is
  // under way, so begin() sets one up afresh. Tests that need staff add them before this call,
  // because the count at the end works on the roster as it stands.
  void week_of(std::vector<double> cities) {
    r.phase_num = 4;
    r.phase_num_2 = 460;
    r.battle_now = 0;
    r.battle_po = {unset_entry};
    for (double c : cities) r.battle_po.push_back(c);
    r.battle_report_city_num = static_cast<double>(cities.size());
    employees_po_count(r);
  }
  // A staff member of the player's at the castle ordered to attack the city.
  double attacker(double city, double troops = 100) {
    const double no = add_staff(0, 1, 0, troops);
    // The order lives in these two fields alone; the member's own place stays the castle until the
    // battle is won and the aftermath moves the attackers in.
    staff(no).battle_action = 3;
    staff(no).targett = city;
    return no;
  }
  // A battle at city 48 past its set-up, one staff member a side, at that marker.
  void in_progress(double marker, double mine, double theirs) {
    // week_of must come first, since it puts battle_now back to 0. Called after the next line it
    // would undo the mark of a running battle, and begin() would make a new set-up instead of
    // resuming.
    week_of({48});
    r.battle_now = 1;
    r.battle_stop = marker;
    r.atk_yn = 1;
    // The sides count from 1 like the city list, so one member means a list of two entries and a
    // number of 1.
    r.no_battle_army_1 = {unset_entry, mine};
    r.no_battle_army_1_num = 1;
    r.no_battle_army_2 = {unset_entry, theirs};
    r.no_battle_army_2_num = 1;
    // Both sides in the circle, as the formation choice left them.
    r.game_array1 = scratch_list(19, 100.0);
    r.game_array1[1] = r.game_array1[11] = 3.0;
    r.game_array4 = scratch_list(11, 0.0);
  }
  // Runs the sequencer's entry step at once. Whatever follows a pause hangs on the game's timers
  // and happens only when the test advances the clock.
  void begin() {
    r.phase_four_battle_1();
  }
};

}  // namespace

// The countdown of 2 keeps the enemy's generic force away, so the second side stays empty. The
// clock then stops 1 ms short of each change, 1999 + 1 and 2999 + 1, which pins both pauses
// exactly.
TEST(Battles, AnAttackOnAnEmptyCityDuringTheCountdownFallsWithoutAFightTwoAndThreeSecondsOn) {
  battles_game w;
  auto& r = w.r;
  r.enemy_atk_time = 2;
  r.surprise_attack_rate = 20;
  const double mine = w.attacker(48);
  w.week_of({48});
  const double records = r.employees_num;
  w.begin();
  EXPECT_EQ(r.phase_num_2, 431);
  EXPECT_EQ(r.now_bg, 3);
  EXPECT_EQ(plays_of(w.g, "battle_enter_mp3"), 1);
  EXPECT_EQ(r.battle_now, 1);
  EXPECT_EQ(r.atk_yn, 1);
  // A fresh set-up puts the rate back to 10 whatever the last battle left; a resumed battle keeps
  // its saved value.
  EXPECT_EQ(r.surprise_attack_rate, 10);
  EXPECT_EQ(r.no_battle_army_1_num, 1);
  EXPECT_EQ(r.no_battle_army_2_num, 0);
  EXPECT_EQ(r.employees_num, records);  // nobody generated while the assault is pending
  EXPECT_TRUE(shown_on(*r.sp_a3, r.wood_board_mc0));
  EXPECT_TRUE(shown_on(*r.sp_a2, r.black_mc));
  EXPECT_TRUE(platform::find_shown(r.sp_a2, "field_pic0"));
  EXPECT_EQ(texts_on(*r.sp_a3), (texts{r.city_name(48), r.text_invade_battle}));
  // The board and the result share this text field, so each has to set its own size; the result's
  // is checked again after the first pause.
  EXPECT_EQ(r.message_text3->format().size, r.textfo40_whi.size);
  w.g.rt.advance(1999);
  EXPECT_EQ(texts_on(*r.sp_a3), (texts{r.city_name(48), r.text_invade_battle}));
  w.g.rt.advance(1);
  EXPECT_EQ(texts_on(*r.sp_a3), (texts{r.text_po_no_staff, r.text_victory}));
  EXPECT_EQ(r.message_text3->format().size, r.textfo30_whi.size);
  // The outcome, 2 for a win, is known as soon as the result shows, but the city changes hands
  // only when the 3 s are over.
  EXPECT_EQ(r.battle_outcome, 2);
  EXPECT_FALSE(r.timer20->running());
  w.g.rt.advance(2999);
  EXPECT_EQ(r.po_stat[48], 2);
  EXPECT_EQ(r.battle_num, 1);
  w.g.rt.advance(1);
  // The aftermath: the city is the player's and the attacker stands in it.
  EXPECT_EQ(r.po_stat[48], 1);
  EXPECT_EQ(w.staff(mine).po, 48);
  // The timer is shared, so a handler left on it would run again the next time it fires.
  EXPECT_FALSE(r.timer30->bound("battle_no_staff_end"));
  // The last entry done: phase five's banner with the map track.
  EXPECT_EQ(r.phase_num, 5);
  EXPECT_EQ(r.phase_num_2, 500);
  // Both counters return to their starting values here, so that next week's list is read from its
  // first entry.
  EXPECT_EQ(r.battle_now, 0);
  EXPECT_EQ(r.battle_num, 1);
  EXPECT_EQ(r.now_bg, 2);
  EXPECT_EQ(r.sp_a2->num_children(), 0u);
  EXPECT_TRUE(shown_on(*r.sp_a10, r.phase_bar_mc));
  EXPECT_EQ(r.phase_bar_text0->text(), r.phase_text_dna);
}

// The fields are first filled with values unlike the starting ones, as a finished battle might
// leave them. A check that passes therefore proves a reset and not just a default.
TEST(Battles, AFreshSetUpGivesTheBattleItsStartingStateAndEveryMemberItsFigures) {
  battles_game w;
  auto& r = w.r;
  r.enemy_atk_time = -1;
  r.battle_lv = 1;
  // Each figure is kept as a pair whose value is the first part less the second: 7 - 2 gives the 5
  // and 9 - 1 the 8 expected below.
  r.equ_tech_a = 7, r.equ_tech_b = 2, r.equ_tech_enemy_a = 9, r.equ_tech_enemy_b = 1;
  // What the last battle left.
  r.turn_num_now = 3, r.turn_num_max = 18, r.ambush_yn = 1, r.ambush_now_enemy = 1, r.boss = 2;
  r.max_morale = 130, r.morale_a = 40, r.battle_outcome = 1, r.battle_stop = 0;
  r.format_man_arr = {1, 2};
  const double mine = w.attacker(48, 300);
  w.staff(mine).abi_2 = 44;
  w.staff(mine).battle_post = 6;
  w.week_of({48});
  w.begin();
  EXPECT_EQ(r.battle_stop, 1);
  EXPECT_EQ(r.battle_outcome, 0);
  EXPECT_EQ(r.turn_num_now, 15);
  EXPECT_EQ(r.turn_num_max, 15);
  EXPECT_EQ(pair_value(r.battle_equ_tech_a, r.battle_equ_tech_b), 5);
  EXPECT_EQ(pair_value(r.battle_equ_tech_enemy_a, r.battle_equ_tech_enemy_b), 8);
  EXPECT_EQ(r.ambush_yn + r.ambush_enemy_yn + r.ambush_now + r.ambush_now_enemy, 0);
  // The morale shown and its target are split differently but are worth the same: 100 - 0 and 10 -
  // (-90) both make 100. The bars thus start at rest, at the full maximum of 100.
  for (const auto& [shown_a, shown_b, new_a, new_b, max] :
       {std::tuple{r.morale_a, r.morale_b, r.morale_new_a, r.morale_new_b, r.max_morale},
        std::tuple{r.morale_enemy_a, r.morale_enemy_b, r.morale_enemy_new_a, r.morale_enemy_new_b,
                   r.max_morale_enemy}}) {
    EXPECT_EQ(shown_a, 100);
    EXPECT_EQ(shown_b, 0);
    EXPECT_EQ(new_a, 10);
    EXPECT_EQ(new_b, -90);
    EXPECT_EQ(max, 100);
  }
  EXPECT_EQ(r.boss, 0);
  EXPECT_EQ(r.boss_enemy, 0);
  EXPECT_TRUE(r.format_man_arr.empty());
  const auto& m = w.staff(mine);
  // The troops at the start are noted as the battle's baseline. Attack and defence both come from
  // abi_2, here 44, and the post 6 of an earlier battle is cleared.
  EXPECT_EQ(m.org_army_num, 300);
  EXPECT_EQ(m.atk, 44);
  EXPECT_EQ(m.def, 44);
  EXPECT_EQ(m.battle_post, 0);
  // The formation choice follows the board 2 s on.
  EXPECT_TRUE(r.timer20->bound("phase_four_battle_3"));
  w.g.rt.advance(2000);
  EXPECT_FALSE(r.timer20->running());
  // The handler has to go as well as the timer stop, because timer20 serves other steps of the
  // battle too.
  EXPECT_FALSE(r.timer20->bound("phase_four_battle_3"));
  EXPECT_TRUE(platform::find_shown(r.sp_a5, "message_box_mc2"));  // the formation prompt
  EXPECT_EQ(r.message_text5->text(), r.text_choose_format);
}

TEST(Battles, TheEnemySideIsGeneratedForAnAttackOnlyOnAnEmptyCityAndAlwaysForADefence) {
  struct row {
    const char* what;
    bool defence, manned;
    double generated;
  };
  // An attack meets whoever is stationed in the city and gets a generated force only when nobody
  // is. A defence gets one in either case, so the last row has an enemy standing in the city who
  // takes no part.
  const row rows[] = {{"attack on an empty city", false, false, 3},
                      {"attack on a manned city", false, true, 0},
                      {"defence", true, false, 3},
                      {"defence of a city enemies stand in", true, true, 3}};
  for (const row& c : rows) {
    SCOPED_TRACE(c.what);
    battles_game w;
    auto& r = w.r;
    r.enemy_atk_time = -1;
    r.battle_lv = 1;  // a generic force of three
    if (c.defence) w.own(48);
    const double stationed = c.manned ? w.add_staff(48, 2) : 0;
    const double mine = c.defence ? w.add_staff(48, 1) : w.attacker(48);
    w.week_of({48});
    // Taken after the test's own staff are added and before the sequencer runs, so the difference
    // later is exactly what the set-up generated.
    const double records = r.employees_num;
    w.begin();
    EXPECT_EQ(r.atk_yn, c.defence ? 0 : 1);
    EXPECT_EQ(r.employees_num, records + c.generated);
    EXPECT_EQ(r.no_battle_army_1_num, 1);
    EXPECT_EQ(r.no_battle_army_1[1], mine);
    if (c.generated == 0) {
      EXPECT_EQ(r.no_battle_army_2_num, 1);
      EXPECT_EQ(r.no_battle_army_2[1], stationed);
    } else {
      // New records are appended to the roster, so entry i of the side is the old count plus i.
      // This also shows that an enemy already standing in a defended city is not among them.
      EXPECT_EQ(r.no_battle_army_2_num, c.generated);
      for (std::size_t i = 1; i <= static_cast<std::size_t>(c.generated); ++i)
        EXPECT_EQ(r.no_battle_army_2[i], records + static_cast<double>(i));
    }
    // Generated and stationed enemies get the same treatment: both must stand at the city with
    // their baseline troops, figures and an empty post.
    for (std::size_t i = 1; i <= static_cast<std::size_t>(r.no_battle_army_2_num); ++i) {
      const auto& m = w.staff(r.no_battle_army_2[i]);
      EXPECT_EQ(m.po, 48);
      EXPECT_EQ(m.org_army_num, week_end_test::troops(m));
      EXPECT_EQ(m.atk, m.abi_2);
      EXPECT_EQ(m.battle_post, 0);
    }
    EXPECT_EQ(texts_on(*r.sp_a3).at(1), c.defence ? r.text_defend_battle : r.text_invade_battle);
  }
}

// Twelve attackers and eleven defenders are offered for ten places a side, so the last two
// attackers and the last defender stay out. Side entries count from 1 and the test's vectors from
// 0, hence the i - 1.
TEST(Battles, EachSideTakesTheFirstListedUpToTheBattlesLimit) {
  battles_game w;
  auto& r = w.r;
  std::vector<double> attackers, defenders;
  for (int i = 0; i < 12; ++i) attackers.push_back(w.attacker(48));
  for (int i = 0; i < 11; ++i) defenders.push_back(w.add_staff(48, 2));
  w.week_of({48});
  w.begin();
  ASSERT_EQ(r.no_battle_army_1_num, 10);
  ASSERT_EQ(r.no_battle_army_2_num, 10);
  for (std::size_t i = 1; i <= 10; ++i) {
    EXPECT_EQ(r.no_battle_army_1[i], attackers[i - 1]);
    EXPECT_EQ(r.no_battle_army_2[i], defenders[i - 1]);
  }
}

TEST(Battles, ADefenceWithoutStaffIsLostAndOneWithoutAttackersEitherIsWon) {
  struct row {
    const char* what;
    double atk_time;
    bool attackers_come;
    double outcome;
  };
  // With -1 a force is generated and beats the empty city, outcome 1. With the countdown at 2 none
  // comes, both sides are empty and the defender wins, outcome 2.
  const row rows[] = {{"attackers came", -1, true, 1}, {"nobody came", 2, false, 2}};
  for (const row& c : rows) {
    SCOPED_TRACE(c.what);
    battles_game w;
    auto& r = w.r;
    r.enemy_atk_time = c.atk_time;
    w.own(48);
    w.week_of({48});
    w.begin();
    EXPECT_EQ(r.atk_yn, 0);
    EXPECT_EQ(texts_on(*r.sp_a3), (texts{r.city_name(48), r.text_defend_battle}));
    w.g.rt.advance(2000);
    const std::string second = c.attackers_come ? r.text_enemy + " " + r.text_victory : r.text_victory;
    EXPECT_EQ(texts_on(*r.sp_a3), (texts{r.text_po_no_staff, second}));
    EXPECT_EQ(r.battle_outcome, c.outcome);
    w.g.rt.advance(3000);
    EXPECT_EQ(r.po_stat[48], c.attackers_come ? 2 : 1);  // the attackers take the city
    EXPECT_EQ(r.defend_bonus_num, 0);                     // nobody destroyed
    EXPECT_EQ(r.phase_num, 5);
  }
}

TEST(Battles, AResumedBattleKeepsItsSidesAndPostsAndGoesToItsMarkersScreen) {
  struct row {
    double marker;
  };
  // At 2 the opening plays again from its banner (saved, code 4370, the banner's 2 s).
  const row rows[] = {{2}, {3}, {4}};
  // The values given below all differ from those of a fresh set-up: posts 1 and 4 against 0, a
  // rate of 20 against 10, 6 rounds against 15 and morale 50 against 100. Any reset on the resume
  // path would show.
  for (const row& c : rows) {
    SCOPED_TRACE(c.marker);
    battles_game w;
    auto& r = w.r;
    r.enemy_atk_time = -1;
    const double mine = w.attacker(48);
    const double theirs = w.add_staff(48, 2);
    w.in_progress(c.marker, mine, theirs);
    w.staff(mine).battle_post = 1;
    w.staff(theirs).battle_post = 4;
    r.surprise_attack_rate = 20;
    r.turn_num_now = 6;
    r.morale_a = 50;
    r.max_morale = 100;
    pair_set(r.po_wall_a[48], r.po_wall_b[48], 7, 1);
    const double records = r.employees_num;
    w.begin();
    // The rebuilt screen: the head and, before the wall stage, the player's table.
    ASSERT_TRUE(r.game_array3[6]);
    EXPECT_TRUE(shown_on(*r.sp_a3, r.game_array3[6]));
    if (c.marker != 4) {
      ASSERT_EQ(r.game_array8.size(), 2u);
      EXPECT_TRUE(shown_on(*r.sp_a3, r.game_array8[1][1]));
    }
    if (c.marker == 3) {
      // The round hub stands: marker 3 and Battle armed.
      EXPECT_EQ(r.battle_stop, 3);
      EXPECT_TRUE(r.btn_battle_cover_mc1->bound(platform::event_kind::tap, "battle_go_on"));
    }
    EXPECT_EQ(plays_of(w.g, "battle_enter_mp3"), 0);
    EXPECT_EQ(r.employees_num, records);
    EXPECT_EQ(r.no_battle_army_1_num, 1);
    EXPECT_EQ(r.no_battle_army_1[1], mine);
    EXPECT_EQ(r.no_battle_army_2_num, 1);
    EXPECT_EQ(r.no_battle_army_2[1], theirs);
    EXPECT_EQ(w.staff(mine).battle_post, 1);
    EXPECT_EQ(w.staff(theirs).battle_post, 4);
    EXPECT_EQ(r.surprise_attack_rate, 20);
    EXPECT_EQ(r.turn_num_now, 6);
    EXPECT_EQ(pair_value(r.morale_a, r.morale_b), 50);
    EXPECT_EQ(r.battle_stop, c.marker);
    EXPECT_EQ(r.phase_num_2, c.marker == 2 ? 4370 : 431);
    EXPECT_FALSE(shown_on(*r.sp_a3, r.wood_board_mc0));  // no battle board on a resume
    EXPECT_TRUE(shown_on(*r.sp_a2, r.black_mc));
    // Only the opening at marker 2 runs on by itself, after its banner. Markers 3 and 4 wait for a
    // tap, so their timer must stand still.
    EXPECT_EQ(r.timer20->running(), c.marker == 2);
    if (c.marker == 2) {
      EXPECT_TRUE(shown_on(*r.sp_a5, r.message_box_mc2));
      EXPECT_EQ(r.message_text3->text(), r.text_battle_start);
    }
    if (c.marker == 4) {
      // As the first child the wall is drawn beneath all the rest of the layer; placed later it
      // would cover the head and the button.
      EXPECT_EQ(r.sp_a3->children().front()->name(), "wall_pic0");
      ASSERT_TRUE(r.game_array2[26]);
      EXPECT_TRUE(shown_on(*r.sp_a3, r.game_array2[26]));
      EXPECT_EQ(r.game_array2[26]->asset(), "wall_num_pic0");
      EXPECT_EQ(r.game_array3[48]->text(), r.text_city_wall);
      EXPECT_EQ(r.game_array3[49]->text(), "7");
      EXPECT_TRUE(shown_on(*r.sp_a3, r.btn_battle_mc1));
      EXPECT_EQ(r.message_text7->text(), r.text_battle);
      EXPECT_TRUE(shown_on(*r.sp_a3, r.turn_circle_mc0));
      EXPECT_EQ(r.turn_num_now_text->text(), "6");
      // The Battle button runs a wall round: a round used and the wall lower.
      r.game_array1.assign(19, 0.0);
      // One tap takes the rounds from 6 to 5. The loss of the wall depends on random numbers that
      // are not fixed here, so it is only checked to be below 7.
      w.g.touch("btn_battle_cover_mc1");
      EXPECT_EQ(r.turn_num_now, 5);
      EXPECT_EQ(r.turn_num_now_text->text(), "5");
      EXPECT_LT(pair_value(r.po_wall_a[48], r.po_wall_b[48]), 7);
      EXPECT_FALSE(r.btn_battle_cover_mc1->bound(platform::event_kind::tap, "wall_atk_2"));
    }
  }
}

TEST(Battles, TheWallStageTakesTheBoardsTablesAndAmbushBoxesOffTheRebuiltHead) {
  battles_game w;
  auto& r = w.r;
  const double mine = w.attacker(48), theirs = w.add_staff(48, 2);
  w.in_progress(4, mine, theirs);
  w.begin();
  for (std::size_t slot = 1; slot <= 25; ++slot) {
    if (slot == 3 || slot == 24) continue;
    // Slots 4 to 7, 22, 23 and 25 must be gone, and the other slots checked must still be on the
    // layer. Slots 3 and 24 are left out of the check.
    const bool taken = slot >= 4 && slot <= 7 ? true : slot == 22 || slot == 23 || slot == 25;
    EXPECT_EQ(shown_on(*r.sp_a3, r.game_array2[slot]), !taken) << slot;
  }
}

TEST(Battles, TheMoraleMasksStandAtTheSavedMoraleAndASprungAmbushFillsItsBox) {
  battles_game w;
  auto& r = w.r;
  r.morale_a = 50, r.morale_b = 0, r.max_morale = 100;
  // A mask moves by the share of morale lost. The enemy's is worth 100 - 80 = 20 of 80, so its
  // mask moves 60/80 of its width; the player's 50 of 100 moves half a width.
  r.morale_enemy_a = 100, r.morale_enemy_b = 80, r.max_morale_enemy = 80;
  r.ambush_now = 1;
  r.game_array4.assign(11, 0.0);
  // Slot 10 here goes with slot 18 of game_array1 for the player's box; the enemy's box reads
  // slots 9 and 8.
  r.game_array4[10] = 1234.0;
  r.game_array1.assign(19, 0.0);
  r.game_array1[18] = 30.0;
  // The masks and the ambush boxes as the screen's builder lays them.
  const double at[][2] = {{20, 100}, {21, 500}, {22, 5}, {23, 630}};
  for (const auto& [slot, x] : at) {
    auto& c = r.game_array2[static_cast<std::size_t>(slot)];
    c = w.g.rt.make_clip(slot < 22 ? "bar_mask_pic0" : "wood_board_small_pic0", "slot");
    c->set_position(x, 60);
    r.sp_a3->add_child(c);
  }
  r.set_morale_masks();
  r.ambush_app();
  const double width = r.game_array2[20]->width();
  EXPECT_EQ(r.game_array2[20]->x(), 100 + width * 60 / 80);  // the enemy's at 20 of 80: to the right
  EXPECT_EQ(r.game_array2[21]->x(), 500 - width / 2);         // 50 of 100: to the left
  ASSERT_TRUE(r.game_array3[44]);
  EXPECT_EQ(r.game_array3[44]->text(), "1234");
  EXPECT_EQ(r.game_array3[46]->text(), "30 %");
  EXPECT_TRUE(shown_on(*r.sp_a3, r.game_array3[44]));
  EXPECT_GE(r.game_array3[44]->x(), r.game_array2[22]->x());  // in the left box
  EXPECT_LT(r.game_array3[44]->x(), r.game_array2[22]->x() + r.game_array2[22]->width());
  // The enemy's text may not exist yet, so the pointer is tested before it is used.
  EXPECT_FALSE(r.game_array3[45] && shown_on(*r.sp_a3, r.game_array3[45]));  // the enemy's has not sprung
  // The enemy's springs too: right-aligned in the right box.
  r.ambush_now_enemy = 1;
  r.game_array4[9] = 77.0;
  r.game_array1[8] = 15.0;
  r.ambush_app();
  EXPECT_EQ(r.game_array3[45]->text(), "77");
  EXPECT_EQ(r.game_array3[47]->text(), "15 %");
  EXPECT_GE(r.game_array3[45]->x(), r.game_array2[23]->x());
  // Morale 0 hides a whole bar.
  r.morale_a = 0;
  // The masks are shifted from where they stand, not from their laid-out place. A second call
  // therefore adds a whole width to the half already moved, and the method belongs once after each
  // layout.
  const double before = r.game_array2[21]->x();
  r.set_morale_masks();
  EXPECT_EQ(r.game_array2[21]->x(), before - width);
}

TEST(Battles, AResumedRoundHubShowsTheBarAndTheRoundsAndBindsThePagers) {
  battles_game w;
  auto& r = w.r;
  const double mine = w.attacker(48), theirs = w.add_staff(48, 2);
  w.in_progress(3, mine, theirs);
  r.turn_num_now = 9;
  w.begin();
  EXPECT_TRUE(shown_on(*r.sp_a3, r.battle_bar_mc0));
  EXPECT_EQ(r.turn_num_now_text->text(), "9");
  // Each arrow turns its table: next to page 2, previous back to page 1.
  const std::tuple<const char*, const double*, double> turns[] = {{"next_page_mc0", &r.page_num, 2},
                                                                  {"pre_page_mc0", &r.page_num, 1},
                                                                  {"next_page_enemy_mc0", &r.page_num_enemy, 2},
                                                                  {"pre_page_enemy_mc0", &r.page_num_enemy, 1}};
  // The pointers read the page number after each tap, and the order matters: each "previous" row
  // needs the "next" row before it to have reached page 2.
  for (const auto& [arrow, page, to] : turns) {
    w.g.touch(arrow);
    EXPECT_EQ(*page, to) << arrow;
  }
}

TEST(Battles, TheBattleBarLiesOnTheBottomEdgeUnderTheRoundCircle) {
  battles_game w;
  auto& r = w.r;
  r.turn_num_now = 12;
  r.turn_num_max = 17;
  r.battle_bar_show();
  EXPECT_TRUE(shown_on(*r.sp_a3, r.battle_bar_mc0));
  EXPECT_EQ(r.battle_bar_mc0->x(), 0);
  EXPECT_EQ(r.battle_bar_mc0->y() + r.battle_bar_mc0->height(), 480);
  EXPECT_EQ(r.turn_circle_mc0->x(), (800 - r.turn_circle_mc0->width()) / 2);
  EXPECT_EQ(r.turn_circle_mc0->y(), 410);
  // The higher child index is drawn later, which keeps the circle visible over the bar.
  EXPECT_GT(r.sp_a3->child_index(r.turn_circle_mc0.get()), r.sp_a3->child_index(r.battle_bar_mc0.get()));
  EXPECT_EQ(r.turn_num_now_text->text(), "12");
  EXPECT_EQ(r.turn_num_max_text->text(), "17");
  // Both numbers centred across the circle, the rounds left in its upper
  // half over the battle's rounds in its lower half, their boxes apart.
  const double middle_x = r.turn_circle_mc0->x() + r.turn_circle_mc0->width() / 2;
  const double middle_y = r.turn_circle_mc0->y() + r.turn_circle_mc0->height() / 2;
  for (const text_ptr& t : {r.turn_num_now_text, r.turn_num_max_text}) {
    EXPECT_EQ(t->x() + t->width() / 2, middle_x);
    EXPECT_EQ(t->effective_alignment(), platform::align::center);
    EXPECT_EQ(t->format(), r.textfo24_bla);
  }
  EXPECT_LE(r.turn_num_now_text->y() + r.turn_num_now_text->height(), middle_y);
  EXPECT_GE(r.turn_num_max_text->y(), middle_y);
  EXPECT_LE(r.turn_num_now_text->y() + r.turn_num_now_text->height(), r.turn_num_max_text->y());
  // Shown again, nothing doubles.
  const auto children = r.sp_a3->num_children();
  r.battle_bar_show();
  EXPECT_EQ(r.sp_a3->num_children(), children);
}

TEST(Battles, AnAssaultCityPlaysTheAssaultTrackAndTheNextBattleTheBattleTrack) {
  battles_game w;
  auto& r = w.r;
  r.enemy_atk_time = 2;
  r.po_sp_stat[48] = 1;
  w.attacker(48);
  w.attacker(49);
  w.week_of({48, 49});
  w.begin();
  EXPECT_EQ(r.now_bg, 4);
  EXPECT_EQ(plays_of(w.g, "battle_2_mp3"), 1);
  // The 5 s cover the first battle's 2 s board and 3 s result, as nobody defends city 48. The
  // second battle is set up within the same advance.
  w.g.rt.advance(5000);
  EXPECT_EQ(r.battle_num, 2);
  EXPECT_EQ(r.now_bg, 3);
  // The count is 2 because the battle track also starts at city 48 before the assault track
  // replaces it.
  EXPECT_EQ(plays_of(w.g, "battle_mp3"), 2);
  EXPECT_EQ(plays_of(w.g, "battle_enter_mp3"), 2);
}

TEST(Battles, AResumedBattleAtAnAssaultCityPicksTheAssaultTrack) {
  battles_game w;
  auto& r = w.r;
  r.po_sp_stat[48] = 1;
  const double mine = w.attacker(48), theirs = w.add_staff(48, 2);
  w.in_progress(3, mine, theirs);
  w.begin();
  EXPECT_EQ(r.now_bg, 4);
  EXPECT_EQ(plays_of(w.g, "battle_mp3"), 1);
  EXPECT_EQ(plays_of(w.g, "battle_2_mp3"), 1);
}

TEST(Battles, TheWeeksBattlesBeginAtTheListsFirstEntry) {
  battles_game w;
  auto& r = w.r;
  r.enemy_atk_time = 2;
  w.attacker(48);
  w.week_of({48});
  // The list has one entry, so a stale 2 would point past its end; with no battle under way the
  // sequencer starts again from 1.
  r.battle_num = 2;  // as an older week left it
  w.begin();
  EXPECT_EQ(r.battle_num, 1);
  EXPECT_EQ(r.no_battle_army_1_num, 1);
  EXPECT_EQ(texts_on(*r.sp_a3).at(0), r.city_name(48));
}

TEST(Battles, TheDefenceBonusIsRolledOncePaidAndSavedBeforeItsBox) {
  struct row {
    int roll;
    double dc, dp;
  };
  // Three enemies destroyed, at the level of city 60 taken this week (4).
  const row rows[] = {{1, 2400, 2}, {2, 2400, 1}, {5, 2400, 1}, {6, 6400, 0},
                      {10, 6400, 0}, {15, 6400, 0}, {16, 2400, 0}};
  for (const row& c : rows) {
    SCOPED_TRACE(c.roll);
    battles_game w;
    auto& r = w.r;
    w.own(60);
    r.po_battle_lv[60] = 4;
    // The level starts at 1 and must be raised to city 60's 4 before the bonus is reckoned; at 1
    // the base would be only 600.
    r.battle_lv = 1;
    w.week_of({});
    r.battle_now = 1;
    r.battle_num = 1;
    r.defend_bonus_num = 3;
    const double dc = week_end_test::dc(r), dp = test_support::dp(r);
    r.random.give_rolls({c.roll});
    w.begin();
    EXPECT_EQ(r.random.given_left(), 0u);
    EXPECT_EQ(r.battle_lv, 4);
    EXPECT_EQ(week_end_test::dc(r), dc + c.dc);
    EXPECT_EQ(test_support::dp(r), dp + c.dp);
    EXPECT_TRUE(platform::find_shown(r.sp_a3, "wood_pan_block_pic6") != nullptr);
    EXPECT_EQ(texts_on(*r.sp_a3), (texts{r.text_defend_bonus, "DC +" + std::to_string(static_cast<int>(c.dc)),
                                         "DP +" + std::to_string(static_cast<int>(c.dp))}));
    const json saved = on_disk(w.g);
    // The store still says phase four with the battle under way, but the bonus count is already 0
    // and the payment is in. A reload here passes through the sequencer again and finds nothing
    // more to pay.
    EXPECT_EQ(saved["backup4"], 0);
    EXPECT_EQ(saved["phase_num"], 4);
    EXPECT_EQ(saved["phase_num_2"], 431);
    EXPECT_EQ(saved["battle_now"], 1);
    EXPECT_EQ(saved["devilcoin_num_b"], r.devilcoin_num_b);
    EXPECT_EQ(saved["devilpower_num_b"], r.devilpower_num_b);
    // In memory the game is already in phase five while the box stands; the store follows only
    // after OK.
    EXPECT_EQ(r.phase_num, 5);
    EXPECT_EQ(r.phase_num_2, 500);
    EXPECT_EQ(plays_of(w.g, "happen_mp3"), 0);
    w.g.touch("btn_ok_mc1");
    EXPECT_EQ(plays_of(w.g, "happen_mp3"), 1);
    EXPECT_FALSE(platform::find_shown(r.sp_a3, "wood_pan_block_pic6") != nullptr);
    EXPECT_FALSE(r.btn_ok_mc1->bound(platform::event_kind::tap, "defend_bonus_ok"));
    EXPECT_EQ(week_end_test::dc(r), dc + c.dc);  // nothing added twice
    EXPECT_EQ(r.battle_now, 0);
    EXPECT_EQ(r.battle_num, 1);
    EXPECT_EQ(r.now_bg, 2);
    EXPECT_TRUE(shown_on(*r.sp_a10, r.phase_bar_mc));
    EXPECT_EQ(on_disk(w.g)["phase_num"], 5);
  }
}

TEST(Battles, AWeekWithoutAWonDefenceShowsNoBoxAndRollsNothing) {
  battles_game w;
  auto& r = w.r;
  w.week_of({});
  r.battle_now = 1;
  r.defend_bonus_num = 0;
  const double dc = week_end_test::dc(r);
  r.random.give_rolls({1});
  w.begin();
  // The one roll supplied is still unused, which proves that no random number was drawn for a
  // bonus of nothing.
  EXPECT_EQ(r.random.given_left(), 1u);
  EXPECT_FALSE(platform::find_shown(r.sp_a3, "wood_pan_block_pic6") != nullptr);
  EXPECT_EQ(week_end_test::dc(r), dc);
  EXPECT_EQ(r.phase_num, 5);
  EXPECT_TRUE(shown_on(*r.sp_a10, r.phase_bar_mc));
}

TEST(Battles, AGameClosedAtTheBonusBoxOpensWithoutABoxAndWithTheBonusPaidOnce) {
  battles_game w;
  auto& r = w.r;
  w.week_of({});
  r.battle_now = 1;
  r.battle_lv = 4;
  r.defend_bonus_num = 3;
  r.random.give_rolls({10});
  const double before = week_end_test::dc(r);
  // The aftermath of the last battle, a pursuit, hands over.
  r.phase_num_2 = 439;
  r.phase_four_battle_2();
  // The save carries the sequencer's own code and not the pursuit's 439, so the reopened game
  // comes back to the sequencer.
  EXPECT_EQ(on_disk(w.g)["phase_num_2"], 431);
  const double dc = week_end_test::dc(r);
  EXPECT_EQ(dc, before + 6400);
  // The second game is built from the first one's store, so what it knows of the payment can only
  // come from the save.
  auto again = phase_test::opened_again(w.g);
  auto& r2 = *again->root;
  EXPECT_EQ(r2.defend_bonus_num, 0);
  again->rt.advance(2000);  // the banner of the battles, then the sequencer
  EXPECT_FALSE(platform::find_shown(r2.sp_a3, "wood_pan_block_pic6") != nullptr);
  EXPECT_EQ(week_end_test::dc(r2), dc);
  EXPECT_EQ(r2.phase_num, 5);
  EXPECT_EQ(r2.battle_now, 0);
  EXPECT_TRUE(shown_on(*r2.sp_a10, r2.phase_bar_mc));
}
