// The list of the assets the game asks for by name: all in the game's
// manifest, every name the code writes out among them, and a manifest that
// lacks one refused with its name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

#include "core/asset_names.hpp"
#include "platform/assets.hpp"

namespace fs = std::filesystem;

namespace {

const platform::asset_manifest& game_manifest() {
  static const platform::asset_manifest m = [] {
    platform::asset_manifest out;
    out.load_file(std::string(QUELLMAR_SOURCE_DATA_DIR) + "/assets/manifest.json");
    return out;
  }();
  return m;
}

}  // namespace

TEST(AssetNames, EveryNameOnTheListIsInTheGamesManifestOnce) {
  std::set<std::string> seen;
  for (const auto& name : named_assets()) {
    EXPECT_TRUE(game_manifest().has(name)) << name;
    EXPECT_TRUE(seen.insert(name).second) << name << " is on the list twice";
    EXPECT_TRUE(is_named_asset(name)) << name;
  }
  EXPECT_NO_THROW(check_named_assets(game_manifest()));
  EXPECT_FALSE(is_named_asset("no_such_picture"));
}

// Every text written in the game's code that names an asset of the manifest
// is on the list (names built from a prefix and a number are met by the
// scripted weeks and campaigns, whose drivers refuse a name off the list).
TEST(AssetNames, EveryAssetNameWrittenInTheCodeIsOnTheList) {
  const fs::path src = fs::path(QUELLMAR_SOURCE_DATA_DIR).parent_path() / "src";
  const std::regex literal("\"([A-Za-z0-9_]+)\"");
  int files = 0;
  for (const auto& e : fs::recursive_directory_iterator(src)) {
    const auto ext = e.path().extension();
    if (!e.is_regular_file() || (ext != ".cpp" && ext != ".hpp")) continue;
    ++files;
    std::ifstream in(e.path());
    const std::string text(std::istreambuf_iterator<char>(in), {});
    for (std::sregex_iterator m(text.begin(), text.end(), literal), end; m != end; ++m) {
      const std::string name = (*m)[1];
      if (game_manifest().has(name)) {
        EXPECT_TRUE(is_named_asset(name)) << name << " (" << e.path().filename().string() << ") is not on the list";
      }
    }
  }
  EXPECT_GT(files, 100);
}

// The start refuses a manifest without any one of them, naming it: a
// picture of the title, of the battle, a race's portrait, a page button, a sound.
TEST(AssetNames, AManifestWithoutANamedAssetIsRefusedWithItsName) {
  for (const std::string missing :
       {"open_pic0", "battle_data_board_pic0", "head_slime_king_pic0", "page_block_15_pic0", "happy_end_sud"}) {
    SCOPED_TRACE(missing);
    ASSERT_TRUE(is_named_asset(missing));
    platform::asset_manifest m;
    for (const auto& [name, info] : game_manifest().all())
      if (name != missing) m.add(info);
    try {
      check_named_assets(m);
      ADD_FAILURE() << "the manifest was taken";
    } catch (const platform::unknown_asset& e) {
      EXPECT_EQ(e.name(), missing);
    }
  }
}
