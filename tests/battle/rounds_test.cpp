// A battle's rounds on screen from a hub saved in a fixture: the hub, the
// Battle click and the round's talents on the virtual clock, the duels, the
// reports, the morale bars and their hand-over, and the round end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/battle_test_support.hpp"
#include "flow/phase_test_support.hpp"
#include "text/number_text.hpp"

namespace {

using platform::event_kind;

// Gives the middle of the k-th of n equal parts of 0 to 1, so a draw scaled by n and rounded up
// lands on k: for k = 4 and n = 5 it is 0.7, and 0.7 x 5 = 3.5 rounds up to 4. The half step keeps
// the product away from a whole number, where floating-point error could tip it to a neighbour.
double whole_fraction(int k, int n) { return (k - 0.5) / n; }

// Holds one game for a test. The helpers ending in _in are static and take a fixture, because
// several tests build a second game, or a new one for each table row, and must not read the state
// of g by mistake.
struct battle_rounds : ::testing::Test {
  test_support::game_fixture g;
  game_root& r() { return *g.root; }
  void open(const std::string& fixture = "battle_attack_hub.json") { battle_test::resume_hub(g, fixture); }
  // A staff number is used directly as the index into employees, with no offset; the same numbers
  // stand in the army lists.
  varden_monster& rec(int no) { return r().employees[static_cast<std::size_t>(no)]; }
  // The morale now shown, kept as a pair whose value is a minus b. Tests therefore lower morale by
  // raising the b half: a at 100 with b at 10 reads 90.
  double morale(int army) const {
    return army == 1 ? g.root->morale_a - g.root->morale_b : g.root->morale_enemy_a - g.root->morale_enemy_b;
  }
  // The morale the bars are heading for. Talents, duels and ambushes change this pair; the shown
  // pair follows one point a frame once the bars run, so the two differ while an animation is
  // pending or under way.
  double target(int army) const {
    return army == 1 ? g.root->morale_new_a - g.root->morale_new_b
                     : g.root->morale_enemy_new_a - g.root->morale_enemy_new_b;
  }
  // Both buttons must carry their handlers; a hub with just one of them bound counts as not armed.
  bool armed() const {
    return g.root->btn_battle_cover_mc1->bound(event_kind::tap, "battle_go_on") &&
           g.root->btn_battle_cover_mc0->bound(event_kind::tap, "battle_retreat");
  }
  // Empty when no box stands, so a text still held by message_text5 does not count as shown. It
  // reads message_text5 alone and cannot tell what a box that writes to message_text6 says.
  std::string box() const { return g.root->battle_box_shown() ? g.root->message_text5->text() : ""; }
  // Whether the judge was asked (it plays the outcome sound each time).
  bool judged() const { return judged_in(g); }
  // Looks through every sound recorded so far, so the answer stays true once the judge has been
  // asked. A test that clears be.sounds also clears this.
  static bool judged_in(const test_support::game_fixture& f) {
    return std::any_of(f.be.sounds.begin(), f.be.sounds.end(),
                       [](const auto& e) { return e.asset == "battle_outcome_wav"; });
  }
  // Reads the store file, not memory: a check through it fails if the game changed its state
  // without saving it.
  phase_test::json saved() const { return phase_test::on_disk(g); }
  // A side with nobody who finds or acts: no talent, no finder.
  void quiet(std::initializer_list<int> records) { quiet_in(g, records); }
  // Silences just the records named, so a test must list each fighter of both sides who could act
  // or find. A rate given back after this call stands.
  static void quiet_in(test_support::game_fixture& f, std::initializer_list<int> records) {
    for (int no : records) {
      f.root->employees[static_cast<std::size_t>(no)].talent_1 = 0;
      f.root->employees[static_cast<std::size_t>(no)].find_rate = 0;
    }
  }
  static bool armed_in(const test_support::game_fixture& f) {
    return f.root->btn_battle_cover_mc1->bound(event_kind::tap, "battle_go_on") &&
           f.root->btn_battle_cover_mc0->bound(event_kind::tap, "battle_retreat");
  }
  // Plays a round on from where it stands until the hub is armed again or
  // the judge has been asked: the talents' places on the clock, every box's
  // OK (a duel of the player's is fought, never declined), the bars' frames.
  static void play_round_out(test_support::game_fixture& f) {
    // The hub must already be disarmed by a Battle click, or the loop ends before it starts. A box
    // is answered before any frame is run, since the round waits on its OK. The guard turns a
    // round that never ends into a failed check instead of a hang, but it gives up silently, so
    // callers check armed or judged themselves.
    for (int guard = 0; guard < 3000 && !armed_in(f) && !judged_in(f); ++guard) {
      if (f.root->battle_box_shown()) f.touch("btn_ok_mc3");
      else f.rt.run_frames(1);
    }
  }
  // The pioneer duel's OK: its bars start under 4371, and two frames later,
  // the hub standing, Battle is clicked.
  void battle_after_the_pioneer_duels_ok() {
    // Code 4371 makes the bars simply end when they come to rest. With army 2's target five points
    // lower and two frames run, three points are still to go when Battle is clicked, so the old
    // animation overlaps the new round.
    r().phase_num_2 = 4371;
    r().morale_enemy_new_b = 5;
    r().morale_change();
    g.rt.run_frames(2);
    g.touch("btn_battle_cover_mc1");
  }
  // Counts the whole tree below sp_a3, nested nodes included, so a row, cover or plate left behind
  // by a redraw shows up as a higher number.
  std::size_t node_count() const {
    std::size_t n = 0;
    platform::walk(g.root->sp_a3, [&](platform::display_object&) { ++n; });
    return n;
  }
  // The asset of each recorded sound event in order, whatever its operation. Tests clear be.sounds
  // just before the step they want to hear alone.
  std::vector<std::string> sounds() const {
    std::vector<std::string> out;
    for (const auto& e : g.be.sounds) out.push_back(e.asset);
    return out;
  }
};

// The attack hub's description with army 1 brought to `one` staff and army 2
// to `two`: the added ones (records 7 up, army 1's first) fight in the line
// with 200 troops, find nothing and have no talent.
save_test::json larger_sides(int one, int two) {
  // Works on the JSON before the game is loaded. The sizes asked for must be no smaller than the
  // fixture's own sides, because the loop below adds staff and never removes any.
  auto fx = save_test::fixture("battle_attack_hub.json");
  auto& set = fx["set"];
  // One count runs on over both armies. With 3 against 10 army 1 is already full and army 2's new
  // ones are 7 to 14; with 10 against 10 army 1 gets 7 to 13 and army 2 gets 14 to 21. Tests rely
  // on these numbers to name the tenth member of a side.
  int no = 7;
  for (int army : {1, 2}) {
    auto& list = set[army == 1 ? "no_battle_army_1" : "no_battle_army_2"];
    const int wanted = army == 1 ? one : two;
    // Entry 0 of an army list is a placeholder, hence the 1 taken off its size.
    while (static_cast<int>(list.size()) - 1 < wanted) {
      fx["staff"].push_back({{"who", army}, {"po", army == 1 ? 0 : 1},
                             {"namee", (army == 1 ? "Imp " : "Ghoul ") + std::to_string(no)},
                             {"army_num_a", 200}, {"org_army_num", 200}, {"abi_1", 10}, {"abi_2", 10},
                             {"org_abi_1", 10}, {"org_abi_2", 10}, {"atk", 10}, {"def", 10}, {"find_rate", 0},
                             {"org_find_rate", 0}, {"hide_rate", 0}, {"org_hide_rate", 0}, {"talent_1", 0}});
      list.push_back(no++);
    }
    // The number of members is stored apart from the list and must agree with it.
    set[army == 1 ? "no_battle_army_1_num" : "no_battle_army_2_num"] = wanted;
  }
  return fx;
}

TEST_F(battle_rounds, the_hub_sets_marker_3_saves_and_arms_battle_and_retreat) {
  open();
  EXPECT_EQ(r().battle_stop, 3);
  EXPECT_TRUE(armed());
  // The marker is checked on disk as well as in memory, because a closed game resumes from the
  // saved one.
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
  // Resuming has already armed the hub. Taking the handlers off first means the check at the end
  // can pass only if the round end itself puts them back.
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
  // Post 6 means out of the field. Losing one member on each side is enough here to break both
  // formations at the same round end.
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
  // The break does not touch entries 4 to 7 and 14 to 17, which still hold 60, while entries 8 and
  // 18 stand at 100 and the formation's name at 12 becomes the one for no formation.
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
  // Each row plays in a game of its own, so no countdown or notice carries over. A countdown of 4
  // goes 4, 3, 2, 1 over three round ends and springs at the fourth; one already at 1 springs at
  // the first.
  for (const auto& w : rows) {
    test_support::game_fixture f;
    battle_test::resume_hub(f, w.fixture);
    game_root& root = *f.root;
    root.phase_num_2 = 43722;
    for (int end = 1; end <= w.round_ends_to_spring; ++end) {
      root.battle_go_on_end();
      // Any other notice is confirmed so that the next round end can run. The ambush notice is
      // left standing, because its text is read after the loop and an OK would move on to what
      // follows it.
      if (root.battle_box_shown() && root.message_text5->text() != root.text_ambush_happen + "  " + root.text_morale + " ++") {
        f.touch("btn_ok_mc3");  // the defence's own formation notices do not come here
      }
      // Checked at every round end, not just the last, so an ambush that springs too early fails
      // as well.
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
  // The list and its count are extended together, with the placeholder kept at 0. Record 3 stands
  // last, after the fixture's own ambusher.
  r().no_battle_army_1 = {unset_entry, 1, 2, 4, 3};
  r().no_battle_army_1_num = 4;
  rec(4).ambush_turn = 1;
  r().morale_new_b = 4;  // target 96
  r().morale_b = 4;
  // A raise is 5 plus a whole number from 1 to 5. The fraction 0.7 gives 4, so the target would be
  // 96 + 9 = 105 and has to be cut to the maximum of 100.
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
  // Four frames carry the shown morale from 96 to 100. The hub was still disarmed before them:
  // Battle must not be clickable while the bars run.
  g.rt.run_frames(4);
  EXPECT_EQ(morale(1), 100);
  EXPECT_TRUE(armed());
  EXPECT_EQ(saved()["morale_a"].get<double>() - saved()["morale_b"].get<double>(), 100);
  EXPECT_EQ(saved()["ambush_yn"], 1);
}

TEST_F(battle_rounds, ambushes_of_both_sides_at_one_round_end_army_1s_notice_and_raise_first_then_one_animation) {
  open("battle_defence_hub.json");
  r().phase_num_2 = 43722;
  rec(4).ambush_turn = 1;
  rec(7).ambush_turn = 1;
  r().morale_new_b = r().morale_b = 10;              // both at 90
  r().morale_enemy_new_b = r().morale_enemy_b = 10;
  // The fractions are 0.1 and 0.9, which give the extra 1 and 5. They are used in the order given,
  // so targets of 96 and 100 also prove that army 1's raise is drawn first.
  r().random.give_fractions({whole_fraction(1, 5), whole_fraction(5, 5)});
  r().disarm_round_hub();
  r().battle_go_on_end_3();
  EXPECT_EQ(box(), r().text_ambush_happen + "  " + r().text_morale + " ++");
  EXPECT_EQ(r().random.given_left(), 2u);  // no raise before the OK
  g.touch("btn_ok_mc3");
  EXPECT_EQ(target(1), 96);  // 90 + 5 + 1
  // Cell 44 is filled with army 1's OK and cell 45 with army 2's. An ambusher that never springs
  // leaves its cell empty.
  EXPECT_EQ(r().game_array3[44]->text(), "300");
  EXPECT_EQ(box(), r().text_enemy + "  " + r().text_ambush_happen + "  " + r().text_enemy + "  " + r().text_morale +
                       " ++");
  // The bars must not start between the two notices: both targets are settled first, and then a
  // single animation moves both sides.
  EXPECT_FALSE(r().bound(event_kind::frame, "move_bar_2"));
  g.touch("btn_ok_mc3");
  EXPECT_EQ(target(2), 100);  // 90 + 5 + 5
  EXPECT_EQ(r().game_array3[45]->text(), "400");
  EXPECT_EQ(r().game_array3[47]->text(), "100 %");
  EXPECT_TRUE(r().bound(event_kind::frame, "move_bar_2"));
  EXPECT_FALSE(armed());
  EXPECT_EQ(saved()["ambush_enemy_yn"], 0);  // the save waits for the bars
  // Ten frames cover the longer rise, 90 to 100. Army 1 needs six for 90 to 96 and then rests
  // while army 2 goes on; the save and the hub come when both have arrived.
  g.rt.run_frames(10);
  EXPECT_EQ(morale(1), 96);
  EXPECT_EQ(morale(2), 100);
  EXPECT_TRUE(armed());
  EXPECT_EQ(saved()["ambush_enemy_yn"], 1);
  EXPECT_EQ(saved()["ambush_yn"], 1);
}

TEST_F(battle_rounds, an_ambusher_out_before_its_countdown_reaches_1_never_springs) {
  open("battle_defence_hub.json");
  r().phase_num_2 = 43722;
  rec(4).battle_post = 6;
  for (int end = 1; end <= 6; ++end) {
    r().battle_go_on_end_3();
    EXPECT_NE(box(), r().text_ambush_happen + "  " + r().text_morale + " ++") << end;
    if (r().battle_box_shown()) g.touch("btn_ok_mc3");  // army 2's own notice
    // A raise is at most 5 + 5 = 10 points, so 15 frames let any animation finish before the next
    // round end is called.
    g.rt.run_frames(15);
  }
  EXPECT_EQ(r().ambush_yn, 0);
  // The countdown is frozen, not just ignored: after six round ends it still holds the 4 it began
  // with.
  EXPECT_EQ(rec(4).ambush_turn, 4);
  EXPECT_EQ(r().game_array3[44]->text(), "");
  EXPECT_EQ(r().ambush_enemy_yn, 1);  // army 2's sprang at the fourth
}

// The targets are brought into 0 to the maximum before the first frame, so the frame step never
// has to stop a bar that runs past its end.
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
  // Each side moves on its own: after four frames army 1 is at 104 and army 2 at 1. Army 2 arrives
  // at 0 on the fifth and rests there, while army 1 needs all ten to reach 110.
  g.rt.run_frames(4);
  EXPECT_EQ(morale(1), 104);
  EXPECT_EQ(morale(2), 1);
  g.rt.run_frames(6);
  EXPECT_EQ(morale(1), 110);
  EXPECT_EQ(morale(2), 0);
  EXPECT_FALSE(r().bound(event_kind::frame, "move_bar"));
}

// What follows when the bars rest depends on the phase code. Under 4371 and 43721 nothing follows,
// even with a side at 0. Under 43722 a commander out, a side at 0 or no round left leads to the
// judge, otherwise to the round end. Under 4373 the wall decides: one side at 0 does not stop the
// wall rounds, but a fallen wall, both sides at 0 or no round left does.
TEST_F(battle_rounds, the_hand_over_rows) {
  struct row {
    const char* what;
    double code;
    double rounds_left;
    int boss_enemy_post;
    double start_1, start_2;  // the shown morale before; army 2's falls by 7 points, army 1's rests
    double wall;              // the battle city's wall
    // Seven points at one a frame take seven frames. With no round left the hand-over comes on the
    // first frame, although six points are still to go.
    int frames_to_hand_over;
    const char* next;         // "pionier_battle", "round end", "wall round", "judge", or "" for none
  } rows[] = {
      {"opening after the surprise attack", 4370, 15, 1, 100, 100, 40, 7, "pionier_battle"},
      {"after the pioneer duel: only ends", 4371, 15, 1, 100, 100, 40, 7, ""},
      {"talents: only ends", 43721, 15, 1, 100, 100, 40, 7, ""},
      {"talents: only ends, a side brought to 0 too", 43721, 15, 1, 100, 7, 40, 7, ""},
      {"after the mass combat: the round end", 43722, 15, 1, 100, 100, 40, 7, "round end"},
      {"an enemy commander out: the judge", 43722, 15, 6, 100, 100, 40, 7, "judge"},
      {"army 2's morale at 0: the judge", 43722, 15, 1, 100, 7, 40, 7, "judge"},
      {"no round left: the judge on the first frame", 43722, 0, 1, 100, 100, 40, 1, "judge"},
      {"wall stage, the wall stands: the next wall round", 4373, 15, 1, 100, 100, 40, 7, "wall round"},
      {"wall stage, one side at 0, the wall stands", 4373, 15, 1, 100, 7, 40, 7, "wall round"},
      {"wall stage, the wall down: the judge", 4373, 15, 1, 100, 100, 0, 7, "judge"},
      {"wall stage, both sides at 0: the judge", 4373, 15, 1, 0, 7, 40, 7, "judge"},
      {"wall stage, no round left", 4373, 0, 1, 100, 100, 40, 1, "judge"},
  };
  for (const auto& w : rows) {
    test_support::game_fixture f;
    battle_test::resume_hub(f, "battle_defence_hub.json");
    game_root& root = *f.root;
    root.disarm_round_hub();
    root.phase_num_2 = w.code;
    root.turn_num_now = w.rounds_left;
    root.employees[5].battle_post = w.boss_enemy_post;
    // Army 1's shown value and target are set equal, so its bar rests from the start and army 2's
    // alone decides the frame of the hand-over.
    root.morale_b = root.morale_new_b = 100 - w.start_1;
    root.morale_enemy_b = 100 - w.start_2;
    // The target lies 7 below the start. From 100 that is b going from 0 to 7; from 7 it is b
    // going from 93 to 100, which brings the side exactly to 0.
    root.morale_enemy_new_b = 100 - (w.start_2 - 7);
    root.po_wall_a[1] = w.wall;
    root.po_wall_b[1] = 0;
    root.morale_change();
    // Stops one frame short and checks that nothing has been handed over yet; the single frame
    // after it must then do it. For the rows with 1 this runs no frame at all.
    f.rt.run_frames(w.frames_to_hand_over - 1);
    EXPECT_FALSE(judged_in(f)) << w.what;
    EXPECT_EQ(root.turn_num_now, w.rounds_left) << w.what;
    EXPECT_FALSE(root.btn_battle_cover_mc1->bound(event_kind::tap, "wall_atk_2")) << w.what;
    f.rt.run_frames(1);
    EXPECT_FALSE(root.bound(event_kind::frame, "move_bar")) << w.what;
    const std::string next = w.next;
    if (next == "round end") {
      EXPECT_EQ(root.turn_num_now, w.rounds_left - 1) << w.what;
    } else if (next.empty()) {
      EXPECT_EQ(root.turn_num_now, w.rounds_left) << w.what;
    } else if (next == "judge") {
      EXPECT_TRUE(judged_in(f)) << w.what;
    } else if (next == "wall round") {
      EXPECT_TRUE(root.btn_battle_cover_mc1->bound(event_kind::tap, "wall_atk_2")) << w.what;
    } else if (next == "pionier_battle") {
      EXPECT_EQ(root.phase_num_2, 4371) << w.what;  // the pioneer duel has begun
      EXPECT_TRUE(root.battle_box_shown()) << w.what;
    } else {
      // Catches a word in the table that no branch knows, which would otherwise leave that row
      // unchecked.
      ADD_FAILURE() << "no check for " << next;
    }
    // Each outcome excludes the others, so a row also fails if a second continuation is started
    // next to the expected one.
    if (next != "judge") EXPECT_FALSE(judged_in(f)) << w.what;
    if (next != "wall round") EXPECT_FALSE(root.btn_battle_cover_mc1->bound(event_kind::tap, "wall_atk_2")) << w.what;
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
  // The wall is a pair like morale: 40 minus 40 is 0. The second target is again three points
  // away, from 3 to 6, so the same three frames bring the bars to rest, now with the wall down.
  r().po_wall_b[1] = 40;  // the wall at 0: the judge once the bars rest
  r().morale_new_b = 6;
  r().morale_change();
  g.rt.run_frames(3);
  EXPECT_TRUE(judged());
}

// Two animations overlap here. The pioneer duel's bars still have three points to go when the
// click moves the phase on to 43722, and the mass combat then sets new targets. If both animations
// ended the round, the count would fall to 13 instead of 14.
TEST_F(battle_rounds, battle_two_frames_after_the_pioneer_duels_ok_ends_the_round_once_after_the_mass_combats_bars) {
  open("battle_defence_hub.json");
  quiet({1, 2, 4, 5, 6, 7});
  battle_after_the_pioneer_duels_ok();
  // No talent acts and nobody finds: the mass combat ran within the click.
  EXPECT_EQ(r().phase_num_2, 43722);
  EXPECT_FALSE(r().battle_box_shown());
  g.rt.run_frames(60);
  EXPECT_EQ(r().turn_num_now, 14);
  EXPECT_FALSE(judged());
  EXPECT_TRUE(armed());
  EXPECT_EQ(saved()["turn_num_now"], 14);
}

TEST_F(battle_rounds, the_pioneer_duels_bars_coming_to_rest_under_a_duel_box_end_nothing) {
  open();
  // Without record 1's talent the click passes the talent stage at once, and the enemy's notice
  // stands within the same click.
  rec(1).talent_1 = 0;
  battle_after_the_pioneer_duels_ok();
  const std::string notice = box();
  ASSERT_NE(notice.find(r().text_was_found), std::string::npos) << notice;
  g.rt.run_frames(10);  // the bars rest on the third of these
  // The bars have come to rest and let go of their frame handler while a duel still waits for its
  // OK. Coming to rest under 43722 would normally end the round, so the count staying at 15 shows
  // that the open box holds that back.
  EXPECT_FALSE(r().bound(event_kind::frame, "move_bar"));
  EXPECT_EQ(box(), notice);
  EXPECT_EQ(r().turn_num_now, 15);
  EXPECT_FALSE(judged());
  play_round_out(g);
  EXPECT_TRUE(armed());
  EXPECT_EQ(r().turn_num_now, 14);  // one round end, once the round was fought
  EXPECT_FALSE(judged());
}

TEST_F(battle_rounds, start_talents_that_leave_no_round_still_fight_the_first_round_in_full_then_judge) {
  open("battle_defence_hub.json");
  quiet({1, 2, 4, 5, 6, 7});
  // Both halves of the count are at 0, so no round is left before the first click. The round is
  // fought all the same, and the judge is asked on the first frame of the bars. The count stays at
  // 0 and does not go below it.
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
  // The fixture gives record 1 a rate of 100, so 115 is one application. Record 4 goes from -15 to
  // 0: the bonus is added to the raw rate, not to one first brought up to 0.
  EXPECT_EQ(rec(1).find_rate, 115);  // talent 14: the whole side finds 15 more
  EXPECT_EQ(rec(4).find_rate, 0);  // -15 in the fixture
  EXPECT_EQ(rec(1).talent_yn, 1);
  // The text leaves after 3000 ms and the round goes on at 3500. Stepping 499 and then 1 pins the
  // second moment to the millisecond.
  g.rt.advance(3000);
  EXPECT_FALSE(r().sp_a5->contains_child(r().talent_act_text.get()));
  EXPECT_FALSE(r().battle_box_shown());
  g.rt.advance(499);
  EXPECT_FALSE(r().battle_box_shown());
  g.rt.advance(1);
  EXPECT_EQ(r().phase_num_2, 43722);
  EXPECT_TRUE(r().battle_box_shown());  // the enemy's challenge

  // A second game without the talent shows the contrast: the same click reaches 43722 and the
  // challenge with no time passing on the clock.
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
  // Copying the store file stands in for closing the game and opening it again. Had the save been
  // made after the roll, the resumed game would come back with 115 and could add the 15 a second
  // time.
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
  // Only the start of the text is compared, since the opponent's name after VS depends on who was
  // spotted.
  EXPECT_EQ(box().rfind(r().text_enemy + " Ghoul Captain (" + r().text_fight_power + " 40)  VS  ", 0), 0u) << box();
  EXPECT_FALSE(r().sp_a5->contains_child(r().btn_cancel_mc0.get()));  // no declining the enemy
  g.touch("btn_ok_mc3");
  const std::string result = box();
  // The rolls are not scripted here, so either result is accepted; the test is about the order of
  // the boxes.
  EXPECT_TRUE(result.find(r().text_victory) != std::string::npos || result.find(r().text_lose) != std::string::npos)
      << result;
  g.touch("btn_ok_mc3");
  // The player's stage: Devil King has spotted an enemy; decline.
  EXPECT_EQ(box().rfind(r().text_enemy + " ", 0), 0u) << box();
  g.touch("btn_ok_mc3");
  EXPECT_EQ(box().rfind("Devil King (" + r().text_fight_power, 0), 0u) << box();
  // Taken after the enemy's duel, so whatever that duel did to morale is already in these values
  // and the later fall comes from the mass combat.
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

TEST_F(battle_rounds, a_declined_duel_harms_nobody_the_same_duel_fought_kills_and_injures) {
  struct row {
    const char* what;
    const char* button;
    int harmed;
  } rows[] = {{"declined", "btn_cancel_mc0", 0}, {"fought", "btn_ok_mc3", 1}};
  for (const auto& w : rows) {
    SCOPED_TRACE(w.what);
    test_support::game_fixture f;
    battle_test::resume_hub(f, "battle_attack_hub.json");
    game_root& root = *f.root;
    // Silences both commanders first, then gives record 1 its find rate back. That leaves a single
    // finder, so the first notice is the player's and no enemy duel comes before it.
    quiet_in(f, {1, 5});
    root.employees[1].find_rate = 100;  // the Devil King alone finds, and wins whatever the roll
    root.employees[1].kill_rate = 100;
    root.employees[1].injured_rate = 100;
    for (std::size_t no : {5u, 6u}) root.employees[no].atk = root.employees[no].def = 0;
    f.touch("btn_battle_cover_mc1");  // the player's notice
    f.touch("btn_ok_mc3");            // the match-up
    ASSERT_TRUE(root.sp_a5->contains_child(root.btn_cancel_mc0.get()));
    f.touch(w.button);
    int dead = 0, injured = 0;
    for (std::size_t no : {5u, 6u}) {
      // Each comparison adds 0 or 1. Summing over both enemies makes the check hold whichever of
      // the two was found.
      dead += root.employees[no].dead_yn == 1;
      injured += root.employees[no].injured_yn == 1;
    }
    EXPECT_EQ(dead, w.harmed);
    EXPECT_EQ(injured, w.harmed);
  }
}

TEST_F(battle_rounds, the_reports_come_army_2s_first_each_side_in_list_order_one_ok_each) {
  open("battle_defence_hub.json");
  r().phase_num_2 = 43722;
  // Setting b equal to a leaves 0 troops. That is what puts a member out of the field at the
  // status renewal.
  for (int no : {2, 4, 6, 7}) rec(no).army_num_b = rec(no).army_num_a;
  r().stat_renew();
  std::vector<std::string> seen;
  // Each OK either brings up the next report or closes the box, so the loop collects every report
  // in its order and ends after the last.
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
  // The totals are still counted in a pursuit. Army 1's three members have all been emptied by
  // now, which gives 0.
  EXPECT_EQ(scratch_at(r().game_array4, 1), 0);
}

TEST_F(battle_rounds, the_display_counting_leaves_out_ambushers_not_yet_sprung) {
  open("battle_defence_hub.json");
  rec(3).battle_post = 4;
  rec(3).ambush_turn = 0;  // sprung, 400 troops
  r().no_battle_army_1 = {unset_entry, 1, 2, 4, 3};
  r().no_battle_army_1_num = 4;
  // Post 4 alone does not hide a member; a countdown still running does. Record 3 at 0 is counted
  // with its 400 troops, while record 4, with its countdown not yet run out, is left out of both
  // groups.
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
  // Going back at the start of the table gives page 1, not 0.
  EXPECT_EQ(r().page_num_enemy, 1);
  r().next_page_enemy_act_2();
  EXPECT_EQ(r().page_num_enemy, 2);
  r().pre_page_act_2();
  EXPECT_EQ(r().page_num, 1);
}


TEST_F(battle_rounds, a_page_turn_leaves_one_pages_rows_and_covers_and_the_old_covers_open_nothing) {
  // Ten on each side is the smallest size with a second page, as a page holds nine rows.
  battle_test::resume_described(g, larger_sides(10, 10));
  struct side {
    int army;
    const char* next;
    const char* previous;
    const char* cells;  // the name the table's cells begin with
    double cover_x;
  } sides[] = {{2, "next_page_enemy_mc0", "pre_page_enemy_mc0", "battle_enemy[", 320},
               {1, "next_page_mc0", "pre_page_mc0", "battle_me[", 720}};
  auto cells_on_board = [&](const std::string& prefix) {
    return std::count_if(r().sp_a3->children().begin(), r().sp_a3->children().end(),
                         [&](const auto& c) { return c->name().rfind(prefix, 0) == 0; });
  };
  // Both tables use the same cover asset, so the x position tells them apart: 320 for army 2 and
  // 720 for army 1. The cast is needed because not every child of the board is a clip.
  auto covers_on_board = [&](double x) {
    return std::count_if(r().sp_a3->children().begin(), r().sp_a3->children().end(), [&](const auto& c) {
      auto clip = std::dynamic_pointer_cast<platform::clip>(c);
      return clip && clip->asset() == "cover_80_talent" && clip->x() == x;
    });
  };
  // The full tree with page 1 of both tables is the yardstick: a page turned and turned back has
  // to return to exactly this number.
  const std::size_t whole = node_count();
  for (const auto& s : sides) {
    SCOPED_TRACE(s.army);
    auto& rows = s.army == 1 ? r().game_array8 : r().game_array7_enemy;
    const auto& covers = s.army == 1 ? r().battle_talent_cover_arr : r().battle_talent_cover_arr_enemy;
    // Kept as a reference so that the checks after each touch read the page as it then is.
    const double& page = s.army == 1 ? r().page_num : r().page_num_enemy;
    const auto& other_cells = s.army == 1 ? "battle_enemy[" : "battle_me[";
    ASSERT_EQ(rows.size(), 11u);
    EXPECT_EQ(cells_on_board(s.cells), 50);  // the header and nine rows
    EXPECT_EQ(covers_on_board(s.cover_x), 9);
    // Copies the shared pointers, which keeps the old covers alive after the page is turned. They
    // can then be tested for having lost both parent and handler.
    const std::vector<clip_ptr> old(covers.begin(), covers.end());
    g.be.sounds.clear();
    g.touch(s.next);
    EXPECT_EQ(sounds(), std::vector<std::string>{"cancel_mp3"});
    EXPECT_EQ(page, 2);
    EXPECT_EQ(cells_on_board(s.cells), 10);  // the header and the tenth
    EXPECT_EQ(rows[10][1]->parent(), r().sp_a3.get());
    EXPECT_EQ(rows[10][1]->y(), 182);
    EXPECT_EQ(rows[0][1]->parent(), r().sp_a3.get());
    EXPECT_EQ(covers_on_board(s.cover_x), 1);
    EXPECT_EQ(cells_on_board(other_cells), 50);  // the other table stays
    for (const auto& c : old)
      if (c) {
        EXPECT_EQ(c->parent(), nullptr);
        EXPECT_FALSE(c->bound(event_kind::tap, "get_message_num"));
      }
    EXPECT_EQ(node_count(), whole - 8 * 7);  // eight rows: five cells, a cover and the plate under them
    g.touch(s.previous);
    EXPECT_EQ(page, 1);
    for (std::size_t k = 1; k <= 9; ++k) EXPECT_EQ(rows[k][1]->parent(), r().sp_a3.get()) << k;
    EXPECT_EQ(rows[10][1]->parent(), nullptr);
    EXPECT_EQ(node_count(), whole);
    // Back and forth, and the page already shown drawn again: the tree never grows.
    for (const char* arrow : {s.next, s.next, s.previous, s.previous, s.next, s.previous}) {
      g.touch(arrow);
      EXPECT_LE(node_count(), whole) << arrow;
    }
    EXPECT_EQ(node_count(), whole);
    EXPECT_EQ(covers_on_board(s.cover_x), 9);
  }
  // A page taken off leaves nothing of its table on the board and no cover
  // of it that opens anything; the other table stays.
  const std::vector<clip_ptr> shown_covers = r().battle_talent_cover_arr_enemy;
  r().take_table_page_off(2);
  EXPECT_EQ(cells_on_board("battle_enemy["), 0);
  EXPECT_EQ(covers_on_board(320), 0);
  for (const auto& c : shown_covers)
    if (c) EXPECT_FALSE(c->bound(event_kind::tap, "get_message_num"));
  EXPECT_EQ(cells_on_board("battle_me["), 50);
  EXPECT_EQ(node_count(), whole - 50 - 9 - 9);  // ten rows of five cells, nine covers, nine plates
  // The talent cover of a shown row still opens its talent's description.
  g.touch("next_page_enemy_mc0");
  r().employees[21].talent_1 = 45;
  // Page 2 is already shown. Touching the arrow again redraws it, and the new cover takes its name
  // and its description from the talent record 21 has now.
  g.touch("next_page_enemy_mc0");
  g.touch("t045");
  ASSERT_TRUE(r().hint_text);
  EXPECT_EQ(r().hint_text->text(), r().talent_list[45].dsc);
}

TEST_F(battle_rounds, the_masks_move_by_their_width_over_the_maximum_a_point) {
  struct row {
    const char* what;
    double saved_1, saved_2;    // shown morale in the save (the targets with them)
    double target_1, target_2;  // then moved to
    double shift_1, shift_2;    // each mask from its bar, in widths
  } rows[] = {
      {"both fall from 100 to 50 of 100", 100, 100, 50, 50, -0.5, 0.5},
      {"reloaded at 50 of 100", 50, 50, 50, 50, -0.5, 0.5},
      {"reloaded at 50, both rise to 100", 50, 50, 100, 100, 0, 0},
      {"army 1 falls to 0, army 2 rises from 50", 100, 50, 0, 100, -1, 0},
  };
  for (const auto& w : rows) {
    SCOPED_TRACE(w.what);
    auto fx = save_test::fixture("battle_attack_hub.json");
    fx["set"]["morale_a"] = fx["set"]["morale_new_a"] = w.saved_1;
    fx["set"]["morale_enemy_a"] = fx["set"]["morale_enemy_new_a"] = w.saved_2;
    test_support::game_fixture f;
    battle_test::resume_described(f, fx);
    game_root& root = *f.root;
    root.phase_num_2 = 4371;
    // Sets the b half so that a minus b is exactly the wanted target, whatever a the save held.
    root.morale_new_b = root.morale_new_a - w.target_1;
    root.morale_enemy_new_b = root.morale_enemy_new_a - w.target_2;
    root.morale_change();
    // The longest move in the table is 100 points, so 101 frames bring every row to rest.
    f.rt.run_frames(101);
    const auto& c = root.game_array2;
    const double length = c[21]->width();
    ASSERT_GT(length, 0);
    EXPECT_EQ(c[20]->width(), length);
    // The masks move in opposite directions as morale falls: army 1's to the left, army 2's to the
    // right. At 50 of 100 that is half a width each. The rows that start at 50 fail if a resumed
    // game puts its masks at the full position.
    EXPECT_NEAR(c[21]->x() - c[18]->x(), w.shift_1 * length, 1e-9);
    EXPECT_NEAR(c[20]->x() - c[17]->x(), w.shift_2 * length, 1e-9);
    EXPECT_EQ(root.game_array3[11]->text(), number_text(w.target_1));
    EXPECT_EQ(root.game_array3[10]->text(), number_text(w.target_2));
  }
}

// The count runs from 15 down to 0 and a round is fought at each value, 0 included, which makes 16
// clicks. The judge is asked after the one at 0, and the count does not go below it.
TEST_F(battle_rounds, a_battle_of_15_rounds_takes_16_battle_clicks_the_last_at_0_ending_in_the_judge) {
  auto fx = save_test::fixture("battle_defence_hub.json");
  // Morale to spare and commanders who outlast every round: only the rounds decide.
  for (const char* key : {"morale_a", "morale_new_a", "morale_enemy_a", "morale_enemy_new_a", "max_morale",
                          "max_morale_enemy"})
    fx["set"][key] = 1000;
  fx["leaders"][0]["army_num_a"] = fx["leaders"][0]["org_army_num"] = 100000;
  fx["staff"][1]["army_num_a"] = fx["staff"][1]["org_army_num"] = 100000;
  battle_test::resume_described(g, fx);
  quiet({1, 2, 4, 5, 6, 7});
  std::vector<std::string> rounds_shown;
  int clicks = 0;
  // The limit of 20 clicks ends a battle that is never judged; the click count then fails the
  // test.
  while (!judged() && clicks < 20) {
    ASSERT_TRUE(armed()) << "after " << clicks << " clicks";
    rounds_shown.push_back(r().turn_num_now_text->text());
    g.touch("btn_battle_cover_mc1");
    ++clicks;
    play_round_out(g);
  }
  EXPECT_EQ(clicks, 16);
  std::vector<std::string> expected;
  for (int left = 15; left >= 0; --left) expected.push_back(std::to_string(left));
  EXPECT_EQ(rounds_shown, expected);
  EXPECT_EQ(r().turn_num_now, 0);
  EXPECT_EQ(saved()["turn_num_now"], 0);
  EXPECT_NE(rec(1).battle_post, 6);
  EXPECT_NE(rec(5).battle_post, 6);
}

TEST_F(battle_rounds, round_talents_by_round_the_own_morale_again_and_again_from_round_4_the_others_once) {
  struct step {
    int round;
    int roll;
    bool acts;
  };
  struct row {
    const char* what;
    int talent;
    // Captureless lambdas serve as plain function pointers, so each row can name its own value.
    // The morale ones read the target, because that is what a talent changes at once; the shown
    // value follows later.
    double (*measure)(const game_root&);
    double by;
    std::vector<step> steps;
  } rows[] = {
      {"own morale, variant 1 (talent 4: + 20, chance 20)", 4,
       [](const game_root& g) { return g.morale_new_a - g.morale_new_b; }, 20,
       {{1, 1, false}, {4, 1, true}, {5, 21, false}, {6, 20, true}}},
      {"the other army's morale, variant 4 (talent 3: - 8, chance 20)", 3,
       [](const game_root& g) { return g.morale_enemy_new_a - g.morale_enemy_new_b; }, -8,
       {{1, 1, true}, {2, 1, false}, {4, 1, false}}},
      {"find for the whole army (talent 14: + 15, chance 100)", 14,
       [](const game_root& g) { return g.employees[2].find_rate; }, 15, {{1, 100, true}, {2, 1, false}}},
  };
  for (const auto& w : rows) {
    auto fx = save_test::fixture("battle_attack_hub.json");
    // Starting at 60 leaves room for two raises of 20 to show in full; nearer the maximum the
    // target would be cut and the difference would be wrong.
    fx["set"]["morale_a"] = fx["set"]["morale_new_a"] = 60;
    test_support::game_fixture f;
    battle_test::resume_described(f, fx);
    game_root& root = *f.root;
    quiet_in(f, {1, 2, 4, 5, 6});
    root.employees[1].talent_1 = w.talent;
    for (const auto& st : w.steps) {
      SCOPED_TRACE(std::string(w.what) + ", round " + std::to_string(st.round));
      ASSERT_TRUE(armed_in(f));
      ASSERT_FALSE(judged_in(f));
      // Turns a round number into rounds left: round 1 is the maximum itself, and round 4 of 15 is
      // 12 left. It is set before the click, because the click rolls the talents.
      root.turn_num_now = root.turn_num_max - (st.round - 1);
      root.random.give_rolls({st.roll});
      const double before = w.measure(root);
      f.touch("btn_battle_cover_mc1");
      const bool shown = root.sp_a5->contains_child(root.talent_act_text.get());
      EXPECT_EQ(shown, st.acts);
      if (shown) {
        EXPECT_EQ(w.measure(root) - before, w.by);
        EXPECT_EQ(root.talent_act_text->text(),
                  "Devil King  " + root.talent_list[static_cast<std::size_t>(w.talent)].namee + "  " + root.text_act);
      }
      // Fights the rest of the round so that the hub is armed for the next step in the same game;
      // marks for talents that act once carry over that way.
      play_round_out(f);
    }
  }
}

TEST_F(battle_rounds, with_3_against_10_the_places_past_3_show_army_2s_talents_alone_in_its_half) {
  battle_test::resume_described(g, larger_sides(3, 10));
  quiet({1, 2, 4, 5, 6});
  rec(14).talent_1 = 14;  // army 2's tenth: find, chance 100
  g.touch("btn_battle_cover_mc1");
  // Places without a talent that acts take no time, so the click runs straight through to place
  // 10. Army 1 has just three members, and its places past the third are passed over.
  EXPECT_EQ(r().talent_slot, 10);
  EXPECT_EQ(sounds(), (std::vector<std::string>{"battle_go_on_mp3", "happen_mp3"}));
  EXPECT_FALSE(r().sp_a5->contains_child(r().talent_act_text.get()));
  EXPECT_FALSE(r().sp_a5->contains_child(r().talent_act_text_box.get()));
  ASSERT_TRUE(r().sp_a5->contains_child(r().talent_act_text_enemy.get()));
  EXPECT_EQ(r().talent_act_text_enemy->text(), "Ghoul 14  " + r().talent_list[14].namee + "  " + r().text_act);
  EXPECT_DOUBLE_EQ(r().talent_act_text_box_enemy->x(), 5);
  // 17 in from the box's sides, clear of its corner studs.
  EXPECT_DOUBLE_EQ(r().talent_act_text_enemy->x(), 5 + 17);
  EXPECT_DOUBLE_EQ(r().talent_act_text_enemy_2->x(), 5 + 17);
  EXPECT_DOUBLE_EQ(r().talent_act_text_enemy_2->x() + r().talent_act_text_enemy_2->width(),
                   5 + r().talent_act_text_box_enemy_2->width() - 17);
  EXPECT_EQ(rec(5).find_rate, 15);
}

TEST_F(battle_rounds, a_command_talent_rewrites_the_command_cell_of_every_row_and_no_other_cell) {
  battle_test::resume_described(g, larger_sides(10, 10));
  quiet({1, 2, 4, 5, 6});
  rec(1).talent_1 = 1;     // command + 20 for the whole army, chance 20
  rec(13).battle_post = 6;  // the tenth, on page 2, out of the field
  rec(2).injured_yn = 1;
  // Deliberately leaves the table out of date: if the talent rewrote whole rows, row 4, which is
  // record 7, would show the new troops and fail the check below.
  rec(7).army_num_b = 50;   // troops changed since the table was written
  const auto& t = r().game_array8;
  const std::string troops_cell = t[4][4]->text();
  std::vector<std::string> enemy_cells;
  for (const auto& row : r().game_array7_enemy)
    for (std::size_t c = 1; c <= 5; ++c) enemy_cells.push_back(row[c]->text());
  std::vector<double> command;
  // Taken before the click, by way of the army list, since row k of the table belongs to the k-th
  // member and not to record k.
  for (std::size_t k = 1; k <= 10; ++k) command.push_back(r().employees[static_cast<std::size_t>(r().no_battle_army_1[k])].abi_1);
  r().random.give_rolls({1});
  g.touch("btn_battle_cover_mc1");
  ASSERT_TRUE(r().sp_a5->contains_child(r().talent_act_text.get()));
  for (std::size_t k = 1; k <= 10; ++k) {
    EXPECT_EQ(t[k][2]->text(), number_text(command[k - 1] + 20)) << k;
    EXPECT_EQ(t[k][2]->effective_alignment(), platform::align::center) << k;
  }
  // The colour follows the member's state: black for a fit one, red for the injured record 2. A
  // rewrite that changed just the digits would miss this.
  EXPECT_EQ(t[1][2]->format().color, 0x000000u);
  EXPECT_EQ(t[2][2]->format().color, 0xFF0000u);
  // The troops wait for the round's renewal; army 2's table is not touched.
  EXPECT_EQ(t[4][4]->text(), troops_cell);
  std::vector<std::string> enemy_after;
  for (const auto& row : r().game_array7_enemy)
    for (std::size_t c = 1; c <= 5; ++c) enemy_after.push_back(row[c]->text());
  EXPECT_EQ(enemy_after, enemy_cells);
  // With nothing changed a rewrite touches nothing on the screen.
  const auto drawn = platform::display_generation();
  r().rewrite_command_column(1);
  r().rewrite_command_column(2);
  EXPECT_EQ(platform::display_generation(), drawn);
  // The tenth, out of the field, shows its new command in grey on page 2.
  g.touch("next_page_mc0");
  // Row 10 was off the board when the talent acted, yet its cell was rewritten too. Turning the
  // page has to bring up the new value and the grey of a member out of the field.
  EXPECT_EQ(t[10][2]->text(), number_text(command[9] + 20));
  EXPECT_EQ(t[10][2]->format().color, 0x999999u);
}

TEST_F(battle_rounds, the_enemys_fight_starts_with_the_duel_sound_the_players_with_none) {
  open();
  rec(1).talent_1 = 0;
  g.touch("btn_battle_cover_mc1");  // the enemy's notice
  g.touch("btn_ok_mc3");            // its match-up
  g.be.sounds.clear();
  g.touch("btn_ok_mc3");  // the fight
  // Read after the fight, when the box holds the result: a text reporting a death goes with
  // dead_mp3, any other with singled_mp3. The rolls are free, so the expected sound is worked out
  // from the box and not fixed in advance.
  auto result_sound = [&] { return box().find(r().text_dead) != std::string::npos ? "dead_mp3" : "singled_mp3"; };
  EXPECT_EQ(sounds(), (std::vector<std::string>{"singled_mp3", result_sound()})) << box();
  g.touch("btn_ok_mc3");  // the player's notice
  g.touch("btn_ok_mc3");  // its match-up, with CANCEL
  g.be.sounds.clear();
  g.touch("btn_ok_mc3");  // the fight
  // The player's fight gives the result's sound alone, while the enemy's above has one more
  // singled_mp3 before it.
  EXPECT_EQ(sounds(), std::vector<std::string>{result_sound()}) << box();
}

}  // namespace
