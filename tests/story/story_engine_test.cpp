// The dialogue of a scene: its opening pause, its pages, the boxes and the
// mark, its sounds, one scene per call, and what the store holds at the
// caller's save and after the last page.
#include <gtest/gtest.h>

#include "story/story_support.hpp"

namespace {

using namespace story_test;

TEST(StoryEngine, APressInTheFirst200MsDoesNothingThenEachPressTurnsOnePage) {
  game_fixture g;
  auto& r = story_game(g, 1, 5, 500);
  r.story_readme();
  ASSERT_TRUE(dialogue(r));
  // The opening: the cover, the portraits 1 and 2, two empty boxes.
  EXPECT_EQ(portrait(r, 1), "head_devilking_pic0");
  EXPECT_EQ(portrait(r, 2), "head_blackvarden_pic0");
  EXPECT_EQ(box_text(r, 1), "");
  EXPECT_EQ(box_text(r, 2), "");
  g.rt.advance(100);
  press_anywhere(g);
  EXPECT_EQ(box_text(r, 1), "");
  EXPECT_EQ(box_text(r, 2), "");
  g.rt.advance(100);
  // Page 1 of scene 4 is Varden's (lower right).
  EXPECT_EQ(box_text(r, 2), r.text_story_4_1);
  press_anywhere(g);
  EXPECT_EQ(box_text(r, 1), r.text_story_4_2);
  EXPECT_EQ(box_text(r, 2), "");
  press_anywhere(g);
  press_anywhere(g);
  EXPECT_EQ(box_text(r, 2), r.text_story_4_4);
  EXPECT_FALSE(flag(r, 4));
  press_anywhere(g);
  EXPECT_FALSE(dialogue(r));
  EXPECT_TRUE(flag(r, 4));
  EXPECT_EQ(on_disk(g)["story_readme_arr"][4], 1);
  EXPECT_FALSE(r.timer02->running());
  EXPECT_FALSE(r.timer02->bound("talk_message_2"));
}

TEST(StoryEngine, TheSpeakingBoxHoldsTheTextInThePagesColourWithTheMarkAtItsCorner) {
  // Scene 26 (phase 1, city 40 held): eight pages, both sides, red pages 4 and 6.
  game_fixture g;
  auto& r = story_game(g, 3, 1, 100);
  shown(r, 1, 1);
  hold(r, 40);
  r.story_readme();
  ASSERT_TRUE(dialogue(r));
  const auto texts = r.story_page_texts(26);
  const auto& pages = story::scene_of(26).pages;
  ASSERT_EQ(texts.size(), 8u);
  g.rt.advance(200);
  for (std::size_t k = 0; k < pages.size(); ++k) {
    SCOPED_TRACE(k + 1);
    const int speaking = pages[k].speaker, silent = 3 - speaking;
    EXPECT_EQ(box_text(r, speaking), texts[k]);
    EXPECT_EQ(box_text(r, silent), "");
    auto box = part(r, "story_text" + std::to_string(speaking));
    auto mark = std::dynamic_pointer_cast<platform::clip>(part(r, "check_triangle_mc"));
    ASSERT_TRUE(box && mark);
    EXPECT_EQ(mark->x() + mark->width(), box->x() + 500 - 10);
    EXPECT_EQ(mark->y() + mark->height(), box->y() + 140 - 10);
    auto t = std::static_pointer_cast<platform::text_field>(box);
    EXPECT_EQ(t->format().color, (k == 3 || k == 5) ? r.textfo24_red.color : r.textfo24_whi.color);
    press_anywhere(g);
  }
  EXPECT_FALSE(dialogue(r));
}

TEST(StoryEngine, TheBoxesStandBesideTheirPortraits) {
  game_fixture g;
  auto& r = story_game(g, 1, 5, 500);
  r.story_readme();
  auto h1 = std::dynamic_pointer_cast<platform::clip>(part(r, "story_head_mc1"));
  auto h2 = part(r, "story_head_mc2");
  auto b1 = part(r, "story_text1"), b2 = part(r, "story_text2");
  ASSERT_TRUE(h1 && h2 && b1 && b2);
  EXPECT_EQ(h1->x(), 50);
  EXPECT_EQ(h1->y(), 50);
  EXPECT_EQ(h2->x(), 600);
  EXPECT_EQ(h2->y(), 280);
  EXPECT_EQ(b1->x(), h1->x() + h1->width() + 10);
  EXPECT_EQ(b1->y(), h1->y() + 10);
  EXPECT_EQ(b2->x() + 500, h2->x() - 20);
  EXPECT_EQ(b2->y(), h2->y() + 10);
  // Above every layer.
  EXPECT_EQ(r.children().back()->name(), "sp_story");
}

TEST(StoryEngine, TheLastPageOfAMilestoneAndOfAHeroSoundsAndTheGiftsFourthPage) {
  struct c {
    const char* what;
    double phase, week;
    int held;
    const char* sound;
    int pages;
  };
  const c cases[] = {{"milestone 14", 5, 2, 1, "manyhappen_mp3", 3}, {"hero 42", 5, 3, 0, "manyhappen_mp3", 13}};
  for (const c& k : cases) {
    SCOPED_TRACE(k.what);
    game_fixture g;
    auto& r = story_game(g, k.week, k.phase, 500);
    shown(r, 1, 4);
    if (k.held) hold_first(r, k.held);
    else hold(r, 90);
    r.story_readme();
    g.rt.advance(200);
    for (int p = 1; p < k.pages; ++p) {
      EXPECT_EQ(effects_played(g, k.sound), 0) << p;
      press_anywhere(g);
    }
    EXPECT_EQ(effects_played(g, k.sound), 1);
    press_anywhere(g);
    EXPECT_EQ(effects_played(g, k.sound), 1);
  }
}

TEST(StoryEngine, OneCallStartsOnlyTheFirstSceneDueAndNoneWhileADialogueIsUp) {
  game_fixture g;
  auto& r = story_game(g, 5, 5, 500);
  shown(r, 1, 4);
  hold_first(r, 12);  // milestones 14 and 15 and 16 are due
  hold(r, 90);        // and the hero of 42, tested before them
  r.story_readme();
  r.story_readme();  // while it is up: nothing more
  play_through(g);
  EXPECT_TRUE(flag(r, 42));
  EXPECT_FALSE(flag(r, 14));
  for (int n : {14, 15, 16}) {
    r.story_readme();
    play_through(g);
    EXPECT_TRUE(flag(r, n)) << n;
    if (n < 16) {
      EXPECT_FALSE(flag(r, n + 1)) << n;
    }
  }
  EXPECT_EQ(dp(r), 20 + 3);
}

TEST(StoryEngine, ACallWithoutADueSceneOnlyRecountsTheCities) {
  game_fixture g;
  auto& r = story_game(g, 1, 4, 400);
  shown(r, 1, 45);
  hold_first(r, 7);
  r.own_city_num = 0;
  const auto children = r.children().size();
  r.story_readme();
  EXPECT_EQ(r.own_city_num, 7);
  EXPECT_FALSE(dialogue(r));
  EXPECT_EQ(r.children().size(), children);
  EXPECT_FALSE(r.timer02->running());
}

// The caller saves right after the scene started: the store holds the state
// before the end effect; the last press saves it with the effect.
TEST(StoryEngine, TheCallersSaveHoldsTheStateBeforeTheEffectAndTheEnginesSaveTheEffect) {
  game_fixture g;
  auto& r = story_game(g, 4, 5, 500);
  shown(r, 1, 4);
  hold_first(r, 3);
  r.phase_five_1();  // builds the menu, asks the story, saves
  ASSERT_TRUE(dialogue(r));
  auto before = on_disk(g);
  EXPECT_EQ(before["story_readme_arr"][14], 0);
  EXPECT_EQ(before["devilpower_num_a"].get<double>() - before["devilpower_num_b"].get<double>(), 20);
  EXPECT_EQ(before["employees"][1]["abi_1"], r.employees[1].abi_1);
  const double abi = r.employees[1].abi_1;
  play_through(g);
  auto after = on_disk(g);
  EXPECT_EQ(after["story_readme_arr"][14], 1);
  EXPECT_EQ(after["devilpower_num_a"].get<double>() - after["devilpower_num_b"].get<double>(), 21);
  EXPECT_EQ(after["employees"][1]["abi_1"], abi + 7);
}

TEST(StoryEngine, ASceneCutOffAfterTheCallersSavePlaysAgainFromPageOneAndPaysOnce) {
  game_fixture g;
  auto& r = story_game(g, 4, 5, 500);
  shown(r, 1, 4);
  hold_first(r, 3);
  r.phase_five_1();
  g.rt.advance(200);
  press_anywhere(g);  // page 2, then the game is closed
  const double abi = r.employees[1].abi_1;

  auto again = phase_test::opened_again(g);
  auto& a = *again->root;
  again->rt.advance(2000);  // the banner, then the menu, which asks the story
  ASSERT_TRUE(dialogue(a));
  again->rt.advance(200);
  EXPECT_EQ(box_text(a, 2), a.text_story_14_1);  // page 1 again (Varden speaks first)
  play_through(*again);
  EXPECT_TRUE(flag(a, 14));
  EXPECT_EQ(a.employees[1].abi_1, abi + 7);
  EXPECT_EQ(dp(a), 21);
  a.phase_five_1();  // the menu again: the milestone does not come back
  EXPECT_FALSE(dialogue(a));
  EXPECT_EQ(dp(a), 21);
}

}  // namespace
