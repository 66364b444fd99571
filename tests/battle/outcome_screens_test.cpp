// The judge's boxes and the pursuit on screen: the outcome sound on every
// call, the pagers unbound in the round stage, the outcome and commander
// boxes and where their OK leads; the pursuit's three rounds a second apart
// and its report.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/outcome_rules.hpp"
#include "battle/outcome_test_support.hpp"

namespace {

using outcome_test::city;
using platform::event_kind;

struct outcome_screen : outcome_test::battle_screen {
  bool shown(const std::shared_ptr<platform::display_object>& node) { return on_layer(*r().sp_a5, node); }
  void bind_pagers() {
    for (auto [clip, key] : {std::pair{r().next_page_mc0, "next_page_act_2"}, std::pair{r().pre_page_mc0, "pre_page_act_2"},
                             std::pair{r().next_page_enemy_mc0, "next_page_enemy_act_2"},
                             std::pair{r().pre_page_enemy_mc0, "pre_page_enemy_act_2"}})
      clip->bind(event_kind::tap, key, [](const platform::event&) {});
  }
  int pagers_bound() {
    return r().next_page_mc0->bound(event_kind::tap, "next_page_act_2") +
           r().pre_page_mc0->bound(event_kind::tap, "pre_page_act_2") +
           r().next_page_enemy_mc0->bound(event_kind::tap, "next_page_enemy_act_2") +
           r().pre_page_enemy_mc0->bound(event_kind::tap, "pre_page_enemy_act_2");
  }
};

}  // namespace

TEST_F(outcome_screen, TheJudgeSoundsOnEveryCallAndUnbindsThePagersOnlyInTheRoundStage) {
  // The enemy's morale spent while both commanders stand: the wall stage at once, no box.
  join(1, 500, "A");
  join(2, 500, "E");
  r().morale_enemy_b = 100;
  r().phase_num_2 = 43722;
  bind_pagers();
  r().win_lose_judge();
  EXPECT_EQ(played("battle_outcome_wav"), 1);
  EXPECT_EQ(pagers_bound(), 0);
  EXPECT_TRUE(wall_shown());
  EXPECT_FALSE(r().battle_box_shown());
  EXPECT_EQ(r().battle_outcome, 0);
  // In the wall stage the pagers are left alone.
  r().phase_num_2 = 4373;
  r().po_wall_b[static_cast<std::size_t>(city)] = 100;  // the wall is down
  bind_pagers();
  r().win_lose_judge();
  EXPECT_EQ(played("battle_outcome_wav"), 2);
  EXPECT_EQ(pagers_bound(), 4);
  EXPECT_TRUE(r().battle_box_shown());
  EXPECT_EQ(r().battle_outcome, 2);
}

TEST_F(outcome_screen, TheOutcomeBoxShowsTheResultAndItsOkEndsTheBattle) {
  join(1, 500, "A");
  join(2, 500, "E");
  r().phase_num_2 = 43722;
  r().turn_num_now = 0;
  r().win_lose_judge();
  ASSERT_TRUE(r().battle_box_shown());
  EXPECT_TRUE(shown(r().message_text6));
  EXPECT_EQ(r().message_text6->text(), r().text_turn_num + "  0  " + r().text_lose);
  EXPECT_EQ(r().message_text6->format().size, 30);
  EXPECT_TRUE(shown(r().btn_ok_mc1));
  EXPECT_EQ(r().battle_outcome, 1);
  EXPECT_EQ(r().phase_num_2, 43722);  // nobody flees
  g.touch("btn_ok_mc1");
  EXPECT_EQ(played("ok_mp3"), 1);
  EXPECT_FALSE(r().battle_box_shown());
  EXPECT_FALSE(shown(r().btn_ok_mc1));
  EXPECT_TRUE(battle_ended());
  EXPECT_EQ(played("battle_go_on_mp3"), 0);  // no pursuit round
}

TEST_F(outcome_screen, AnEndedBattleLeavesNoTalentCoverOfItsTablesBound) {
  join(1, 500, "A");
  join(2, 500, "E");
  r().phase_four_battle_6();
  r().battle_data_me_show();
  r().battle_data_enemy_show();
  std::vector<clip_ptr> covers;
  for (const auto* side : {&r().battle_talent_cover_arr, &r().battle_talent_cover_arr_enemy})
    for (const clip_ptr& c : *side)
      if (c) covers.push_back(c);
  ASSERT_EQ(covers.size(), 2u);
  r().turn_num_now = 0;
  r().win_lose_judge();
  g.touch("btn_ok_mc1");
  ASSERT_TRUE(battle_ended());
  // The covers went with the screen: none answers a touch or is kept for the next battle.
  for (const clip_ptr& c : covers) EXPECT_FALSE(c->has_handlers(event_kind::tap)) << c->name();
  EXPECT_TRUE(r().battle_talent_cover_arr.empty());
  EXPECT_TRUE(r().battle_talent_cover_arr_enemy.empty());
}

TEST_F(outcome_screen, ACommanderFallingInFlightLeadsTheOkIntoThePursuit) {
  const double boss = join(1, 500, "A");
  join(1, 500, "B");
  join(2, 500, "E");
  r().boss = boss;
  at(boss).battle_post = 6;
  r().phase_num_2 = 43722;
  r().who_rear = 3;  // an earlier pursuit's rear guard does not carry over
  r().win_lose_judge();
  EXPECT_EQ(r().message_text6->text(), r().text_commander_dead);
  EXPECT_EQ(r().phase_num_2, 439);
  EXPECT_EQ(r().battle_outcome, 1);
  g.touch("btn_ok_mc1");
  EXPECT_EQ(r().who_rear, 0);
  EXPECT_EQ(played("battle_go_on_mp3"), 1);
  // The round's status renewal counted the totals again.
  EXPECT_EQ(scratch_at(r().game_array4, 1), (at(boss).army_num_a - at(boss).army_num_b) +
                                                 (at(boss + 1).army_num_a - at(boss + 1).army_num_b));
  EXPECT_TRUE(r().timer10->running());
  EXPECT_FALSE(battle_ended());
}

TEST_F(outcome_screen, TheCommanderBoxOpensTheWallStage) {
  join(1, 500, "A");
  const double boss = join(2, 500, "E");
  r().boss_enemy = boss;
  at(boss).battle_post = 6;
  r().morale_b = 100;  // the attacker's own morale spent too: still the box
  r().phase_num_2 = 43722;
  r().win_lose_judge();
  ASSERT_TRUE(r().battle_box_shown());
  EXPECT_EQ(r().message_text6->text(), r().text_enemy + " " + r().text_commander_dead);
  EXPECT_EQ(r().battle_outcome, 0);
  EXPECT_FALSE(wall_shown());
  g.touch("btn_ok_mc1");
  EXPECT_EQ(played("ok_mp3"), 1);
  EXPECT_FALSE(r().battle_box_shown());
  EXPECT_TRUE(wall_shown());
}

TEST_F(outcome_screen, ThePursuitRunsThreeRoundsOneSecondApartThenItsReport) {
  join(1, 1000, "Arno");
  join(1, 2500, "Bela");
  join(2, 30000, "E");
  r().game_array1[17] = 0.0;
  r().phase_num_2 = 439;
  r().who_rear = 0;
  r().pursue_attack();
  EXPECT_EQ(played("battle_go_on_mp3"), 1);
  r().rt.advance(999);
  EXPECT_EQ(played("battle_go_on_mp3"), 1);
  r().rt.advance(1);
  EXPECT_EQ(played("battle_go_on_mp3"), 2);
  r().rt.advance(1000);
  EXPECT_EQ(played("battle_go_on_mp3"), 3);
  EXPECT_FALSE(r().battle_box_shown());
  r().rt.advance(1000);
  EXPECT_EQ(played("battle_go_on_mp3"), 3);
  EXPECT_FALSE(r().timer10->running());
  EXPECT_FALSE(r().timer10->bound("pursue_attack_4"));
  EXPECT_EQ(r().pursuit_round_num, 4);
  EXPECT_EQ(r().report_num, 2);
  // Each injured one in the order of injury, red, then the escape.
  ASSERT_TRUE(r().battle_box_shown());
  EXPECT_EQ(r().message_text5->text(), "Arno " + r().text_injured);
  EXPECT_EQ(r().message_text5->format().color, r().textfo24_red.color);
  g.touch("btn_ok_mc3");
  EXPECT_EQ(r().message_text5->text(), "Bela " + r().text_injured);
  g.touch("btn_ok_mc3");
  EXPECT_EQ(played("ok_mp3"), 2);
  EXPECT_TRUE(shown(r().message_text6));
  EXPECT_EQ(r().message_text6->text(), r().text_escape_battlefield);
  EXPECT_EQ(r().message_text6->format().size, 24);
  EXPECT_FALSE(battle_ended());
  g.touch("btn_ok_mc3");
  EXPECT_EQ(played("ok_mp3"), 3);
  EXPECT_TRUE(battle_ended());
  EXPECT_EQ(played("dead_mp3"), 0);
}

TEST_F(outcome_screen, ARearGuardsDeathIsReportedWithItsSoundThenTheEscape) {
  const double rear = join(1, 1500, "Rook");
  join(1, 700, "Other");
  join(2, 30000, "E");
  r().game_array1[17] = 0.0;
  at(rear).battle_post = 5;
  r().who_rear = rear;
  r().phase_num_2 = 439;
  r().pursue_attack();
  r().rt.advance(3000);
  EXPECT_EQ(at(rear).dead_yn, 1);
  EXPECT_EQ(played("dead_mp3"), 1);
  EXPECT_EQ(r().message_text5->text(), "Rook " + r().text_dead);
  EXPECT_EQ(r().message_text5->format().color, r().textfo24_red.color);
  g.touch("btn_ok_mc3");
  EXPECT_EQ(r().message_text6->text(), r().text_escape_battlefield);
  EXPECT_EQ(r().message_text6->format().size, 30);
  g.touch("btn_ok_mc3");
  EXPECT_TRUE(battle_ended());
  // The rear guard that fell is gone.
  for (std::size_t i = 1; i < r().employees.size(); ++i) EXPECT_NE(r().employees[i].namee, "Rook");
}

TEST_F(outcome_screen, ArmyTwoFleeingLeavesTheFirstOfItsStrongestAsRearGuard) {
  r().atk_yn = 0;
  join(1, 30000, "A");
  join(2, 300, "E1");
  const double first = join(2, 900, "E2");
  join(2, 900, "E3");
  r().phase_num_2 = 439;
  r().pursue_attack();
  EXPECT_EQ(r().who_rear, first);
  r().rt.advance(3000);
  // Emptied in round 1, injured in round 2, dead in round 3; the others untouched.
  EXPECT_EQ(at(first).dead_yn, 1);
  EXPECT_EQ(outcome_rules::troops(at(first + 1)), 900);
  ASSERT_TRUE(r().battle_box_shown());
  EXPECT_EQ(r().message_text5->text(), "E2 " + r().text_dead);
}
