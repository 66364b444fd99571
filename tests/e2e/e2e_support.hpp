#pragma once
// Runs the game's program headless on a script in a folder of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "e2e/known_failures.hpp"
#include "e2e/screen_pictures.hpp"
#include "e2e/text_fit.hpp"
#include "flow/save_test_support.hpp"
#include "support/game_fixture.hpp"
#include "text/game_texts.hpp"

namespace e2e {

// The languages every screen is played in.
inline constexpr const char* languages[] = {"en", "ja", "zh-TW"};

// The game's texts in a language, as a game loads them from its text file:
// what a run played in that language is expected to show.
inline game_texts texts_in(const std::string& lang) {
  test_support::game_fixture g(lang);
  g.start_and_load();
  return static_cast<const game_texts&>(*g.root);
}

// The path of a script of tests/e2e; a path from the root stays as it is.
inline std::string script(const std::string& name) {
  return name.starts_with('/') ? name : std::string(QUELLMAR_TEST_FIXTURES) + "/../e2e/" + name;
}

// Runs `quellmar --headless --seed SEED --script SCRIPT --save-dir SAVES --lang LANG` in `dir`; returns the
// exit status.
//
// A run on the game's own data that ends well is played once more in process
// on a copy of the save folder as it stood, and every screen it passes must
// show each text within its box and standing out from what lies under it (a
// failure names the fields that overflow or read faint).
inline int run_game(const std::string& dir, const std::string& script, const std::string& saves,
                    const std::string& lang, std::uint64_t seed = 7, const std::string& extra_options = "") {
  const bool measure = extra_options.empty();
  const std::string fit_saves = dir + "/fit_saves";
  if (measure) {
    std::filesystem::remove_all(fit_saves);
    if (std::filesystem::exists(saves))
      std::filesystem::copy(saves, fit_saves, std::filesystem::copy_options::recursive);
  }
  const std::string cmd = "cd '" + dir + "' && '" + QUELLMAR_BINARY + "' --headless --seed " + std::to_string(seed) +
                          " --script '" + script +
                          "' --save-dir '" + saves + "' --lang " + lang + " " + extra_options + " >run.log 2>&1";
  const int status = std::system(cmd.c_str());
  if (measure && status == 0) {
    const auto run = text_fit::play_checking(script, fit_saves, lang, seed);
    EXPECT_TRUE(run.ok) << "played in process, " << run.message;
    for (const auto& name : run.unlisted_assets)
      ADD_FAILURE() << script << ": the game asked for the asset " << name << ", which is not on its list";
    const auto overflows = unknown(run.found);
    EXPECT_TRUE(overflows.empty()) << script << " in " << lang << ": texts that do not fit their boxes:\n"
                                   << text_fit::describe(overflows);
    const auto faint = unknown(run.faint);
    EXPECT_TRUE(faint.empty()) << script << " in " << lang
                               << ": texts that do not stand out from what lies under them:\n"
                               << contrast::describe(faint);
  }
  return status;
}

// A save folder "saves" in `dir` holding `store` as the game's saved game; returns the folder.
inline std::string saves_holding(const std::string& dir, const nlohmann::json& store) {
  const std::string saves = dir + "/saves";
  std::filesystem::create_directories(saves);
  save_test::write_bytes(save_test::store_file(saves), store.dump());
  return saves;
}

// Plays a script of tests/e2e in `dir` (see run_game); a failure carries the game's log.
inline ::testing::AssertionResult played(const std::string& dir, const std::string& script_name,
                                          const std::string& saves, const std::string& lang,
                                          std::uint64_t seed = 7, const std::string& extra_options = "") {
  if (run_game(dir, script(script_name), saves, lang, seed, extra_options) == 0) return ::testing::AssertionSuccess();
  std::ostringstream log;
  log << std::ifstream(dir + "/run.log").rdbuf();
  return ::testing::AssertionFailure() << script_name << " failed in " << lang << ":\n" << log.str();
}

inline nlohmann::json read_json(const std::string& path) {
  std::ifstream in(path);
  return nlohmann::json::parse(in, nullptr, false);
}

// The width and height of a PNG file, from its header; (0, 0) when it is no PNG.
inline std::pair<std::uint32_t, std::uint32_t> png_size(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char h[24] = {};
  in.read(reinterpret_cast<char*>(h), sizeof h);
  if (!in || h[1] != 'P' || h[2] != 'N' || h[3] != 'G') return {0, 0};
  auto be32 = [&](int i) {
    return (std::uint32_t(h[i]) << 24) | (std::uint32_t(h[i + 1]) << 16) | (std::uint32_t(h[i + 2]) << 8) | h[i + 3];
  };
  return {be32(16), be32(20)};
}

// Every named screenshot in `dir` is a whole 800 x 480 screen of more than
// one colour; where the script dumped the same screen's tree (the shot's name
// with .json for .png), each text it shows wholly on the screen, with no
// picture drawn over it, is inked on the picture.
inline void expect_screens(const std::string& dir, std::initializer_list<const char*> shots) {
  for (const char* shot : shots) {
    const std::string path = dir + "/" + shot;
    EXPECT_EQ(png_size(path), (std::pair<std::uint32_t, std::uint32_t>{800, 480})) << shot;
    const screen_picture p = read_screen_picture(path);
    ASSERT_TRUE(p.read) << shot << ": " << p.error;
    EXPECT_NE(std::adjacent_find(p.pixels.begin(), p.pixels.end(), std::not_equal_to<>()), p.pixels.end())
        << shot << " is one colour";
    std::string tree = path;
    tree.replace(tree.size() - 4, 4, ".json");
    if (!std::filesystem::exists(tree)) continue;
    int checked = 0;
    static const nlohmann::json assets = read_json(std::string(QUELLMAR_SOURCE_DATA_DIR) + "/assets/manifest.json")["assets"];
    const auto blank = texts_not_inked(p, read_json(tree), assets, checked);
    EXPECT_TRUE(blank.empty())
        << shot << ": of " << checked << " texts on the screen, these show no ink:\n  "
        << [&] {
             std::string s;
             for (const auto& b : blank) s += b + "\n  ";
             return s;
           }();
  }
}

// The first node of that name in a tree dump, or null.
inline const nlohmann::json* find_node(const nlohmann::json& tree, const std::string& name) {
  if (tree.value("name", "") == name) return &tree;
  if (tree.contains("children"))
    for (const auto& c : tree["children"])
      if (auto* f = find_node(c, name)) return f;
  return nullptr;
}

// The text of the first node of that name in a tree dump; empty when there is none.
inline std::string text_of(const nlohmann::json& tree, const std::string& name) {
  const auto* n = find_node(tree, name);
  return n && n->contains("text") ? (*n)["text"].get<std::string>() : "";
}

// The picture of the first node of that name in a tree dump; empty when there is none.
inline std::string asset_of(const nlohmann::json& tree, const std::string& name) {
  const auto* n = find_node(tree, name);
  return n && n->contains("asset") ? (*n)["asset"].get<std::string>() : "";
}

// Whether a node of that name is in a tree dump.
inline bool on_screen(const nlohmann::json& tree, const std::string& name) { return find_node(tree, name) != nullptr; }

// Whether the node of that name in a tree dump has a handler bound to `event` ("tap:wall_atk_2").
inline bool bound(const nlohmann::json& tree, const std::string& node, const std::string& event) {
  const auto* n = find_node(tree, node);
  if (!n || !n->contains("events")) return false;
  for (const auto& e : (*n)["events"])
    if (e == event) return true;
  return false;
}

// The value of a value pair in a state dump: a minus b.
inline double pair_of(const nlohmann::json& state, const char* a, const char* b) {
  return state[a].get<double>() - state[b].get<double>();
}

}  // namespace e2e
