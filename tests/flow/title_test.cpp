/*
 * Plays the opening of the game on a fixture and checks what the player would see and hear. Each
 * test builds its own game_fixture, so no state passes from one to the next: g.rt moves time and
 * input, g.root holds the game's fields and screens, and g.be shows the sounds. Order counts:
 * start_and_load stops at the logo, to_title goes on to the title, and only there is START
 * touched.
 */
#include <gtest/gtest.h>

#include "flow/phase_test_support.hpp"
#include "support/game_fixture.hpp"
#include "every_save_loads_back.hpp"

using test_support::game_fixture;



TEST(Title, TheLogoRisesAfterTheTickAndTheTitleShowsStartAndTheVersion) {
  game_fixture g;
  g.start_and_load();
  auto& r = *g.root;
  EXPECT_EQ(r.orvilogo_mc->y(), 150);
  // The tick is pinned from both sides: nothing has sounded at 1499 ms, and the 1500th ms starts
  // the title track.
  g.rt.advance(1499);
  EXPECT_TRUE(g.be.sounds.empty());
  g.rt.advance(1);
  ASSERT_EQ(g.be.sounds.size(), 1u);
  EXPECT_EQ(g.be.sounds[0].asset, "op_mp3");
  EXPECT_EQ(g.be.sounds[0].loops, 9999);
  EXPECT_EQ(r.now_bg, 1);
  EXPECT_FALSE(r.timer15->running());
  // The logo leaves on exactly the 35th frame after the tick; at 34 it is still a child of sp_a1,
  // and the title's parts are checked once it is gone.
  g.rt.run_frames(34);
  EXPECT_EQ(r.orvilogo_mc->parent(), r.sp_a1.get());
  g.rt.run_frames(1);
  EXPECT_EQ(r.orvilogo_mc->parent(), nullptr);
  EXPECT_EQ(r.start_btn_mc0->parent(), r.sp_a1.get());
  EXPECT_EQ(r.start_btn_mc0->x(), 190);
  EXPECT_EQ(r.title_mc0->x(), 20);
  EXPECT_EQ(r.version_text->text(), "1.56");
  EXPECT_EQ(r.version_text->x(), 700);
  EXPECT_EQ(r.bg_mc->asset(), "open_pic0");
}

TEST(Title, StartWithAnEmptyStoreMakesTheLeadersOfEitherStrength) {
  struct row { double game_end; double troops; double abi[3][3]; double talents[3]; };
  // One row per value of game_end. With 0, leader 2 reads abi[1] and talents[1], so 20, 35, 20 and
  // talent 72; with 1, every leader has 99 throughout and 1000 troops.
  const row rows[] = {
      {0, 400, {{30, 5, 30}, {20, 35, 20}, {15, 35, 10}}, {71, 72, 73}},
      {1, 1000, {{99, 99, 99}, {99, 99, 99}, {99, 99, 99}}, {1, 2, 3}},
  };
  for (const auto& row : rows) {
    game_fixture g;
    g.to_title();
    auto& r = *g.root;
    // Set before the touch, because touching START makes the leaders and their strength follows
    // this value.
    r.game_end = row.game_end;
    g.touch("start_btn_mc0");
    ASSERT_EQ(r.employees_num, 3);
    EXPECT_EQ(r.no_num, 3);
    for (int i = 1; i <= 3; ++i) {
      const auto& m = r.employees[i];
      EXPECT_EQ(m.no, i);
      // The troop count is the difference of two fields, so neither half is compared by itself.
      EXPECT_EQ(m.army_num_a - m.army_num_b, row.troops);
      EXPECT_EQ(m.org_abi_1, row.abi[i - 1][0]);
      EXPECT_EQ(m.abi_2, row.abi[i - 1][1]);
      EXPECT_EQ(m.abi_3, row.abi[i - 1][2]);
      EXPECT_EQ(m.talent_1, row.talents[i - 1]);
      EXPECT_EQ(m.anti_kill_rate, 100);
      EXPECT_EQ(m.org_anti_kill_rate, 100);
      EXPECT_EQ(m.who, 1);
      EXPECT_EQ(m.po, 0);
      EXPECT_EQ(r.talent_list[static_cast<int>(row.talents[i - 1])].yn, 1);
    }
    EXPECT_EQ(r.employees[1].namee, r.name_devil_king);
    EXPECT_EQ(r.employees[3].namee, r.name_d_d_dragon);
    if (row.game_end == 0) {
      // The race table of a new game gives leader 1 find 15, hide 15, kill 15, injure 15, anti-injure 15.
      EXPECT_EQ(r.employees[1].find_rate, 15);
      EXPECT_EQ(r.employees[1].hide_rate, 15);
      EXPECT_EQ(r.employees[2].find_rate, 10);
      EXPECT_EQ(r.employees[3].injured_rate, 15);
    }
  }
}

TEST(Title, ThreePressesPassTheIntroAndFourSecondsLaterTheMapMusicPlaysAndThePhaseDriverRuns) {
  game_fixture g;
  g.to_title();
  auto& r = *g.root;
  g.touch("start_btn_mc0");
  EXPECT_EQ(r.message_text_open->text(), r.intro_text1);
  EXPECT_EQ(r.bg_mc->asset(), "intro_pic0");
  // A full press, down and up, moves on by one text; the third one, below, brings the loading
  // cover instead.
  for (const std::string* want : {&r.intro_text2, &r.intro_text3}) {
    g.rt.pointer_down(30, 30);
    g.rt.pointer_up(30, 30);
    EXPECT_EQ(r.message_text_open->text(), *want);
  }
  g.rt.pointer_down(600, 400);
  g.rt.pointer_up(600, 400);
  EXPECT_EQ(r.sp_loading_cover_mc->parent(), r.sp_a10.get());
  EXPECT_EQ(r.now_bg, 1);  // the title music plays on through the intro
  g.rt.advance(3999);
  EXPECT_EQ(r.sp_loading_cover_mc->parent(), r.sp_a10.get());
  g.rt.advance(1);
  EXPECT_EQ(r.sp_loading_cover_mc->parent(), nullptr);
  EXPECT_EQ(r.now_bg, 2);
  // The map music plays; beside it only START's effect was ever started.
  std::vector<std::string> playing;
  // The comparison is ordered and complete, so a title track still playing would fail it.
  for (const auto& p : g.be.playing()) playing.push_back(p.asset);
  EXPECT_EQ(playing, (std::vector<std::string>{"battle_outcome_wav", "bg_mp3"}));
  // The phase driver ran once: the first week's banner shows and the game is saved at 1 / 100.
  EXPECT_EQ(r.phase_bar_mc->parent(), r.sp_a10.get());
  EXPECT_EQ(r.week_num, 1);
  EXPECT_EQ(r.savedata.flush_count(), 1);
  g.rt.advance(2000);
}

TEST(Focus, ActivationRestartsTheTrackOfTheMusicCodeAndDeactivationStopsIt) {
  game_fixture g;
  g.start_and_load();
  g.rt.activate();
  EXPECT_TRUE(g.be.playing().empty());  // code 0: nothing yet
  EXPECT_TRUE(g.be.awake);
  g.rt.advance(1500);
  g.rt.deactivate();
  EXPECT_TRUE(g.be.playing().empty());
  g.rt.activate();
  g.rt.activate();  // a desktop window gets two in a row
  const auto playing = g.be.playing();
  ASSERT_EQ(playing.size(), 1u);
  EXPECT_EQ(playing[0].asset, "op_mp3");
  struct row { double code; const char* asset; };
  // The code is set by hand and only activation follows, so a single playing sound means the track
  // before was replaced, not joined.
  for (const row r : {row{2, "bg_mp3"}, row{3, "battle_mp3"}, row{4, "battle_2_mp3"}}) {
    g.root->now_bg = r.code;
    g.rt.activate();
    ASSERT_EQ(g.be.playing().size(), 1u);
    EXPECT_EQ(g.be.playing()[0].asset, r.asset);
  }
  g.rt.key_down(platform::key_back);
  EXPECT_TRUE(g.be.exited);
}

TEST(Announcement, ShowsTitleTextAndOkAboveEverythingAndOkClosesIt) {
  game_fixture g;
  g.start_and_load();
  auto& r = *g.root;
  r.show_ann();
  auto ann = r.child_by_name("sp_ann");
  ASSERT_TRUE(ann);
  // Later children are drawn over earlier ones, so the last place puts the announcement on top.
  EXPECT_EQ(r.children().back(), ann);
  auto ok = platform::find_shown(g.root, "ann_btn_ok_mc0");
  ASSERT_TRUE(ok);
  g.touch("ann_btn_ok_mc0");
  EXPECT_FALSE(r.child_by_name("sp_ann"));
}
