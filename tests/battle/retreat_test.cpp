// The retreat on screen: the question and its CANCEL, the defender falling
// back behind the wall, the lone staff member pursued at once, the rear-guard
// question and the pick from either page of army 1's table.
#include <gtest/gtest.h>

#include <string>

#include "battle/outcome_test_support.hpp"

namespace {

using outcome_test::city;
using platform::event_kind;

struct retreat : outcome_test::battle_screen {
  // The battle screen with its tables and the hub's two buttons, armed.
  void hub() {
    r().phase_four_battle_6();
    r().battle_data_me_set();
    r().battle_data_enemy_set();
    r().battle_data_me_show();
    r().battle_data_enemy_show();
    r().battle_start_5();
    r().bind_battle_page_arrows();
    g.be.sounds.clear();
  }
  // Two staff members with troops for the player, one for the enemy, at the hub.
  void two_against_one() {
    join(1, 500, "A");
    join(1, 500, "B");
    join(2, 500, "E");
    hub();
  }
  // Retreat, and OK to the question.
  void retreat_and_confirm() {
    g.touch("btn_battle_cover_mc0");
    g.touch("btn_ok_mc3");
  }
  int hub_handlers() {
    return r().btn_battle_cover_mc1->bound(event_kind::tap, "battle_go_on") +
           r().btn_battle_cover_mc0->bound(event_kind::tap, "battle_retreat") +
           r().next_page_mc0->bound(event_kind::tap, "next_page_act_2") +
           r().pre_page_mc0->bound(event_kind::tap, "pre_page_act_2") +
           r().next_page_enemy_mc0->bound(event_kind::tap, "next_page_enemy_act_2") +
           r().pre_page_enemy_mc0->bound(event_kind::tap, "pre_page_enemy_act_2");
  }
  bool shown(const std::shared_ptr<platform::display_object>& node) { return node && node->parent(); }
};

}  // namespace

TEST_F(retreat, TheQuestionTakesTheHubsHandlersAndCancelPutsThemBack) {
  two_against_one();
  ASSERT_EQ(hub_handlers(), 6);
  g.touch("btn_battle_cover_mc0");
  EXPECT_TRUE(g.be.sounds.empty());
  EXPECT_EQ(hub_handlers(), 0);
  ASSERT_TRUE(r().battle_box_shown());
  EXPECT_EQ(r().message_text5->text(), r().text_ok_not);
  EXPECT_TRUE(shown(r().btn_ok_mc3));
  EXPECT_TRUE(shown(r().btn_cancel_mc0));
  g.touch("btn_cancel_mc0");
  EXPECT_EQ(played("cancel_mp3"), 1);
  EXPECT_FALSE(r().battle_box_shown());
  EXPECT_EQ(hub_handlers(), 6);
  EXPECT_EQ(r().phase_num_2, 43722);
}

TEST_F(retreat, ADefenderFallsBackBehindTheWall) {
  r().atk_yn = 0;
  r().po_stat[static_cast<std::size_t>(city)] = 1;
  two_against_one();
  retreat_and_confirm();
  EXPECT_EQ(played("ok_mp3"), 1);
  EXPECT_EQ(r().phase_num_2, 4373);
  EXPECT_EQ(r().battle_stop, 4);
  EXPECT_FALSE(r().battle_box_shown());
}

TEST_F(retreat, ALoneStaffMemberOnTheFieldIsPursuedAtOnce) {
  join(1, 500, "A");
  at(join(1, 0, "Out")).battle_post = 6;
  join(2, 500, "E");
  hub();
  retreat_and_confirm();
  EXPECT_EQ(r().phase_num_2, 439);
  EXPECT_EQ(r().who_rear, 0);
  EXPECT_EQ(played("battle_go_on_mp3"), 1);
  EXPECT_TRUE(r().timer10->running());
  EXPECT_FALSE(r().battle_box_shown());
}

TEST_F(retreat, NoRearGuardGoesIntoThePursuitWithoutOne) {
  two_against_one();
  retreat_and_confirm();
  ASSERT_TRUE(r().battle_box_shown());
  EXPECT_EQ(r().message_text5->text(), r().text_rear);
  EXPECT_EQ(r().phase_num_2, 439);
  g.touch("btn_cancel_mc0");
  EXPECT_EQ(played("cancel_mp3"), 1);
  EXPECT_EQ(r().who_rear, 0);
  EXPECT_EQ(played("battle_go_on_mp3"), 1);
  EXPECT_TRUE(r().timer10->running());
}

TEST_F(retreat, TheRearGuardIsPickedFromEitherPageAndTheTenthIsTheTenth) {
  for (int i = 1; i <= 9; ++i) join(1, i == 3 ? 0 : 500, "A" + std::to_string(i));
  const double tenth = join(1, 800, "A10");
  join(2, 500, "E");
  hub();
  retreat_and_confirm();
  g.touch("btn_ok_mc3");  // a rear guard, yes
  EXPECT_EQ(played("ok_mp3"), 2);
  // Page 1: nine covers, the one over a member without troops greyed.
  for (std::size_t row = 1; row <= 9; ++row) {
    const clip_ptr& cover = r().wood_pan_cover_mc_arr[row];
    ASSERT_TRUE(cover) << row;
    EXPECT_EQ(cover->x(), 400);
    EXPECT_EQ(cover->y(), 155 + 25.0 * static_cast<double>(row));
    EXPECT_EQ(cover->asset(), row == 3 ? "battle_cover_pic1" : "battle_cover_pic0") << row;
    EXPECT_EQ(cover->bound(event_kind::tap, "choose_rear_ok"), row != 3) << row;
    if (row != 3) {
      EXPECT_EQ(cover->name(), "bat[" + std::to_string(row) + "]");
    }
  }
  // Next shows page 2: one row, the tenth member; previous page 1 again.
  g.touch("next_page_mc0");
  EXPECT_EQ(played("cancel_mp3"), 1);
  EXPECT_EQ(r().page_num, 2);
  ASSERT_TRUE(r().wood_pan_cover_mc_arr[1]);
  EXPECT_FALSE(r().wood_pan_cover_mc_arr[2]);
  g.touch("pre_page_mc0");
  EXPECT_EQ(r().page_num, 1);
  EXPECT_TRUE(r().wood_pan_cover_mc_arr[9]);
  g.touch("next_page_mc0");
  EXPECT_EQ(played("cancel_mp3"), 3);
  g.touch("bat[1]");
  EXPECT_EQ(r().who_rear, tenth);
  EXPECT_EQ(at(tenth).battle_post, 5);
  EXPECT_FALSE(r().wood_pan_cover_mc_arr[1]);
  EXPECT_FALSE(r().next_page_mc0->bound(event_kind::tap, "next_page_rear_act"));
  EXPECT_FALSE(r().pre_page_mc0->bound(event_kind::tap, "pre_page_rear_act"));
  EXPECT_EQ(played("battle_go_on_mp3"), 1);
}
