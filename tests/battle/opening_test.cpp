// The battle's opening on the game root: the banner and its save, the start
// talents place by place with their notices, a reload at the opening, the
// surprise attack and the pioneer duel.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/battle_test_support.hpp"
#include "battle/deployment_rules.hpp"
#include "core/value_pair.hpp"
#include "flow/phase_test_support.hpp"
#include "support/staff_records.hpp"

namespace {

using test_support::game_fixture;

// One staff member in shorthand for battle(). The tests rely on the field order: {9} sets a talent
// alone, {0, 300} keeps the talent at 0 and sets 300 troops, and {} is a plain member with 100
// troops and fighting 20. A field added in front would silently shift the meaning of the braced
// lists below.
struct member {
  double talent = 0;
  double troops = 100;
  double post = 0;
  double fighting = 20;
  // Left empty, a player's record keeps the name it already has, while an enemy record whose name
  // is still empty gets a numbered one in battle().
  std::string name = "";
};

// A battle after its deployment (code 436): the leaders and the given members
// for the player (the leaders take the first places with the talents given),
// enemy staff appended after them.
struct opening : ::testing::Test {
  game_fixture main_game;
  // The tests that loop over rows build a fresh game per row and point this at it, so that
  // battle(), plays() and the notice checks work on that game. They must set it back before the
  // row's game goes out of scope, or it would dangle. The reference g stays bound to main_game
  // throughout.
  game_fixture* cur = &main_game;  // the game the helpers work on
  game_fixture& g = main_game;
  game_root& r() const { return *cur->root; }

  void SetUp() override { phase_test::ready(g); }

  // Puts the state together by hand instead of playing up to the deployment. The troop totals in
  // game_array4 are summed last because they are read through the finished lists and records. With
  // atk_yn at 1 the player attacks, with 0 the player defends.
  void battle(const std::vector<member>& player, const std::vector<member>& enemy, double atk_yn = 1) {
    game_root& s = r();
    s.phase_num = 4;
    s.phase_num_2 = 436;
    s.battle_now = 1;
    s.battle_stop = 1;
    // Entry 0 is a filler because places count from 1: battle_num 1 picks city 48, the same number
    // the enemy records below are made with. Both army lists start with the same filler.
    s.battle_po = {unset_entry, 48};
    s.battle_report_city_num = 1;
    s.battle_num = 1;
    battle_test::opening_start(s, atk_yn);
    s.max_morale = s.max_morale_enemy = 100;
    s.no_battle_army_1 = {unset_entry};
    s.no_battle_army_2 = {unset_entry};
    // The parameter g hides the fixture's g inside this lambda. The name is written after
    // take_the_field(), and only when the test gives one.
    auto setup = [&](varden_monster& m, const member& g) {
      battle_test::take_the_field(m, g);
      if (!g.name.empty()) m.namee = g.name;
    };
    for (std::size_t i = 0; i < player.size(); ++i) {
      // Places 1 to 3 reuse records 1 to 3. From the fourth member on a record has to be joined
      // first, and the list takes the number join_staff() gives back, which need not equal the
      // place.
      if (i < 3) {
        setup(s.employees[i + 1], player[i]);
        s.no_battle_army_1.push_back(static_cast<double>(i + 1));
      } else {
        varden_monster m = test_support::staff_record(1, 0, 1);
        setup(m, player[i]);
        s.no_battle_army_1.push_back(test_support::join_staff(s, m).no);
      }
    }
    for (const member& e : enemy) {
      varden_monster m = test_support::staff_record(2, 48, 1);
      setup(m, e);
      if (m.namee.empty()) m.namee = "Enemy " + std::to_string(static_cast<int>(s.no_num) + 1);
      s.no_battle_army_2.push_back(test_support::join_staff(s, m).no);
    }
    // The counts leave out the filler, so three members make a list of four entries and a count of
    // 3.
    s.no_battle_army_1_num = static_cast<double>(player.size());
    s.no_battle_army_2_num = static_cast<double>(enemy.size());
    s.employees_count();
    // The fill value leaves the formation rates at 100%. The enemy's block starts at 1 and the
    // player's at 11; from the fourth entry of a block come the attack rates front and back, then
    // the defence rates front and back.
    s.game_array1 = scratch_list(19, 100.0);
    for (std::size_t base : {std::size_t{1}, std::size_t{11}}) {
      s.game_array1[base] = 3.0;  // the circle
      s.game_array1[base + 1] = std::string("Circle");
      s.game_array1[base + 2] = 0.0;
    }
    s.game_array4 = scratch_list(11, 0.0);
    s.game_array4[1] = opening_rules_total(true);
    s.game_array4[2] = opening_rules_total(false);
  }
  double opening_rules_total(bool player) {
    double t = 0;
    // An entry below 1 names no record, so it is passed over before the number is turned into an
    // index.
    for (double no : player ? r().no_battle_army_1 : r().no_battle_army_2)
      if (no >= 1) t += pair_value(r().employees[static_cast<std::size_t>(no)].army_num_a,
                                   r().employees[static_cast<std::size_t>(no)].army_num_b);
    return t;
  }

  // Counts play operations in the sound log of the current game. The tests read it as a running
  // total: a second notice makes it 2, and an unchanged number proves that nothing more was
  // played.
  int plays(const std::string& asset) const {
    return static_cast<int>(std::count_if(cur->be.sounds.begin(), cur->be.sounds.end(), [&](const auto& e) {
      return e.op == "play" && e.asset == asset;
    }));
  }
  // An object that was taken off the screen can still exist, so being shown means being a child of
  // sp_a5, not merely being set.
  bool shown(const std::shared_ptr<platform::display_object>& n) const { return n && n->parent() == r().sp_a5.get(); }
  bool player_notice() const { return shown(r().talent_act_text_box) && shown(r().talent_act_text); }
  bool enemy_notice() const { return shown(r().talent_act_text_box_enemy) && shown(r().talent_act_text_enemy); }
  // The same message box carries the banner, the surprise notice, the duel notice and the duel's
  // result. Its presence alone proves nothing, so the text must also start with the duel's
  // heading; rfind with position 0 is a starts-with test.
  bool duel_notice() const {
    return shown(r().message_box_mc2) && r().message_text5->text().rfind("<" + r().text_pionier_battle, 0) == 0;
  }
  // k is a place counted from 1, not a record number. The result is the live record, so a test can
  // change it before the battle starts.
  varden_monster& player_at(std::size_t k) { return r().employees[static_cast<std::size_t>(r().no_battle_army_1[k])]; }
  varden_monster& enemy_at(std::size_t k) { return r().employees[static_cast<std::size_t>(r().no_battle_army_2[k])]; }
};

}  // namespace

// Memory and disk differ here on purpose: the save is written after battle_stop becomes 2 but
// before the code moves on, so the disk holds 436 while the running game already stands at 4370. A
// save made one step later would fail the second check.
TEST_F(opening, TheBannerSavesMarkerTwoWithTheCodeBeforeThenTheCodeIs4370) {
  battle({{}}, {{}});
  // Taken after the setup, so that saves made while preparing the game do not count.
  const int flushes = r().savedata.flush_count();
  r().battle_start();
  const auto saved = phase_test::on_disk(g);
  EXPECT_EQ(saved["battle_stop"], 2);
  EXPECT_EQ(saved["phase_num_2"], 436);
  EXPECT_EQ(r().phase_num_2, 4370);
  EXPECT_EQ(r().savedata.flush_count(), flushes + 1);
  EXPECT_TRUE(shown(r().message_box_mc2));
  EXPECT_EQ(r().message_text3->text(), "Battle Start!");
  EXPECT_EQ(r().message_box_mc2->y(), 165);
  // Centred on a width of 800, computed from the box's actual width because that follows from its
  // content.
  EXPECT_EQ(r().message_box_mc2->x(), (800 - r().message_box_mc2->width()) / 2);
  for (auto [arrow, key] : {std::pair{r().next_page_mc0, "next_page_act_2"}, {r().pre_page_mc0, "pre_page_act_2"},
                            {r().next_page_enemy_mc0, "next_page_enemy_act_2"},
                            {r().pre_page_enemy_mc0, "pre_page_enemy_act_2"}})
    EXPECT_TRUE(arrow->bound(platform::event_kind::tap, key)) << key;
}

TEST_F(opening, WithoutStartTalentsTheBannerLeadsStraightToTheSurpriseCheckAfterTwoSaves) {
  battle({{}, {9}}, {{}});
  // Talent 9 does act at the start, as the next test shows, so the used mark alone is what keeps
  // this place silent.
  player_at(2).talent_yn = 1;  // used before: no start talent is left
  const int flushes = r().savedata.flush_count();
  r().battle_start();
  // One millisecond short of the banner's two seconds. Stepping to 1999 and then by 1 pins the
  // limit itself: a shorter or longer banner fails on one side of it.
  g.rt.advance(1999);
  EXPECT_TRUE(shown(r().message_box_mc2));
  EXPECT_FALSE(duel_notice());
  g.rt.advance(1);
  // One save belongs to the banner and one to its end. The second carries code 4370, so a reload
  // from here differs from one made during the banner.
  EXPECT_EQ(r().savedata.flush_count(), flushes + 2);
  EXPECT_EQ(phase_test::on_disk(g)["phase_num_2"], 4370);
  EXPECT_EQ(plays("happen_mp3"), 0);
  EXPECT_EQ(r().turn_num_now, 15);
  // The timer must be stopped and also lose its handler, since a handler left bound could fire
  // again when the timer is next started.
  EXPECT_FALSE(r().timer20->running());
  EXPECT_FALSE(r().timer20->bound("battle_start_2"));
  EXPECT_TRUE(duel_notice());  // no surprise (100 against 100): the duel at once
  EXPECT_EQ(r().phase_num_2, 4371);
  EXPECT_EQ(r().turn_circle_mc0->parent(), r().sp_a3.get());  // the round counter
  EXPECT_EQ(r().turn_num_now_text->text(), "15");
}

// Both sides act at the same place and their effects add up: from 15 rounds, talent 9 gives 4 and
// talent 59 takes 2, which leaves 17 for the maximum and for the rounds still to play. The two
// notices share one sound.
TEST_F(opening, RoundTalentsAtPlaceOneShowBothNoticesForThreeSeconds) {
  battle({{9, 100, 0, 20, "Devil King"}}, {{59, 100, 0, 20, "Grim"}});
  r().battle_start();
  // Read after battle_start(), so the banner's own save is already in the number and the 2
  // expected below are later ones.
  const int flushes = r().savedata.flush_count();
  g.rt.advance(2000);
  EXPECT_EQ(r().turn_num_max, 17);
  EXPECT_EQ(r().turn_num_now, 17);
  EXPECT_EQ(r().turn_num_now_text->text(), "17");
  EXPECT_EQ(r().turn_num_max_text->text(), "17");
  EXPECT_EQ(plays("happen_mp3"), 1);
  EXPECT_TRUE(player_notice());
  EXPECT_TRUE(enemy_notice());
  EXPECT_EQ(r().talent_act_text->text(), "Devil King  " + r().talent_list[9].namee + "  activated!");
  EXPECT_EQ(r().talent_act_text_2->text(), r().talent_list[9].dsc);
  EXPECT_EQ(r().talent_act_text_enemy->text(), "Grim  " + r().talent_list[59].namee + "  activated!");
  EXPECT_EQ(r().talent_act_text_box->x(), 405);
  EXPECT_EQ(r().talent_act_text_box_enemy->x(), 5);
  EXPECT_EQ(r().talent_act_text_box->y(), 75);
  EXPECT_EQ(r().talent_act_text_box_2->y(), 75 + r().talent_act_text_box->height() + 5);
  // The chain's start and the place are saved: the place with its talents used.
  EXPECT_EQ(r().savedata.flush_count(), flushes + 2);
  const auto saved = phase_test::on_disk(g);
  EXPECT_EQ(saved["turn_num_max"], 17);
  EXPECT_EQ(saved["employees"][1]["talent_yn"], 1);
  EXPECT_EQ(saved["employees"][static_cast<std::size_t>(r().no_battle_army_2[1])]["talent_yn"], 1);

  // The notice lasts 3000 ms and a pause of 500 ms follows before the next step. A place that
  // shows a notice therefore takes 3500 ms, the step the later tests advance by.
  g.rt.advance(2999);
  EXPECT_TRUE(player_notice());
  g.rt.advance(1);
  EXPECT_FALSE(player_notice());
  EXPECT_FALSE(enemy_notice());
  EXPECT_FALSE(duel_notice());
  g.rt.advance(500);
  EXPECT_TRUE(duel_notice());
  EXPECT_EQ(plays("happen_mp3"), 1);
}

// The places are walked up to the length of the longer list. At place 1 the player's member has no
// talent and only the enemy acts; at place 3 the enemy list has already ended, and it must not be
// read there.
TEST_F(opening, TheLongerListActsAloneBeyondTheShorter) {
  battle({{}, {}, {6}}, {{57}});
  // Sets a known value of 15, so that talent 6 at place 3 can be checked as 15 + 2 = 17.
  pair_set(r().battle_equ_tech_a, r().battle_equ_tech_b, 15, 0);
  r().battle_start();
  g.rt.advance(2000);  // place 1: the enemy alone
  EXPECT_FALSE(player_notice());
  EXPECT_TRUE(enemy_notice());
  EXPECT_EQ(r().max_morale_enemy, 110);
  // Place 2 has no talent on the player's side and no enemy member, so it costs no time: 3500 ms
  // after place 1 the notice of place 3 is up, not that of an empty step.
  g.rt.advance(3500);  // place 2 passes at once, place 3: the player alone
  EXPECT_TRUE(player_notice());
  EXPECT_FALSE(enemy_notice());
  EXPECT_EQ(pair_value(r().battle_equ_tech_a, r().battle_equ_tech_b), 17);
  EXPECT_EQ(plays("happen_mp3"), 2);
  g.rt.advance(3500);
  EXPECT_TRUE(duel_notice());
}

// These talents have no effect at the opening, so they must not be marked as used; talent 11, for
// one, is still read by the surprise check when the player defends. With no notice to wait for,
// the duel follows as soon as the banner ends.
TEST_F(opening, OtherArmyTalentsShowNoNoticeAndStayUnused) {
  battle({{11}, {13}, {7}}, {{}});
  r().battle_start();
  g.rt.advance(2000);
  EXPECT_FALSE(player_notice());
  EXPECT_EQ(plays("happen_mp3"), 0);
  for (std::size_t k = 1; k <= 3; ++k) EXPECT_EQ(player_at(k).talent_yn, 0) << k;
  EXPECT_TRUE(duel_notice());
}

// The used mark and the talent's effect are saved together. Place 1 has raised the rounds from 15
// to 19; if the mark were missing on disk, the replay would add 4 again and reach 23.
TEST_F(opening, AReloadAtTheOpeningPlaysItAgainWithoutTheTalentsAlreadyUsed) {
  battle({{9}, {8}}, {{}});
  r().battle_start();
  g.rt.advance(2000);  // place 1 acted and was saved; the game closes during its notice
  ASSERT_TRUE(player_notice());
  // A second game opened from what the first one saved. The fixture's helpers still point at the
  // first, so the checks from here on read s directly.
  auto again = phase_test::opened_again(g);
  game_root& s = *again->root;
  EXPECT_EQ(s.turn_num_max, 19);
  EXPECT_EQ(s.employees[1].talent_yn, 1);
  EXPECT_EQ(s.employees[2].talent_yn, 0);
  EXPECT_EQ(s.battle_stop, 2);
  s.battle_start();  // as the battle's resume at marker 2 does
  again->rt.advance(2000);
  EXPECT_EQ(s.turn_num_max, 19);  // place 1 does not act again
  EXPECT_EQ(s.turn_num_now, 19);
  EXPECT_EQ(s.max_morale, 120);  // place 2 does
  EXPECT_EQ(s.talent_act_text->text(), s.employees[2].namee + "  " + s.talent_list[8].namee + "  activated!");
}

// Rolls handed to the random source: the surprise roll, then the enemy's and
// the player's luck (fractions 0.1 and 0.35 give luck 3 and 8).
static void give_opening_rolls(game_root& r, int surprise) {
  // The order is the order of drawing. If the surprise check skipped its draw, its roll would be
  // taken for the enemy's luck and both luck values would be wrong.
  r.random.give_fractions({platform::random_source::given_roll(surprise), 0.1, 0.35});
  r.phase_num_2 = 4370;  // as the start talents leave it
}

// A defender may surprise an attacker who has more than three times its troops: 300 against 100 is
// not enough, 301 is. The roll must not exceed the rate, so 10 succeeds at a rate of 10 and 11
// fails. A defending player's talents 11 and 60 together raise the rate to 40, which a roll of 40
// still meets.
TEST_F(opening, TheSurpriseCheckDrawsItsRollInEveryCase) {
  struct row {
    const char* what;
    double atk_yn;
    std::vector<member> player, enemy;
    int roll;
    const char* notice;  // the surprise notice, or null for the duel at once
    double rate;
  } rows[] = {
      {"300 against 100 whatever the roll", 1, {{0, 300}}, {{0, 100}}, 1, nullptr, 10},
      {"301 against 100", 1, {{0, 301}}, {{0, 100}}, 10, "Enemy  Surprise Attack  activated!", 10},
      {"301 against 100, roll past the rate", 1, {{0, 301}}, {{0, 100}}, 11, nullptr, 10},
      {"the defending player's 11 and 60", 0, {{11, 50}, {60, 50}}, {{0, 301}}, 40, "Surprise Attack  activated!", 40},
      {"the attacking player's never count", 1, {{11, 301}, {60, 1}}, {{0, 100}}, 11, nullptr, 10},
  };
  for (const row& c : rows) {
    // A new game per row, so that a morale, a notice or an unused roll cannot carry over into the
    // next one.
    game_fixture f;
    phase_test::ready(f);
    cur = &f;
    battle(c.player, c.enemy, c.atk_yn);
    give_opening_rolls(r(), c.roll);
    r().battle_start_talent_act_end();
    EXPECT_EQ(r().surprise_attack_rate, c.rate) << c.what;
    if (c.notice) {
      EXPECT_EQ(r().message_text5->text(), c.notice) << c.what;
      // Three values were handed over. Two left means that only the surprise roll was drawn and
      // the duel's luck waits for the OK; none left in the other branch means that the duel has
      // already drawn both.
      EXPECT_EQ(r().random.given_left(), 2u) << c.what;
      EXPECT_EQ(r().phase_num_2, 4370) << c.what;
    } else {
      EXPECT_TRUE(duel_notice()) << c.what;
      EXPECT_EQ(r().random.given_left(), 0u) << c.what;
      EXPECT_EQ(r().game_random, 3) << c.what;  // the draw after the surprise roll
      EXPECT_EQ(r().game_random_2, 8) << c.what;
    }
    cur = &main_game;
  }
}

// The halves are rounded down: morale 115 becomes 57, and troops of 7, 1 and 400 become 3, 0 and
// 200. The totals are brought up to date as well, so the player's 408 becomes 203. The defender
// loses nothing.
TEST_F(opening, TheSurpriseAttackHalvesTheAttackersMoraleAndTroops) {
  battle({{0, 7}, {0, 1}, {0, 400}}, {{0, 100}});
  // morale_a and morale_b hold what the bar shows, the pair with new in its name the target it
  // moves to. Both start at 115 here, so the target can be seen to fall at once and the shown
  // value to follow frame by frame.
  pair_set(r().morale_a, r().morale_b, 115, 100);
  pair_set(r().morale_new_a, r().morale_new_b, 115, 100);
  give_opening_rolls(r(), 1);
  r().battle_start_talent_act_end();
  EXPECT_EQ(plays("surprise_mp3"), 1);
  g.touch("btn_ok_mc3");
  EXPECT_FALSE(shown(r().message_box_mc2));
  EXPECT_EQ(plays("ok_mp3"), 0);
  EXPECT_EQ(pair_value(r().morale_new_a, r().morale_new_b), 57);
  // org_army_num must keep the numbers from before the halving, which is why both rows are checked
  // side by side.
  const double troops[] = {3, 0, 200}, before[] = {7, 1, 400};
  for (std::size_t k = 1; k <= 3; ++k) {
    EXPECT_EQ(pair_value(player_at(k).army_num_a, player_at(k).army_num_b), troops[k - 1]) << k;
    EXPECT_EQ(player_at(k).org_army_num, before[k - 1]) << k;
  }
  EXPECT_EQ(pair_value(enemy_at(1).army_num_a, enemy_at(1).army_num_b), 100);
  EXPECT_EQ(scratch_at(r().game_array4, 1), 203);
  EXPECT_EQ(scratch_at(r().game_array4, 2), 100);
  EXPECT_EQ(r().phase_num_2, 4370);
  // The bars move to their targets, then the duel follows (also with no round left).
  EXPECT_FALSE(duel_notice());
  g.rt.run_frames(60);
  EXPECT_TRUE(duel_notice());
  EXPECT_EQ(pair_value(r().morale_a, r().morale_b), 57);
}

// Talent 10 takes 4 rounds per holder, so four holders bring 15 down to -1. The opening must still
// run to its end: having no rounds left is not judged before the surprise attack and the duel are
// over.
TEST_F(opening, WithNoRoundLeftASurpriseAttackStillReachesTheDuel) {
  battle({{10, 400}, {10, 400}, {10, 400}, {10, 400}}, {{0, 100}});
  r().random.give_fractions({platform::random_source::given_roll(1), 0.1, 0.35});
  r().battle_start();
  // The banner, three full places, and the fourth place's notice without its pause. The next 500
  // ms are that pause, after which the surprise notice must be up.
  g.rt.advance(2000 + 3 * 3500 + 3000);  // four places take 16 rounds
  EXPECT_EQ(r().turn_num_max, -1);
  g.rt.advance(500);
  ASSERT_EQ(r().message_text5->text(), "Enemy  Surprise Attack  activated!");
  g.touch("btn_ok_mc3");
  g.rt.run_frames(60);
  EXPECT_TRUE(duel_notice());
}

// The sums of fighting and luck decide. The enemy has 40 + 3 = 43, so the player's 35 + 8 = 43 is
// a draw, 34 loses by one and 36 wins by one. The loser's army drops 5 morale, as does an army
// without a pioneer facing one that has it; with none on either side nothing changes.
TEST_F(opening, TheDuelNoticesAndResultsReadAsTheEnglishFileHasThem) {
  const double pioneer = deployment_rules::post::pioneer;
  struct row {
    bool enemy, player;
    double player_fighting;
    const char* notice;
    const char* result;
    double player_morale, enemy_morale;
  } rows[] = {
      {true, true, 35,
       "<Pioneer Duel>   Enemy  Grim  FIG  (40)  +  Luck  (3)  VS  Devil King  FIG  (35)  +  Luck  (8)  ", "Draw",
       100, 100},
      {true, true, 34,
       "<Pioneer Duel>   Enemy  Grim  FIG  (40)  +  Luck  (3)  VS  Devil King  FIG  (34)  +  Luck  (8)  ",
       "Devil King  Defeat,   Morale -5", 95, 100},
      {true, true, 36,
       "<Pioneer Duel>   Enemy  Grim  FIG  (40)  +  Luck  (3)  VS  Devil King  FIG  (36)  +  Luck  (8)  ",
       "Enemy  Grim  Defeat,   Morale -5", 100, 95},
      {true, false, 35, "<Pioneer Duel>   Enemy  Grim  FIG  (40)  +  Luck  (3)  VS  No pioneer",
       "Devil Army  Morale -5", 95, 100},
      {false, true, 35, "<Pioneer Duel>   No pioneer  VS  Devil King  FIG  (35)  +  Luck  (8)  ",
       "Enemy Army  Morale -5", 100, 95},
      {false, false, 35, "<Pioneer Duel>   No pioneer", "No pioneer", 100, 100},
  };
  for (const row& c : rows) {
    game_fixture f;
    phase_test::ready(f);
    cur = &f;
    // The first member, with post 1 and fighting 10, is a decoy: the pioneer stands at place 2 and
    // must be found by post, not by place.
    battle({{0, 100, 1, 10}, {0, 100, c.player ? pioneer : 0, c.player_fighting, "Devil King"}},
           {{0, 100, c.enemy ? pioneer : 0, 40, "Grim"}});
    const auto sounds_before = f.be.sounds.size();
    give_opening_rolls(r(), 100);
    r().battle_start_talent_act_end();
    EXPECT_EQ(r().phase_num_2, 4371);
    EXPECT_EQ(r().message_text5->text(), c.notice);
    // Here 1 stands for the enemy and 2 for the player, the reverse of the army numbering. The
    // same holds for game_array10 and game_array11, which keep the record number of each side's
    // pioneer, or 0.
    EXPECT_EQ(r().lock_num_1, c.enemy ? 1 : 0);
    EXPECT_EQ(r().lock_num_2, c.player ? 1 : 0);
    EXPECT_EQ(scratch_at(r().game_array10, 0), c.enemy ? r().no_battle_army_2[1] : 0);
    EXPECT_EQ(scratch_at(r().game_array11, 0), c.player ? r().no_battle_army_1[2] : 0);
    r().battle_start_3();
    EXPECT_EQ(r().message_text5->text(), c.result) << c.notice;
    EXPECT_EQ(pair_value(r().morale_new_a, r().morale_new_b), c.player_morale) << c.notice;
    EXPECT_EQ(pair_value(r().morale_enemy_new_a, r().morale_enemy_new_b), c.enemy_morale) << c.notice;
    EXPECT_EQ(plays("singled_mp3"), c.enemy && c.player ? 1 : 0) << c.notice;
    // The whole log is compared too, so a duel plays its one sound and a missing pioneer leaves it
    // silent.
    EXPECT_EQ(f.be.sounds.size() - sounds_before, c.enemy && c.player ? 1u : 0u) << c.notice;
    cur = &main_game;
  }
}

// The first OK turns the duel notice into the result without a sound; the second closes the box,
// sounds once and moves battle_stop to 3. The code stays at 4371, so the marker alone tells that
// the opening is over.
TEST_F(opening, TheResultsOkHandsOverToTheRoundsWithTheOneOkSound) {
  battle({{}}, {{}});
  give_opening_rolls(r(), 100);
  r().battle_start_talent_act_end();
  g.touch("btn_ok_mc3");  // the duel notice
  EXPECT_EQ(r().message_text5->text(), "No pioneer");
  EXPECT_EQ(plays("ok_mp3"), 0);
  g.touch("btn_ok_mc3");  // the result
  EXPECT_EQ(plays("ok_mp3"), 1);
  EXPECT_FALSE(shown(r().message_box_mc2));
  EXPECT_FALSE(shown(r().btn_ok_mc3));
  EXPECT_EQ(r().phase_num_2, 4371);
  EXPECT_EQ(r().battle_stop, 3);  // the rounds' hub
}

TEST_F(opening, TheEnemysPictureLiesOnItsBoardUnderItsLabelsWithItsRatesAndBothSidesTroops) {
  battle({{}, {}}, {{}, {}, {}});
  game_root& s = r();
  // The blocks are written afresh so that the two sides' rates differ. With equal values, a label
  // reading the wrong side's block would go unnoticed.
  s.game_array1.assign(19, unset_entry);
  const double enemy[] = {3, 0, 0, 60, 60, 140, 140, 100}, player[] = {2, 0, 1, 140, 60, 130, 70, 100};
  for (std::size_t i = 0; i < 8; ++i) {
    s.game_array1[1 + i] = enemy[i];
    s.game_array1[11 + i] = player[i];
  }
  // The screen as the formation choice builds it, army 2's side hidden.
  s.phase_four_battle_5_1();
  s.phase_four_battle_5_2();
  s.phase_four_battle_6();
  s.battle_data_me_set();
  s.battle_data_enemy_set();
  s.battle_data_me_show();
  s.show_last_data();

  // A higher child index is drawn on top. The picture must come directly after its board and
  // before the first label, or it would cover the text.
  const int board = s.sp_a3->child_index(s.game_array2[4].get());
  EXPECT_EQ(s.sp_a3->child_index(s.game_array2[24].get()), board + 1);
  EXPECT_LT(s.sp_a3->child_index(s.game_array2[24].get()), s.sp_a3->child_index(s.game_array3[12].get()));
  EXPECT_EQ(s.game_array2[24]->x(), s.game_array2[4]->x());
  EXPECT_EQ(s.game_array2[24]->y(), s.game_array2[4]->y());
  // Army 2's rates on its rows, at the size of army 1's, the front rate
  // toward the screen's middle as on army 1's board.
  const char* rates[] = {"60%", "60%", "140%", "140%"};
  for (std::size_t i = 0; i < 4; ++i) {
    const text_ptr& t = s.game_array3[34 + i];
    const text_ptr& mirror = s.game_array3[38 + i];
    EXPECT_EQ(t->parent(), s.sp_a3.get()) << i;
    EXPECT_EQ(t->text(), rates[i]) << i;
    EXPECT_EQ(t->format().size, mirror->format().size) << i;
    EXPECT_EQ(t->y(), s.game_array3[i < 2 ? 12 : 13]->y()) << i;  // the ATK or DEF label's row
    EXPECT_EQ(t->y(), mirror->y()) << i;
  }
  // The boards mirror each other, so the order of front and back is reversed between them. Adding
  // 4 to an index of army 2 gives the same rate of army 1.
  for (std::size_t front : {34, 36}) {
    EXPECT_GT(s.game_array3[front]->x(), s.game_array3[front + 1]->x()) << front;          // army 2: F right of B
    EXPECT_LT(s.game_array3[front + 4]->x(), s.game_array3[front + 5]->x()) << front + 4;  // army 1: F left of B
  }
  // Each side's troops outside ambush on its own board: 300 and 200.
  EXPECT_EQ(s.game_array3[42]->text(), "300");
  EXPECT_EQ(s.game_array3[43]->text(), "200");
  for (std::size_t i : {42, 43}) {
    const text_ptr& t = s.game_array3[i];
    const clip_ptr& b = s.game_array2[i == 42 ? 4 : 5];
    EXPECT_EQ(t->parent(), s.sp_a3.get()) << i;
    EXPECT_EQ(t->format().size, 24) << i;
    EXPECT_GE(t->x(), b->x()) << i;
    EXPECT_LE(t->x() + t->width(), b->x() + b->width()) << i;
    EXPECT_GE(t->y(), b->y()) << i;
    EXPECT_LE(t->y() + t->height(), b->y() + b->height()) << i;
  }
  // No two texts on the boards overlap.
  std::vector<std::size_t> on_boards = {12, 13, 14, 15, 16, 17, 22, 23, 24, 25, 26, 27};
  for (std::size_t i = 34; i <= 43; ++i) on_boards.push_back(i);
  // Compares each pair once. Two boxes are apart when one ends before the other begins on either
  // axis; touching edges count as apart.
  for (std::size_t a = 0; a < on_boards.size(); ++a)
    for (std::size_t b = a + 1; b < on_boards.size(); ++b) {
      const text_ptr& p = s.game_array3[on_boards[a]];
      const text_ptr& q = s.game_array3[on_boards[b]];
      const bool apart = p->x() + p->width() <= q->x() || q->x() + q->width() <= p->x() ||
                         p->y() + p->height() <= q->y() || q->y() + q->height() <= p->y();
      EXPECT_TRUE(apart) << on_boards[a] << " and " << on_boards[b];
    }
}

// Three talents change three kinds of number: 6 raises 15 to 17, 5 raises the player's four rates
// from 100% to 125%, and 8 raises the morale limit from 100 to 120. The enemy list is empty, so
// the walk must also cope with a side that has nobody.
TEST_F(opening, ATalentsEffectIsWrittenInItsSlots) {
  battle({{6}, {5}, {8}}, {});
  game_root& s = r();
  // The slots as the build makes them: each number keeps its slot's format.
  for (std::size_t i : {9, 11, 38, 39, 40, 41}) {
    s.game_array3[i] = platform::text_field::create("slot");
    s.game_array3[i]->set_format(i == 11 ? s.textfo24_whi : s.textfo20_bla);
  }
  pair_set(s.battle_equ_tech_a, s.battle_equ_tech_b, 15, 0);
  s.battle_start();
  s.rt.advance(2000);
  EXPECT_EQ(s.game_array3[9]->text(), "17");
  s.rt.advance(3500);
  for (std::size_t i = 38; i <= 41; ++i) EXPECT_EQ(s.game_array3[i]->text(), "125%") << i;
  s.rt.advance(3500);
  EXPECT_EQ(s.game_array3[11]->text(), "120");
  EXPECT_EQ(s.game_array3[11]->format(), s.textfo24_whi);
  for (std::size_t i = 38; i <= 41; ++i) EXPECT_EQ(s.game_array3[i]->format(), s.textfo20_bla) << i;
}
