// The restart after the ending, from the store the ending leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/value_pair.hpp"
#include "flow/phase_test_support.hpp"
#include "flow/save_test_support.hpp"
#include "support/staff_records.hpp"

using namespace phase_test;

namespace {

using test_support::dc;
using test_support::dp;

// The store the ending leaves (week 80 at the phase-five menu, every city
// held, game_end 1) of a campaign that saw every scene, with the DP given,
// loaded by START: the phase-five menu shows.
void at_finished_campaign(game_fixture& g, double dp_held) {
  json doc = save_test::store_from_fixture(save_test::fixture("ending_shown.json"));
  doc["story_readme_arr"] = json(std::vector<double>(46, 1));
  doc["devilpower_num_a"] = 100;
  doc["devilpower_num_b"] = 100 - dp_held;
  save_test::write_bytes(store_path(g), doc.dump());
  g.to_title();
  g.touch("start_btn_mc0");
  g.rt.advance(4000);
  g.rt.advance(2000);
  ASSERT_EQ(g.root->phase_num_2, 500);
  ASSERT_EQ(g.root->game_end, 1);
}

// What the finished campaign gathered that the new one keeps, and what it leaves behind.
void gather(game_root& r) {
  pair_set(r.data_page_num_a, r.data_page_num_b, 9, 3);
  pair_gain(r.talent_arr_b[12], 4);
  r.talent_list[71].yn = 1;
  r.talent_list[40].know = 1;
  r.sortt_data[7][0] = 1;
  r.sortt_data[7][9] = 1;
  r.vocontrol_music = 0.3;
  r.vocontrol_sound = 0.8;
  r.sorting_num = 3;
  r.ranking_rule = 1;
  r.backup3 = 80;
  r.backup4 = 6;
  for (int k = 0; k < 4; ++k) save_test::add_staff(r, 5, 2, 40 + k);  // enemy staff
  for (std::size_t c : {3u, 48u, 77u}) list_put(r.po_scout, c, 2);
  r.sp_a1->set_position(-1200, -700);
  r.sp_a3->set_position(-300, 0);
}

// Presses the story's pages away, a press every 300 ms, until its dialogue is gone.
void press_story_away(game_fixture& g) {
  for (int k = 0; k < 60 && g.root->child_by_name("sp_story"); ++k) {
    g.rt.pointer_down(400, 240);
    g.rt.pointer_up(400, 240);
    g.rt.advance(300);
  }
  ASSERT_EQ(g.root->child_by_name("sp_story"), nullptr);
}

void open_restart(game_fixture& g) {
  g.touch("btn_menu_mc0");
  g.touch("menu_block_restart_mc0");
}

}  // namespace

TEST(Restart, CancelOnEitherQuestionChangesNothingAndGivesTheColumnBack) {
  for (int question : {1, 2}) {
    SCOPED_TRACE(question);
    game_fixture g;
    at_finished_campaign(g, 7);
    auto& r = *g.root;
    const json state = dump_saved_state(r);
    const int flushes = r.savedata.flush_count();
    open_restart(g);
    EXPECT_EQ(r.menu_message_text->text(), r.text_restart);
    EXPECT_EQ(r.menu_message_text->format().size, 30);
    if (question == 2) {
      const std::size_t from = g.be.sounds.size();
      g.touch("menu_btn_ok_mc0");
      EXPECT_EQ(r.menu_message_text->text(), r.text_ok_not);
      EXPECT_EQ(g.be.sounds.size(), from + 1);
      EXPECT_EQ(g.be.sounds.back().asset, "ok_mp3");
    }
    const std::size_t from = g.be.sounds.size();
    g.touch("menu_btn_cancel_mc0");
    EXPECT_EQ(g.be.sounds.size(), from + 1);
    EXPECT_EQ(g.be.sounds.back().asset, "cancel_mp3");
    EXPECT_TRUE(r.sp_menu->child_by_name("menu_block_restart_mc0"));
    EXPECT_EQ(r.sp_menu->child_by_name("menu_message_box_mc0"), nullptr);
    EXPECT_EQ(dump_saved_state(r), state);
    EXPECT_EQ(r.savedata.flush_count(), flushes);
  }
}

TEST(Restart, TheNewCampaignStartsAtWeekOneWithTheStrongLeadersAndKeepsWhatWasGathered) {
  for (double held : {7.0, 250.0}) {
    SCOPED_TRACE(held);
    game_fixture g;
    at_finished_campaign(g, held);
    auto& r = *g.root;
    gather(r);
    const auto sortt = r.sortt_data;
    const auto stock = r.talent_arr_b;
    const int flushes = r.savedata.flush_count();
    open_restart(g);
    g.touch("menu_btn_ok_mc0");
    const std::size_t from = g.be.sounds.size();
    g.touch("menu_btn_ok_mc0");  // the restart itself: no sound of its own
    for (std::size_t i = from; i < g.be.sounds.size(); ++i)
      EXPECT_NE(g.be.sounds[i].asset, "ok_mp3");

    // The menu and every layer but the map's are down, the tool buttons not given back.
    EXPECT_FALSE(r.sp_menu);
    EXPECT_EQ(r.child_by_name("sp_menu"), nullptr);
    EXPECT_FALSE(wmap_button_shown(r));
    for (const auto& layer : {r.sp_a2, r.sp_a3, r.sp_a4, r.sp_a5, r.sp_a10}) EXPECT_EQ(layer->num_children(), 0u);
    EXPECT_EQ(r.sp_wmap_1->num_children(), 0u);
    for (const auto& layer : {r.sp_a1, r.sp_a2, r.sp_a3, r.sp_a4, r.sp_a5}) {
      EXPECT_EQ(layer->x(), 0);
      EXPECT_EQ(layer->y(), 0);
    }
    EXPECT_TRUE(r.flag_mc.empty());
    // The phase-five menu under the menu went as END takes it: its books answer no more.
    EXPECT_FALSE(r.race_block_mc0->has_handlers(platform::event_kind::tap));
    EXPECT_FALSE(r.talent_block_mc0->has_handlers(platform::event_kind::tap));
    // The intro's first page, its music playing.
    EXPECT_EQ(r.message_text_open->text(), r.intro_text1);
    EXPECT_EQ(r.now_bg, 1);
    EXPECT_EQ(r.savedata.flush_count(), flushes);

    for (int i = 0; i < 3; ++i) {
      g.rt.pointer_down(30, 30);
      g.rt.pointer_up(30, 30);
    }
    EXPECT_EQ(r.savedata.flush_count(), flushes);  // nothing saved before week 1's banner
    g.rt.advance(4000);
    EXPECT_EQ(r.savedata.flush_count(), flushes + 1);

    EXPECT_EQ(r.week_num, 1);
    EXPECT_EQ(r.phase_num, 1);
    EXPECT_EQ(r.phase_bar_text0->text(), r.phase_text_mining);
    EXPECT_EQ(dc(r), 30000);
    EXPECT_EQ(dp(r), std::max(held, 20.0));
    ASSERT_EQ(r.employees_num, 3);
    ASSERT_EQ(r.employees.size(), 4u);
    for (int n = 1; n <= 3; ++n) {
      const auto& m = r.employees[n];
      EXPECT_EQ(m.who, 1);
      EXPECT_EQ(m.po, 0);
      EXPECT_EQ(pair_value(m.army_num_a, m.army_num_b), 1000);
      EXPECT_EQ(m.abi_1, 99);
      EXPECT_EQ(m.abi_2, 99);
      EXPECT_EQ(m.abi_3, 99);
      EXPECT_EQ(m.talent_1, n);
      EXPECT_EQ(r.talent_list[n].yn, 1);
      EXPECT_EQ(m.now_position, n);
    }
    EXPECT_EQ(r.no_two_num, 0);  // no enemy staff anywhere
    for (std::size_t c = 0; c <= 100; ++c) {
      const double scout = list_at(r.po_scout, c);
      EXPECT_FALSE(scout >= 0) << c;  // never scouted
    }
    std::size_t flags = 0;
    for (const auto& f : r.flag_mc) flags += f != nullptr;
    EXPECT_EQ(flags, 1u);
    EXPECT_TRUE(r.flag_mc[0]);

    // Every city but the castle is the enemy's at its kind's starting values.
    bool kind1 = false, kind19 = false;
    for (std::size_t c = 1; c <= 100; ++c) {
      EXPECT_EQ(r.po_stat[c], 2) << c;
      EXPECT_EQ(r.po_armynum[c], 0) << c;
      EXPECT_EQ(r.po_tax[c], 0) << c;
      EXPECT_EQ(r.po_man[c], 0) << c;
      if (r.po_kind[c] == 1) {
        kind1 = true;
        EXPECT_EQ(pair_value(r.po_busi_a[c], r.po_busi_b[c]), 10);
        EXPECT_EQ(pair_value(r.po_mini_a[c], r.po_mini_b[c]), 10);
        EXPECT_EQ(pair_value(r.po_wall_a[c], r.po_wall_b[c]), 10);
        EXPECT_EQ(pair_value(r.po_domi_a[c], r.po_domi_b[c]), 100);
        EXPECT_EQ(pair_value(r.po_d_p_a[c], r.po_d_p_b[c]), 100);
        EXPECT_EQ(r.po_battle_lv[c], 1);
        EXPECT_EQ(r.po_staff_num[c], 3);
        EXPECT_EQ(r.po_army_num[c], 600);
        EXPECT_EQ(r.po_abi_num[c], 20);
      }
      if (r.po_kind[c] == 19) {
        kind19 = true;
        EXPECT_EQ(r.po_battle_lv[c], 16);
      }
    }
    EXPECT_TRUE(kind1 && kind19);
    EXPECT_EQ(r.po_stat[0], 1);
    EXPECT_EQ(r.po_staff_num[0], 0);

    // Kept: pages, stock, what was seen and learnt, volumes, the board order.
    EXPECT_EQ(pair_value(r.data_page_num_a, r.data_page_num_b), 9);
    EXPECT_TRUE(std::equal(r.talent_arr_b.begin() + 1, r.talent_arr_b.end(), stock.begin() + 1, stock.end()));
    EXPECT_EQ(r.talent_list[71].yn, 1);
    EXPECT_EQ(r.talent_list[40].know, 1);
    EXPECT_EQ(r.sortt_data, sortt);
    EXPECT_EQ(r.vocontrol_music, 0.3);
    EXPECT_EQ(r.vocontrol_sound, 0.8);
    EXPECT_EQ(r.sorting_num, 3);
    EXPECT_EQ(r.ranking_rule, 1);
    EXPECT_EQ(r.game_end, 1);
    // The hints and the story start over; week 1 is opened, charged and counted as a new game's.
    EXPECT_EQ(r.readme, std::vector<double>(20, 0));
    EXPECT_EQ(r.story_readme_arr, std::vector<double>(46, 0));
    const json saved = on_disk(g);
    EXPECT_EQ(saved["week_num"], 1);
    EXPECT_EQ(saved["backup2"], 1);
    EXPECT_EQ(saved["backup3"], 0);
    EXPECT_EQ(saved["backup4"], 0);

    // The story starts again with week 1's mining; the map hint shows again,
    // and the menu of week 1 still offers the restart.
    g.rt.advance(2000);
    g.rt.advance(300);
    EXPECT_TRUE(r.child_by_name("sp_story"));
    press_story_away(g);
    open(r, 2, 200);
    g.rt.advance(2000);
    g.rt.advance(300);
    press_story_away(g);
    EXPECT_EQ(r.backup3, 1);  // week 1's orders charged
    g.touch("btn_map_mc0");
    ASSERT_TRUE(r.sp_hint);
    EXPECT_EQ(r.hint_text->text(), r.text_can_move_map);
    g.touch("hint_ok_mc");
    g.touch("btn_map_return_mc0");
    g.touch("btn_menu_mc0");
    EXPECT_TRUE(r.sp_menu->child_by_name("menu_block_restart_mc0"));
  }
}

TEST(Restart, AGameClosedBeforeWeekOnesBannerLoadsTheFinishedCampaign) {
  game_fixture g;
  at_finished_campaign(g, 7);
  auto& r = *g.root;
  const json finished = on_disk(g);
  open_restart(g);
  g.touch("menu_btn_ok_mc0");
  g.touch("menu_btn_ok_mc0");
  for (int i = 0; i < 3; ++i) {
    g.rt.pointer_down(30, 30);
    g.rt.pointer_up(30, 30);
  }
  g.rt.advance(3900);  // the map pause, not yet over
  EXPECT_EQ(r.week_num, 0);
  EXPECT_EQ(on_disk(g), finished);

  auto again = opened_again(g);
  again->rt.advance(2000);
  auto& a = *again->root;
  EXPECT_EQ(a.week_num, 80);
  EXPECT_EQ(a.phase_num_2, 500);
  EXPECT_EQ(a.game_end, 1);
  EXPECT_EQ(dp(a), 7);
  again->touch("btn_menu_mc0");
  EXPECT_TRUE(a.sp_menu->child_by_name("menu_block_restart_mc0"));
}
