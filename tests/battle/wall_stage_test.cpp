// The wall stage on screen: opened, it replaces the field by the wall and
// saves with resume marker 4; each Battle click saves first, then spends a
// round, lowers the wall and the attacker's target morale and hands over to
// the morale bars.
#include <gtest/gtest.h>

#include <string>

#include "battle/outcome_test_support.hpp"

namespace {

using outcome_test::city;
using platform::event_kind;

struct wall_stage : outcome_test::battle_screen {
  void SetUp() override {
    battle_screen::SetUp();
    pair_set(r().po_wall_a[static_cast<std::size_t>(city)], r().po_wall_b[static_cast<std::size_t>(city)], 30, 1);
    pair_set(r().morale_new_a, r().morale_new_b, 40, 100);
    pair_set(r().morale_enemy_new_a, r().morale_enemy_new_b, 50, 100);
    join(1, 500, "A");
    join(2, 500, "E");
  }
  bool on_board(const std::shared_ptr<platform::display_object>& n) { return on_layer(*r().sp_a3, n); }
};

}  // namespace

TEST_F(wall_stage, OpeningItPutsTheWallInPlaceOfTheFieldAndSavesAtMarkerFour) {
  // What the field showed: the tables' arrows, Retreat, a talent cover.
  for (const clip_ptr& c : {r().pre_page_mc0, r().next_page_mc0, r().btn_battle_mc0, r().btn_battle_cover_mc0})
    r().sp_a3->add_child(c);
  r().sp_a3->add_child(r().message_text3);
  auto cover = r().rt.make_clip("cover_80_talent", "t045");
  cover->bind(event_kind::tap, "get_message_num", [](const platform::event&) {});
  r().battle_talent_cover_arr = {nullptr, cover};
  r().sp_a3->add_child(cover);

  r().wall_attack();
  EXPECT_EQ(r().phase_num_2, 4373);
  EXPECT_EQ(r().battle_stop, 4);
  for (const auto& gone : {std::static_pointer_cast<platform::display_object>(r().pre_page_mc0),
                           std::static_pointer_cast<platform::display_object>(r().next_page_mc0),
                           std::static_pointer_cast<platform::display_object>(r().btn_battle_mc0),
                           std::static_pointer_cast<platform::display_object>(r().btn_battle_cover_mc0),
                           std::static_pointer_cast<platform::display_object>(r().message_text3),
                           std::static_pointer_cast<platform::display_object>(cover)})
    EXPECT_FALSE(on_board(gone)) << gone->name();
  EXPECT_FALSE(cover->has_handlers(event_kind::tap));
  // The wall lowest, its panel centred at 100 with the heading and the value.
  EXPECT_EQ(r().sp_a3->children().front()->name(), "wall_pic0");
  const clip_ptr& panel = r().game_array2[26];
  ASSERT_TRUE(panel);
  EXPECT_TRUE(on_board(panel));
  EXPECT_EQ(panel->y(), 100);
  EXPECT_EQ(panel->x(), (800 - panel->width()) / 2);
  EXPECT_EQ(r().game_array3[48]->text(), r().text_city_wall);
  EXPECT_EQ(r().game_array3[48]->y(), 103);
  EXPECT_EQ(r().game_array3[49]->text(), "30");
  EXPECT_EQ(r().game_array3[49]->y(), 143);
  EXPECT_TRUE(on_board(r().btn_battle_mc1));
  EXPECT_EQ(r().message_text7->text(), r().text_battle);
  EXPECT_TRUE(r().btn_battle_cover_mc1->bound(event_kind::tap, "wall_atk_2"));
  EXPECT_TRUE(on_board(r().turn_circle_mc0));
  const auto disk = phase_test::on_disk(g);
  EXPECT_EQ(disk["battle_stop"], 4);
  EXPECT_EQ(disk["phase_num_2"], 4373);
}

TEST_F(wall_stage, ARoundSavesBeforeItChangesAnythingThenSpendsARoundAndLowersTheWall) {
  for (double atk : {1.0, 0.0}) {
    SCOPED_TRACE(atk);
    r().atk_yn = atk;
    r().turn_num_now = 6;
    pair_set(r().morale_new_a, r().morale_new_b, 40, 100);
    pair_set(r().morale_enemy_new_a, r().morale_enemy_new_b, 50, 100);
    pair_set(r().po_wall_a[static_cast<std::size_t>(city)], r().po_wall_b[static_cast<std::size_t>(city)], 30, 1);
    r().wall_attack();
    g.be.sounds.clear();
    r().random.give_fractions({0.5, 0.9});  // d = 2, d' = 3
    g.touch("btn_battle_cover_mc1");
    const auto disk = phase_test::on_disk(g);
    EXPECT_EQ(disk["turn_num_now"], 6);
    EXPECT_EQ(disk["po_wall_a"][static_cast<std::size_t>(city)].get<double>() -
                  disk["po_wall_b"][static_cast<std::size_t>(city)].get<double>(),
              30);
    ASSERT_EQ(g.be.sounds.size(), 1u);
    EXPECT_EQ(g.be.sounds[0].asset, "battle_go_on_mp3");
    EXPECT_EQ(r().turn_num_now, 5);
    EXPECT_EQ(r().turn_num_now_text->text(), "5");
    EXPECT_EQ(wall(), 25);
    EXPECT_EQ(r().game_array3[49]->text(), "25");
    // Only the attacker's target morale falls; the player's clicks run the
    // enemy's rounds when the player defends.
    EXPECT_EQ(pair_value(r().morale_new_a, r().morale_new_b), atk == 1 ? 34 : 40);
    EXPECT_EQ(pair_value(r().morale_enemy_new_a, r().morale_enemy_new_b), atk == 1 ? 50 : 44);
    EXPECT_FALSE(r().btn_battle_cover_mc1->bound(event_kind::tap, "wall_atk_2"));
    // The bars move towards the targets under the wall stage's code.
    EXPECT_TRUE(r().bound(event_kind::frame, "move_bar"));
    EXPECT_EQ(r().move_bar_code, 4373);
    // A second click while the bars move does nothing; once they rest, with
    // the wall standing and morale left, Battle runs the next wall round.
    g.touch("btn_battle_cover_mc1");
    EXPECT_EQ(r().turn_num_now, 5);
    g.rt.run_frames(30);
    EXPECT_EQ(pair_value(r().morale_a, r().morale_b), pair_value(r().morale_new_a, r().morale_new_b));
    EXPECT_EQ(pair_value(r().morale_enemy_a, r().morale_enemy_b),
              pair_value(r().morale_enemy_new_a, r().morale_enemy_new_b));
    EXPECT_TRUE(r().btn_battle_cover_mc1->bound(event_kind::tap, "wall_atk_2"));
  }
}

TEST_F(wall_stage, WithOneRoundLeftTheLastRoundsDamageCountsAndTheJudgeRulesAtOnce) {
  struct last_round {
    double wall;
    std::string message;
  };
  for (const last_round& k : {last_round{5, r().text_city_wall + "  0  " + r().text_victory},
                              last_round{30, r().text_turn_num + "  0  " + r().text_lose}}) {
    SCOPED_TRACE(k.wall);
    pair_set(r().po_wall_a[static_cast<std::size_t>(city)], r().po_wall_b[static_cast<std::size_t>(city)], k.wall, 1);
    r().turn_num_now = 1;
    r().wall_attack();
    r().random.give_fractions({0.5, 0.5});  // damage 5
    g.touch("btn_battle_cover_mc1");
    EXPECT_EQ(r().turn_num_now, 0);
    g.rt.run_frames(1);
    ASSERT_TRUE(r().battle_box_shown());
    EXPECT_EQ(r().message_text6->text(), k.message);
    r().close_battle_box();
  }
}
