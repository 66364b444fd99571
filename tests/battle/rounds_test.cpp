// A battle's rounds on screen from a hub saved in a fixture: the hub, the
// Battle click and the round's talents on the virtual clock, the duels, the
// reports, the morale bars and their hand-over, and the round end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/battle_test_support.hpp"
#include "flow/phase_test_support.hpp"

namespace {

using platform::event_kind;

double whole_fraction(int k, int n) { return (k - 0.5) / n; }

struct battle_rounds : ::testing::Test {
  test_support::game_fixture g;
  game_root& r() { return *g.root; }
  void open(const std::string& fixture = "battle_attack_hub.json") { battle_test::resume_hub(g, fixture); }
  varden_monster& rec(int no) { return r().employees[static_cast<std::size_t>(no)]; }
  double morale(int army) const {
    return army == 1 ? g.root->morale_a - g.root->morale_b : g.root->morale_enemy_a - g.root->morale_enemy_b;
  }
  double target(int army) const {
    return army == 1 ? g.root->morale_new_a - g.root->morale_new_b
                     : g.root->morale_enemy_new_a - g.root->morale_enemy_new_b;
  }
  bool armed() const {
    return g.root->btn_battle_cover_mc1->bound(event_kind::tap, "battle_go_on") &&
           g.root->btn_battle_cover_mc0->bound(event_kind::tap, "battle_retreat");
  }
  std::string box() const { return g.root->battle_box_shown() ? g.root->message_text5->text() : ""; }
  bool called(const std::string& name) const {
    const auto& c = g.root->placeholder_calls;
    return std::find(c.begin(), c.end(), name) != c.end();
  }
  // Whether the judge was asked (it plays the outcome sound each time).
  bool judged() const { return judged_in(g); }
  static bool judged_in(const test_support::game_fixture& f) {
    return std::any_of(f.be.sounds.begin(), f.be.sounds.end(),
                       [](const auto& e) { return e.asset == "battle_outcome_wav"; });
  }
  phase_test::json saved() const { return phase_test::on_disk(g); }
  // A side with nobody who finds or acts: no talent, no finder.
  void quiet(std::initializer_list<int> records) {
    for (int no : records) {
      rec(no).talent_1 = 0;
      rec(no).find_rate = 0;
    }
  }
};

TEST_F(battle_rounds, the_hub_sets_marker_3_saves_and_arms_battle_and_retreat) {
  open();
  EXPECT_EQ(r().battle_stop, 3);
  EXPECT_TRUE(armed());
  EXPECT_EQ(saved()["battle_stop"], 3);
  EXPECT_TRUE(r().sp_a3->contains_child(r().btn_battle_mc1.get()));
  EXPECT_EQ(r().message_text7->text(), r().text_battle);
  EXPECT_EQ(r().message_text3->text(), r().text_battle_retreat);
  // Retreat asks first.
  g.touch("btn_battle_cover_mc0");
  EXPECT_TRUE(r().battle_box_shown());
  EXPECT_EQ(r().message_text5->text(), r().text_ok_not);
}

TEST_F(battle_rounds, a_quiet_round_end_shows_nothing_counts_down_saves_and_arms_the_hub_at_once) {
  open("battle_defence_hub.json");
  r().phase_num_2 = 43722;
  r().disarm_round_hub();
  r().battle_go_on_end();
  EXPECT_FALSE(r().battle_box_shown());
  EXPECT_EQ(r().turn_num_now, 14);
  EXPECT_EQ(r().turn_num_now_text->text(), "14");
  EXPECT_EQ(saved()["turn_num_now"], 14);
  EXPECT_TRUE(armed());
}

TEST_F(battle_rounds, both_formations_break_army_1s_notice_first_and_keep_their_ambush_rates) {
  open("battle_defence_hub.json");
  r().phase_num_2 = 43722;
  rec(2).battle_post = 6;
  rec(6).battle_post = 6;
  r().battle_go_on_end();
  // Both are decided before the first notice.
  EXPECT_EQ(scratch_at(r().game_array1, 11), 0);
  EXPECT_EQ(scratch_at(r().game_array1, 1), 0);
  EXPECT_EQ(box(), r().text_format_broken);
  g.touch("btn_ok_mc3");
  EXPECT_EQ(box(), r().text_enemy + "  " + r().text_format_broken);
  g.touch("btn_ok_mc3");
  EXPECT_FALSE(r().battle_box_shown());
  for (std::size_t i : {4, 5, 6, 7, 14, 15, 16, 17}) EXPECT_EQ(scratch_at(r().game_array1, i), 60) << i;
  EXPECT_EQ(std::get<std::string>(r().game_array1[12]), r().format_none);
  EXPECT_EQ(scratch_at(r().game_array1, 18), 100);
  EXPECT_EQ(scratch_at(r().game_array1, 8), 100);
  EXPECT_EQ(r().turn_num_now, 14);
  // Broken once: the next round end shows no notice.
  r().battle_go_on_end();
  EXPECT_FALSE(r().battle_box_shown());
}

TEST_F(battle_rounds, ambushers_spring_at_the_round_end_their_countdown_stands_at_1) {
  struct row {
    const char* fixture;
    int record;
    int round_ends_to_spring;
  } rows[] = {{"battle_defence_hub.json", 4, 4}, {"battle_attack_hub.json", 4, 1}};
  for (const auto& w : rows) {
    test_support::game_fixture f;
    battle_test::resume_hub(f, w.fixture);
    game_root& root = *f.root;
    root.phase_num_2 = 43722;
    for (int end = 1; end <= w.round_ends_to_spring; ++end) {
      root.battle_go_on_end();
      if (root.battle_box_shown() && root.message_text5->text() != root.text_ambush_happen + "  " + root.text_morale + " ++") {
        f.touch("btn_ok_mc3");  // the defence's own formation notices do not come here
      }
      EXPECT_EQ(root.ambush_yn, end == w.round_ends_to_spring ? 1 : 0) << w.fixture << " end " << end;
    }
    EXPECT_EQ(root.employees[static_cast<std::size_t>(w.record)].ambush_turn, 0);
    EXPECT_EQ(root.message_text5->text(), root.text_ambush_happen + "  " + root.text_morale + " ++");
  }
}

TEST_F(battle_rounds, two_ambushers_springing_together_give_one_notice_and_one_raise_stopped_at_the_maximum) {
  open("battle_defence_hub.json");
  r().phase_num_2 = 43722;
  rec(3).battle_post = 4;  // a second ambusher of army 1, both at 1
  rec(3).ambush_turn = 1;
  r().no_battle_army_1 = {unset_entry, 1, 2, 4, 3};
  r().no_battle_army_1_num = 4;
  rec(4).ambush_turn = 1;
  r().morale_new_b = 4;  // target 96
  r().morale_b = 4;
  r().random.give_fractions({whole_fraction(4, 5)});  // a raise of 5 + 4
  r().disarm_round_hub();  // as the Battle click left it
  r().battle_go_on_end_3();
  EXPECT_EQ(box(), r().text_ambush_happen + "  " + r().text_morale + " ++");
  g.touch("btn_ok_mc3");
  EXPECT_FALSE(r().battle_box_shown());
  EXPECT_EQ(target(1), 100);  // 96 + 9 stops at 100
  EXPECT_EQ(r().random.given_left(), 0u);
  // The bars rise, the recover sound every frame, then the save and the hub.
  EXPECT_FALSE(armed());
  g.rt.run_frames(4);
  EXPECT_EQ(morale(1), 100);
  EXPECT_TRUE(armed());
  EXPECT_EQ(saved()["morale_a"].get<double>() - saved()["morale_b"].get<double>(), 100);
  EXPECT_EQ(saved()["ambush_yn"], 1);
}

TEST_F(battle_rounds, morale_change_bounds_targets_once_then_moves_a_point_a_frame) {
  open();
  r().phase_num_2 = 4371;
  r().max_morale = 110;
  r().morale_new_b = -20;         // 120 of 110
  r().morale_enemy_new_b = 105;   // -5
  r().morale_enemy_b = 95;        // shown 5
  r().morale_change();
  EXPECT_EQ(target(1), 110);
  EXPECT_EQ(target(2), 0);
  g.rt.run_frames(4);
  EXPECT_EQ(morale(1), 104);
  EXPECT_EQ(morale(2), 1);
  g.rt.run_frames(6);
  EXPECT_EQ(morale(1), 110);
  EXPECT_EQ(morale(2), 0);
  EXPECT_FALSE(r().bound(event_kind::frame, "move_bar"));
}

TEST_F(battle_rounds, the_hand_over_rows) {
  struct row {
    const char* what;
    double code;
    double rounds_left;
    int boss_enemy_post;
    int frames_to_hand_over;  // a fall of 7 points on army 2
    const char* next;         // the placeholder called, or "round end", or "" for none
  } rows[] = {
      {"opening after the surprise attack", 4370, 15, 1, 7, "pionier_battle"},
      {"after the pioneer duel: only ends", 4371, 15, 1, 7, ""},
      {"talents: only ends", 43721, 15, 1, 7, ""},
      {"after the mass combat: the round end", 43722, 15, 1, 7, "round end"},
      {"an enemy commander out: the judge", 43722, 15, 6, 7, "judge"},
      {"no round left: the judge on the first frame", 43722, 0, 1, 1, "judge"},
      {"wall stage, no round left", 4373, 0, 1, 1, "judge"},
  };
  for (const auto& w : rows) {
    test_support::game_fixture f;
    battle_test::resume_hub(f, "battle_defence_hub.json");
    game_root& root = *f.root;
    root.disarm_round_hub();
    root.phase_num_2 = w.code;
    root.turn_num_now = w.rounds_left;
    root.employees[5].battle_post = w.boss_enemy_post;
    root.morale_enemy_new_b = 7;
    root.morale_change();
    f.rt.run_frames(w.frames_to_hand_over - 1);
    EXPECT_TRUE(root.placeholder_calls.empty()) << w.what;
    EXPECT_FALSE(judged_in(f)) << w.what;
    EXPECT_EQ(root.turn_num_now, w.rounds_left) << w.what;
    f.rt.run_frames(1);
    EXPECT_FALSE(root.bound(event_kind::frame, "move_bar")) << w.what;
    const std::string next = w.next;
    if (next == "round end") {
      EXPECT_EQ(root.turn_num_now, w.rounds_left - 1) << w.what;
      EXPECT_TRUE(root.placeholder_calls.empty()) << w.what;
    } else if (next.empty()) {
      EXPECT_TRUE(root.placeholder_calls.empty()) << w.what;
      EXPECT_EQ(root.turn_num_now, w.rounds_left) << w.what;
    } else if (next == "judge") {
      EXPECT_TRUE(judged_in(f)) << w.what;
    } else if (next == "pionier_battle") {
      EXPECT_EQ(root.phase_num_2, 4371) << w.what;  // the pioneer duel has begun
      EXPECT_TRUE(root.battle_box_shown()) << w.what;
    } else {
      EXPECT_EQ(root.placeholder_calls, std::vector<std::string>{next}) << w.what;
    }
    if (next != "judge") EXPECT_FALSE(judged_in(f)) << w.what;
  }
}

TEST_F(battle_rounds, a_wall_round_that_leaves_the_wall_standing_arms_the_next_wall_round) {
  open("battle_defence_hub.json");
  r().phase_num_2 = 4373;
  r().po_wall_a[1] = 40;
  r().po_wall_b[1] = 0;
  r().morale_new_b = 3;
  r().morale_change();
  g.rt.run_frames(3);
  EXPECT_TRUE(r().btn_battle_cover_mc1->bound(event_kind::tap, "wall_atk_2"));
  r().po_wall_b[1] = 40;  // the wall at 0: the judge once the bars rest
  r().morale_new_b = 6;
  r().morale_change();
  g.rt.run_frames(3);
  EXPECT_TRUE(judged());
}

TEST_F(battle_rounds, battle_two_frames_after_the_pioneer_duels_ok_ends_the_round_once_after_the_mass_combats_bars) {
  open("battle_defence_hub.json");
  quiet({1, 2, 4, 5, 6, 7});
  // The pioneer duel's OK: its bars start under 4371 and the hub stands.
  r().phase_num_2 = 4371;
  r().morale_enemy_new_b = 5;
  r().morale_change();
  g.rt.run_frames(2);
  g.touch("btn_battle_cover_mc1");
  // No talent acts and nobody finds: the mass combat ran within the click.
  EXPECT_EQ(r().phase_num_2, 43722);
  EXPECT_FALSE(r().battle_box_shown());
  g.rt.run_frames(60);
  EXPECT_EQ(r().turn_num_now, 14);
  EXPECT_FALSE(judged());
  EXPECT_TRUE(armed());
  EXPECT_EQ(saved()["turn_num_now"], 14);
}

TEST_F(battle_rounds, start_talents_that_leave_no_round_still_fight_the_first_round_in_full_then_judge) {
  open("battle_defence_hub.json");
  quiet({1, 2, 4, 5, 6, 7});
  r().turn_num_now = 0;
  r().turn_num_max = 0;
  g.touch("btn_battle_cover_mc1");
  g.rt.run_frames(1);
  EXPECT_TRUE(judged());
  EXPECT_EQ(r().turn_num_now, 0);
}

TEST_F(battle_rounds, a_talent_holds_the_screen_3_5_s_and_a_round_without_one_goes_on_at_once) {
  open();
  g.touch("btn_battle_cover_mc1");
  EXPECT_EQ(r().phase_num_2, 43721);
  EXPECT_FALSE(armed());
  EXPECT_EQ(r().talent_act_text->text(), rec(1).namee + "  " + r().talent_list[14].namee + "  " + r().text_act);
  EXPECT_EQ(r().talent_act_text_2->text(), r().talent_list[14].dsc);
  EXPECT_DOUBLE_EQ(r().talent_act_text_box->x(), 405);
  EXPECT_DOUBLE_EQ(r().talent_act_text_box->y(), 75);
  EXPECT_TRUE(r().sp_a5->contains_child(r().talent_act_text.get()));
  EXPECT_EQ(rec(1).find_rate, 115);  // talent 14: the whole side finds 15 more
  EXPECT_EQ(rec(4).find_rate, 0);  // -15 in the fixture
  EXPECT_EQ(rec(1).talent_yn, 1);
  g.rt.advance(3000);
  EXPECT_FALSE(r().sp_a5->contains_child(r().talent_act_text.get()));
  EXPECT_FALSE(r().battle_box_shown());
  g.rt.advance(499);
  EXPECT_FALSE(r().battle_box_shown());
  g.rt.advance(1);
  EXPECT_EQ(r().phase_num_2, 43722);
  EXPECT_TRUE(r().battle_box_shown());  // the enemy's challenge

  test_support::game_fixture f;
  battle_test::resume_hub(f, "battle_attack_hub.json");
  f.root->employees[1].talent_1 = 0;
  f.touch("btn_battle_cover_mc1");
  EXPECT_EQ(f.root->phase_num_2, 43722);
  EXPECT_TRUE(f.root->battle_box_shown());
}

TEST_F(battle_rounds, a_game_closed_during_a_talent_comes_back_to_the_hub_with_nothing_of_that_round) {
  open();
  g.touch("btn_battle_cover_mc1");
  g.rt.advance(1000);
  EXPECT_EQ(rec(1).find_rate, 115);
  EXPECT_EQ(saved()["phase_num_2"], 43721);  // saved at the click, before any roll
  test_support::game_fixture again;
  std::filesystem::copy_file(phase_test::store_path(g), phase_test::store_path(again));
  battle_test::resume_saved(again);
  EXPECT_EQ(again.root->employees[1].find_rate, 100);
  EXPECT_EQ(again.root->employees[1].talent_yn, 0);
  EXPECT_EQ(again.root->turn_num_now, 15);
}

TEST_F(battle_rounds, the_duels_enemy_first_then_the_players_which_cancel_declines) {
  open();
  rec(1).talent_1 = 0;
  g.touch("btn_battle_cover_mc1");
  // The enemy's stage: Ghoul Captain spots one of army 1.
  const std::string notice = box();
  EXPECT_NE(notice.find(r().text_was_found), std::string::npos);
  g.touch("btn_ok_mc3");
  EXPECT_EQ(box().rfind(r().text_enemy + " Ghoul Captain (" + r().text_fight_power + " 40)  VS  ", 0), 0u) << box();
  EXPECT_FALSE(r().sp_a5->contains_child(r().btn_cancel_mc0.get()));  // no declining the enemy
  g.touch("btn_ok_mc3");
  const std::string result = box();
  EXPECT_TRUE(result.find(r().text_victory) != std::string::npos || result.find(r().text_lose) != std::string::npos)
      << result;
  g.touch("btn_ok_mc3");
  // The player's stage: Devil King has spotted an enemy; decline.
  EXPECT_EQ(box().rfind(r().text_enemy + " ", 0), 0u) << box();
  g.touch("btn_ok_mc3");
  EXPECT_EQ(box().rfind("Devil King (" + r().text_fight_power, 0), 0u) << box();
  const double before_1 = target(1), before_2 = target(2);
  g.touch("btn_cancel_mc0");
  // The mass combat followed: Ghoul Aide, with 1 troop, is out and reported.
  EXPECT_EQ(box(), r().text_enemy + "  Ghoul Aide  " + r().text_escape_battlefield);
  EXPECT_EQ(rec(6).battle_post, 6);
  EXPECT_LT(target(1), before_1);  // the mass combat's losses only
  EXPECT_LT(target(2), before_2);
  g.touch("btn_ok_mc3");
  EXPECT_FALSE(r().battle_box_shown());
  EXPECT_TRUE(r().bound(event_kind::frame, "move_bar"));
}

TEST_F(battle_rounds, the_reports_come_army_2s_first_each_side_in_list_order_one_ok_each) {
  open("battle_defence_hub.json");
  r().phase_num_2 = 43722;
  for (int no : {2, 4, 6, 7}) rec(no).army_num_b = rec(no).army_num_a;
  r().stat_renew();
  std::vector<std::string> seen;
  while (r().battle_box_shown()) {
    seen.push_back(box());
    g.touch("btn_ok_mc3");
  }
  const std::string e = r().text_enemy + "  ", out = "  " + r().text_escape_battlefield;
  EXPECT_EQ(seen, (std::vector<std::string>{e + "Bone Aide" + out, e + "Bone Stalker" + out, "Black Varden" + out,
                                            "Shade Lurker" + out}));
  for (int no : {2, 4, 6, 7}) EXPECT_EQ(rec(no).battle_post, 6);
  // In a pursuit nobody is put out and nothing is reported.
  rec(1).army_num_b = rec(1).army_num_a;
  r().phase_num_2 = 439;
  r().stat_renew();
  EXPECT_FALSE(r().battle_box_shown());
  EXPECT_EQ(rec(1).battle_post, 1);
  EXPECT_EQ(scratch_at(r().game_array4, 1), 0);
}

TEST_F(battle_rounds, the_display_counting_leaves_out_ambushers_not_yet_sprung) {
  open("battle_defence_hub.json");
  rec(3).battle_post = 4;
  rec(3).ambush_turn = 0;  // sprung, 400 troops
  r().no_battle_army_1 = {unset_entry, 1, 2, 4, 3};
  r().no_battle_army_1_num = 4;
  r().army_num_count();
  EXPECT_EQ(scratch_at(r().game_array4, 4), 2);    // army 1 outside ambush
  EXPECT_EQ(scratch_at(r().game_array4, 8), 800);
  EXPECT_EQ(scratch_at(r().game_array4, 6), 1);    // the sprung one only
  EXPECT_EQ(scratch_at(r().game_array4, 10), 400);
  EXPECT_EQ(scratch_at(r().game_array4, 5), 0);    // army 2's ambusher still hides
  EXPECT_EQ(scratch_at(r().game_array4, 7), 1400);
}

TEST_F(battle_rounds, the_table_pagers_play_the_cancel_sound_and_set_the_page) {
  open();
  r().bind_battle_page_arrows();
  r().next_page_act_2();
  EXPECT_EQ(r().page_num, 2);
  r().pre_page_enemy_act_2();
  EXPECT_EQ(r().page_num_enemy, 1);
  r().next_page_enemy_act_2();
  EXPECT_EQ(r().page_num_enemy, 2);
  r().pre_page_act_2();
  EXPECT_EQ(r().page_num, 1);
}

}  // namespace
