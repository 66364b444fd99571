// The game driver itself: what it reads agrees with the screen, its touches
// land where a player's would, and a stop at a save leaves the folder a new
// start loads from.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/e2e_support.hpp"
#include "e2e/game_driver.hpp"
#include "support/temp_dir.hpp"

namespace {

// START on an empty store, the three intro pages and the loading pause.
void new_game(drive::game_driver& d) {
  d.to_title();
  ASSERT_TRUE(d.touch("start_btn_mc0"));
  for (int i = 0; i < 3; ++i) d.tap(400, 240);
  d.wait(4000);
}

TEST(GameDriver, TheTitleOffersStartAndATouchOfItBeginsANewGameThatSaves) {
  test_support::temp_dir dir;
  drive::game_driver d({.lang = "en", .seed = 3, .save_dir = dir.path() + "/saves"});
  d.to_title();
  const auto all = d.touchables();
  ASSERT_FALSE(all.empty());
  EXPECT_TRUE(d.can_touch("start_btn_mc0"));
  // Every touchable is reached by a touch at its centre: no two share one.
  for (std::size_t i = 0; i < all.size(); ++i)
    for (std::size_t j = i + 1; j < all.size(); ++j)
      EXPECT_FALSE(all[i].x == all[j].x && all[i].y == all[j].y && all[i].node == all[j].node) << all[i].name;
  EXPECT_FALSE(d.touch("no_such_node"));
  EXPECT_TRUE(d.saves().empty());

  ASSERT_TRUE(d.touch("start_btn_mc0"));
  for (int i = 0; i < 3; ++i) d.tap(400, 240);
  d.wait(4000);
  ASSERT_FALSE(d.saves().empty());
  EXPECT_EQ(d.text_of("phase_bar_text0"), "Mining Phase");
  EXPECT_EQ(d.text_of("week_text0"), "1");
  EXPECT_EQ(d.state()["week_num"], 1);
  EXPECT_EQ(d.state()["phase_num_2"], 100);
  // The log holds the store as written and the folder's file of it.
  const auto& first = d.saves().front();
  EXPECT_EQ(first.store["week_num"], 1);
  EXPECT_TRUE(first.files.count("quellmar_save.json"));
  // The screen read and the tree dump agree on the banner's text.
  EXPECT_EQ(e2e::text_of(nlohmann::json::parse(d.screen().dump()), "phase_bar_text0"), "Mining Phase");
}

TEST(GameDriver, WithoutKeptSavesALongPlayOnlyCountsThem) {
  test_support::temp_dir dir;
  drive::game_driver kept({.lang = "en", .seed = 3, .save_dir = dir.path() + "/kept"});
  drive::game_driver counted({.lang = "en", .seed = 3, .save_dir = dir.path() + "/counted"});
  counted.keep_saves(false);
  new_game(kept);
  new_game(counted);
  ASSERT_FALSE(kept.saves().empty());
  EXPECT_EQ(kept.save_count(), kept.saves().size());
  EXPECT_TRUE(counted.saves().empty());
  EXPECT_EQ(counted.save_count(), kept.saves().size());
}

TEST(GameDriver, StoppedRightAfterASaveTheNextStartLoadsThatSaveAndShowsWhatALoadShows) {
  test_support::temp_dir dir;
  const std::string saves = dir.path() + "/saves";
  nlohmann::ordered_json state_at_save;
  drive::game_driver whole({.lang = "en", .seed = 5, .save_dir = dir.path() + "/whole"});
  new_game(whole);
  ASSERT_EQ(whole.saves().size(), 1u);
  {
    drive::game_driver d({.lang = "en", .seed = 5, .save_dir = saves});
    d.stop_after_save(1);
    new_game(d);
    EXPECT_TRUE(d.stopped());
    ASSERT_EQ(d.saves().size(), 1u);
    // One seed, one game: the stopped run wrote what the whole run wrote (two drivers log apart).
    EXPECT_EQ(d.saves()[0].store, whole.saves()[0].store);
    const auto steps = d.steps();
    d.wait(1000);  // a stopped game plays no more
    EXPECT_EQ(d.steps(), steps);
    state_at_save = d.state();
    d.quit();
  }
  drive::game_driver again({.lang = "en", .seed = 5, .save_dir = saves});
  again.to_title();
  ASSERT_TRUE(again.touch("start_btn_mc0"));
  again.wait(4000);
  EXPECT_EQ(again.state(), state_at_save);
  EXPECT_EQ(again.text_of("phase_bar_text0"), "Mining Phase");
  // The second start saved its banner again: the log is its own.
  EXPECT_FALSE(again.saves().empty());
}

TEST(GameDriver, TheTranscriptPlaysTheSameGameOnTheHeadlessProgram) {
  test_support::temp_dir dir;
  drive::game_driver d({.lang = "en", .seed = 9, .save_dir = dir.path() + "/in"});
  new_game(d);
  const auto state = nlohmann::json::parse(d.state().dump());
  const std::string script = dir.path() + "/week.script";
  {
    std::ofstream out(script);
    out << d.transcript_text() << "state state.json\nquit\n";
  }
  EXPECT_NE(d.transcript_text().find("shot 001.png"), std::string::npos);
  ASSERT_TRUE(e2e::played(dir.path(), script, dir.path() + "/out", "en", 9,
                          "--data-dir '" + std::string(QUELLMAR_SOURCE_DATA_DIR) + "'"));
  EXPECT_EQ(e2e::read_json(dir.path() + "/state.json"), state);
  EXPECT_EQ(e2e::png_size(dir.path() + "/001.png"), (std::pair<std::uint32_t, std::uint32_t>{800, 480}));
}

}  // namespace
