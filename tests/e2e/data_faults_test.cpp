// Data files the game cannot work with: one clear message naming the file
// under the data folder, and a clean exit (status 1, no abort).
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "e2e/e2e_support.hpp"
#include "support/temp_dir.hpp"

namespace fs = std::filesystem;

TEST(DataFaults, AManifestWithoutAnAssetTheStartNeedsEndsWithOneClearMessage) {
  test_support::temp_dir dir;
  const std::string data = dir.path() + "/data";
  fs::copy(QUELLMAR_SOURCE_DATA_DIR, data, fs::copy_options::recursive);
  const std::string manifest = data + "/assets/manifest.json";
  nlohmann::ordered_json m = nlohmann::ordered_json::parse(std::ifstream(manifest));
  ASSERT_EQ(m["assets"].erase("orvilogo_pic0"), 1u);
  std::ofstream(manifest, std::ios::trunc) << m.dump();
  std::ofstream(dir.path() + "/run.script") << "frames 5\nquit\n";

  const int status = e2e::run_game(dir.path(), dir.path() + "/run.script", dir.path() + "/saves", "en", 7,
                                   "--data-dir '" + data + "'");
  std::stringstream log;
  log << std::ifstream(dir.path() + "/run.log").rdbuf();
  ASSERT_TRUE(WIFEXITED(status)) << log.str();
  EXPECT_EQ(WEXITSTATUS(status), 1) << log.str();
  EXPECT_NE(log.str().find("assets/manifest.json has no asset orvilogo_pic0"), std::string::npos) << log.str();
  EXPECT_EQ(log.str().find(data), std::string::npos) << log.str();
}
