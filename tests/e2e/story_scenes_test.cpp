/*
 * Plays scripted story scenes in the headless game, once per language, and checks the dumps they
 * leave. Each test turns a fixture into a save folder, runs a script on it, then compares the
 * shown texts with those of a separately loaded game in the same language, and the dumped state
 * with the story flags and fields the scene should have changed. Since runs write to their save
 * folder, a later run on the same folder continues from what the earlier one stored.
 */
#include <gtest/gtest.h>

#include <string>

#include "e2e/e2e_support.hpp"
#include "flow/save_test_support.hpp"
#include "support/game_fixture.hpp"
#include "support/temp_dir.hpp"

namespace {

using e2e::asset_of;
using e2e::on_screen;
using e2e::text_of;
using json = nlohmann::json;

// The keys whose values differ between two stores (or that one lacks).
std::string differing_keys(const json& a, const json& b) {
  // The first loop reports keys missing from b or with other values, the second just those missing
  // from a, so a key is named once. Equal stores give an empty string, and a failing comparison
  // prints the names instead of two whole stores.
  std::string out;
  for (const auto& item : a.items())
    if (!b.contains(item.key()) || b[item.key()] != item.value()) out += item.key() + " ";
  for (const auto& item : b.items())
    if (!a.contains(item.key())) out += item.key() + " ";
  return out;
}

// A story's flag is 0 until its scene has been told to the end and 1 afterwards.
double flag_of(const json& state, int n) { return state["story_readme_arr"][static_cast<std::size_t>(n)].get<double>(); }

// One language's run: its texts, a folder whose save folder holds the store, and its dumps.
struct story_run {
  // The texts must be loaded before a test reads expected strings through t(). The save folder
  // lies inside dir, which is constructed before this body runs and is removed with the run.
  story_run(const char* lang, const nlohmann::ordered_json& store) : texts(lang) {
    texts.start_and_load();
    saves = e2e::saves_holding(dir.path(), store);
  }
  const game_root& t() const { return *texts.root; }
  json read(const std::string& file) const { return e2e::read_json(dir.path() + "/" + file); }
  test_support::game_fixture texts;
  test_support::temp_dir dir;
  std::string saves;
};

}  // namespace

// The flag is set at the scene's end, so a game closed on page 2 has to tell the scene again from
// page 1.
TEST(StoryScript, TheTutorialAcrossACloseInEachLanguage) {
  const auto store = save_test::store_from_fixture(save_test::fixture("story_tutorial_week1.json"));
  for (const char* lang : e2e::languages) {
    SCOPED_TRACE(lang);
    story_run run(lang, store);
    const game_root& t = run.t();
    // The second run dumps into its own folder while reading the first run's saves, so the dumps
    // of the two cannot be confused.
    test_support::temp_dir second;

    ASSERT_TRUE(e2e::played(run.dir.path(), "story_scenes.script", run.saves, lang));
    e2e::expect_screens(run.dir.path(), {"page1.png", "page2.png"});
    // The press within the first 200 ms showed nothing.
    const json opening = run.read("opening.json");
    // Without this the two empty texts below would prove little, as the scene might not be open at
    // all.
    ASSERT_TRUE(on_screen(opening, "sp_story"));
    EXPECT_EQ(text_of(opening, "story_text1"), "");
    EXPECT_EQ(text_of(opening, "story_text2"), "");
    const json page1 = run.read("page1.json");
    // The speakers alternate between two text fields; the one not speaking must be empty.
    EXPECT_EQ(text_of(page1, "story_text2"), t.text_story_4_1);
    EXPECT_EQ(text_of(page1, "story_text1"), "");
    const json page2 = run.read("page2.json");
    EXPECT_EQ(text_of(page2, "story_text1"), t.text_story_4_2);
    EXPECT_EQ(text_of(page2, "story_text2"), "");
    const json opened = run.read("opened_state.json");
    // Still 0 with page 2 open: the scene is not yet told.
    EXPECT_EQ(flag_of(opened, 4), 0);

    // Closed on page 2: opened again, the same state and page 1 again.
    ASSERT_TRUE(e2e::played(second.path(), "story_scenes_reload.script", run.saves, lang));
    EXPECT_EQ(e2e::read_json(second.path() + "/opened_state.json"), opened);
    EXPECT_EQ(text_of(e2e::read_json(second.path() + "/page1.json"), "story_text2"), t.text_story_4_1);
    const json menu = e2e::read_json(second.path() + "/menu.json");
    EXPECT_FALSE(on_screen(menu, "sp_story"));
    EXPECT_TRUE(on_screen(menu, "da01"));
    // Read after the scene was played through, in contrast to the 0 checked above.
    EXPECT_EQ(flag_of(e2e::read_json(second.path() + "/told_state.json"), 4), 1);
  }
}

TEST(StoryScript, TheHeroOfCity90JoinsAndOpensThePositionsInEachLanguage) {
  const auto store = save_test::store_from_fixture(save_test::fixture("story_hero_90.json"));
  for (const char* lang : e2e::languages) {
    SCOPED_TRACE(lang);
    story_run run(lang, store);
    const game_root& t = run.t();

    ASSERT_TRUE(e2e::played(run.dir.path(), "story_scenes_hero.script", run.saves, lang));
    e2e::expect_screens(run.dir.path(), {"page1.png", "page4.png", "page10.png", "page13.png"});
    // The entry's picture before the scene; after it the same entry must show the one without the
    // trailing 1.
    EXPECT_EQ(asset_of(run.read("closed_entry.json"), "da07"), "wood_pan_300_cover1");
    const json page1 = run.read("page1.json");
    EXPECT_EQ(text_of(page1, "story_text1"), t.text_story_42_1);
    EXPECT_EQ(asset_of(page1, "story_head_mc2"), "head_blackvarden_pic0");
    const json page10 = run.read("page10.json");
    EXPECT_EQ(text_of(page10, "story_text2"), t.text_story_42_10);
    EXPECT_EQ(asset_of(page10, "story_head_mc2"), "head_fallen_angel_pic0");
    EXPECT_EQ(text_of(run.read("page13.json"), "story_text1"), t.text_story_42_13);

    const json menu = run.read("menu.json");
    EXPECT_FALSE(on_screen(menu, "sp_story"));
    EXPECT_EQ(asset_of(menu, "da07"), "wood_pan_300_cover");
    const json joined = run.read("joined_state.json");
    EXPECT_EQ(flag_of(joined, 42), 1);
    EXPECT_EQ(joined["appoint_open_yn"], 4);
    // The link is kept on both sides: post 4 holds staff index 4, and that employee's now_position
    // names post 4. Both must change together.
    EXPECT_EQ(joined["position_who_arr"][4], 4);
    EXPECT_EQ(joined["employees"][4]["namee"], t.name_fear);
    EXPECT_EQ(joined["employees"][4]["now_position"], 4);
    // Entry 7 now answers: the menu makes way for the positions.
    const json positions = run.read("positions_state.json");
    EXPECT_EQ(positions["appoint_open_yn"], 4);
  }
}

// The end of the game is marked when the ending starts, the story flag when it finishes, so the
// two are checked at separate moments.
TEST(StoryScript, TheEndingIsStoredAsItBeginsAndLeavesTheStoreOfTheRestartInEachLanguage) {
  const auto store = save_test::store_from_fixture(save_test::fixture("ending_due.json"));
  const auto shown = save_test::store_from_fixture(save_test::fixture("ending_shown.json"));
  for (const char* lang : e2e::languages) {
    SCOPED_TRACE(lang);
    story_run run(lang, store);
    const game_root& t = run.t();

    ASSERT_TRUE(e2e::played(run.dir.path(), "story_scenes_ending.script", run.saves, lang));
    e2e::expect_screens(run.dir.path(), {"page1.png", "page6.png"});
    const json begun = run.read("begun_state.json");
    // Here game_end is already 1 while flag 5 is still 0.
    EXPECT_EQ(begun["game_end"], 1);
    EXPECT_EQ(flag_of(begun, 5), 0);
    EXPECT_EQ(text_of(run.read("page1.json"), "story_text1"), t.text_story_5_1);
    EXPECT_FALSE(on_screen(run.read("menu.json"), "sp_story"));
    const json ended = run.read("ended_state.json");
    EXPECT_EQ(ended["game_end"], 1);
    EXPECT_EQ(flag_of(ended, 5), 1);
    // The fixture of the ending is this very store, key by key.
    const json kept = json::parse(shown.dump()), stored = e2e::read_json(run.saves + "/quellmar_save.json");
    // Both the state in memory and the save on disk must match, which also shows that the finished
    // ending was written out.
    EXPECT_EQ(differing_keys(ended, kept), "");
    EXPECT_EQ(differing_keys(stored, kept), "");
  }
}
