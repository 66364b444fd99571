#pragma once
// Runs the game's program headless on a script in a folder of its own.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace e2e {

// Runs `quellmar --headless --seed SEED --script SCRIPT --save-dir SAVES --lang LANG` in `dir`; returns the
// exit status.
inline int run_game(const std::string& dir, const std::string& script, const std::string& saves,
                    const std::string& lang, std::uint64_t seed = 7, const std::string& extra_options = "") {
  const std::string cmd = "cd '" + dir + "' && '" + QUELLMAR_BINARY + "' --headless --seed " + std::to_string(seed) +
                          " --script '" + script +
                          "' --save-dir '" + saves + "' --lang " + lang + " " + extra_options + " >run.log 2>&1";
  return std::system(cmd.c_str());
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

// Whether a node of that name is in a tree dump.
inline bool on_screen(const nlohmann::json& tree, const std::string& name) { return find_node(tree, name) != nullptr; }

// The value of a value pair in a state dump: a minus b.
inline double pair_of(const nlohmann::json& state, const char* a, const char* b) {
  return state[a].get<double>() - state[b].get<double>();
}

}  // namespace e2e
