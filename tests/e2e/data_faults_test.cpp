// Data files the game cannot work with: one clear message naming the file
// under the data folder, and a clean exit (status 1, no abort).
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "e2e/e2e_support.hpp"
#include "support/temp_dir.hpp"

namespace fs = std::filesystem;

namespace {

struct fault_run {
  int status = 0;
  std::string log, data;
};

// Runs the game on a copy of the data folder whose manifest lacks one asset.
fault_run run_without_asset(const test_support::temp_dir& dir, const char* asset, const std::string& script) {
  fault_run out;
  out.data = dir.path() + "/data";
  fs::copy(QUELLMAR_SOURCE_DATA_DIR, out.data, fs::copy_options::recursive);
  const std::string manifest = out.data + "/assets/manifest.json";
  nlohmann::ordered_json m = nlohmann::ordered_json::parse(std::ifstream(manifest));
  EXPECT_EQ(m["assets"].erase(asset), 1u);
  std::ofstream(manifest, std::ios::trunc) << m.dump();
  std::ofstream(dir.path() + "/run.script") << script;
  out.status = e2e::run_game(dir.path(), dir.path() + "/run.script", dir.path() + "/saves", "en", 7,
                             "--data-dir '" + out.data + "'");
  std::stringstream log;
  log << std::ifstream(dir.path() + "/run.log").rdbuf();
  out.log = log.str();
  return out;
}

}  // namespace

TEST(DataFaults, AManifestWithoutAnAssetTheStartNeedsEndsWithOneClearMessage) {
  test_support::temp_dir dir;
  const fault_run run = run_without_asset(dir, "orvilogo_pic0", "frames 5\nquit\n");
  ASSERT_TRUE(WIFEXITED(run.status)) << run.log;
  EXPECT_EQ(WEXITSTATUS(run.status), 1) << run.log;
  EXPECT_NE(run.log.find("assets/manifest.json has no asset orvilogo_pic0"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find(run.data), std::string::npos) << run.log;
}

// When the screen works the message stands on it too, in place of the game's
// screens: the start checks every asset the game asks for by name, so a
// picture of a later screen (the title's background, the battle's data
// board) stops the game before any screen is half built, and the run ends.
TEST(DataFaults, TheMessageOfAFaultAtStartUpStandsOnTheScreen) {
  for (const char* asset : {"title_pic0_en", "open_pic0", "battle_data_board_pic0"}) {
    SCOPED_TRACE(asset);
    test_support::temp_dir dir;
    const fault_run run =
        run_without_asset(dir, asset, "wait 1500\nframes 40\ntree fault.json\nshot fault.png\nquit\n");
    ASSERT_TRUE(WIFEXITED(run.status)) << run.log;
    EXPECT_EQ(WEXITSTATUS(run.status), 1) << run.log;
    const auto tree = e2e::read_json(dir.path() + "/fault.json");
    const std::string shown = e2e::text_of(tree, "data_fault_text");
    const std::string named = std::string("assets/manifest.json has no asset ") + asset;
    EXPECT_NE(shown.find(named), std::string::npos) << shown;
    EXPECT_EQ(shown.find(run.data), std::string::npos) << shown;
    EXPECT_FALSE(e2e::on_screen(tree, "start_btn_mc0"));
    EXPECT_FALSE(e2e::on_screen(tree, "game_root"));
    EXPECT_EQ(e2e::png_size(dir.path() + "/fault.png"), (std::pair<std::uint32_t, std::uint32_t>{800, 480}));
    EXPECT_NE(run.log.find(named), std::string::npos) << run.log;
    EXPECT_FALSE(fs::exists(dir.path() + "/saves/quellmar_save.json"));
  }
}

// With no font at all no screen could show a word: one message and a clean exit before any screen.
TEST(DataFaults, WithNoFontAtAllTheGameSaysSoAndEndsCleanly) {
  test_support::temp_dir dir;
  const std::string conf = dir.path() + "/fonts.conf";
  std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<fontconfig><cachedir>" << dir.path()
                      << "/fc-cache</cachedir></fontconfig>\n";
  std::ofstream(dir.path() + "/run.script") << "wait 1500\nframes 40\nshot title.png\nquit\n";
  const char* before = std::getenv("FONTCONFIG_FILE");
  const std::string kept = before ? before : "";
  setenv("FONTCONFIG_FILE", conf.c_str(), 1);
  const int status = e2e::run_game(dir.path(), dir.path() + "/run.script", dir.path() + "/saves", "en");
  if (before) setenv("FONTCONFIG_FILE", kept.c_str(), 1);
  else unsetenv("FONTCONFIG_FILE");
  std::stringstream log;
  log << std::ifstream(dir.path() + "/run.log").rdbuf();
  ASSERT_TRUE(WIFEXITED(status)) << log.str();
  EXPECT_EQ(WEXITSTATUS(status), 1) << log.str();
  EXPECT_NE(log.str().find("no font is installed"), std::string::npos) << log.str();
  EXPECT_FALSE(fs::exists(dir.path() + "/title.png"));
  EXPECT_FALSE(fs::exists(dir.path() + "/saves/quellmar_save.json"));
}
