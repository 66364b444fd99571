/*
 * Plays one script headless for each language, with saves in a fresh temporary directory, then
 * checks what the run left there: two pictures, two tree dumps and the state. The expected title
 * art depends on the language; the other expectations are the same for all.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "e2e/e2e_support.hpp"
#include "support/temp_dir.hpp"

namespace fs = std::filesystem;

TEST(TitleToMap, AHeadlessScriptReachesTheWorldMapInEachLanguage) {
  struct row { const char* lang; const char* title_art; const char* castle_name; };
  const row rows[] = {
      {"en", "title_pic0_en", nullptr},
      {"ja", "title_pic0_ja", nullptr},
      {"zh-TW", "title_pic0_zh_tw", nullptr},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.lang);
    test_support::temp_dir dir;
    const std::string saves = dir.path() + "/saves";
    ASSERT_TRUE(e2e::played(dir.path(), "title_to_map.script", saves, r.lang));
    e2e::expect_screens(dir.path(), {"title.png", "map.png"});
    const auto title = e2e::read_json(dir.path() + "/title.json");
    const auto* art = e2e::find_node(title, "title_mc0");
    // ASSERT leaves the whole test, later languages included, because the next line dereferences
    // this pointer.
    ASSERT_TRUE(art);
    EXPECT_EQ((*art)["asset"], r.title_art);
    const auto map = e2e::read_json(dir.path() + "/map.json");
    EXPECT_TRUE(e2e::find_node(map, "po[000]"));
    EXPECT_TRUE(e2e::find_node(map, "po[100]"));
    EXPECT_FALSE(e2e::find_node(map, "sp_loading_cover_mc"));
    const auto state = e2e::read_json(dir.path() + "/state.json");
    EXPECT_EQ(state["employees_num"], 3);
  }
}
