#pragma once
// What a picture of the screen holds: its pixels, read from the PNG file the
// headless program wrote, and whether the texts a tree dump of the same
// screen shows are inked on it.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace e2e {

struct screen_picture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;  // 0xRRGGBB, a row after another
  bool read = false;
  std::string error;
};

screen_picture read_screen_picture(const std::string& path);

// The texts of a tree dump that lie wholly on the screen, under no picture
// drawn after them (`assets`: the manifest's, for the pictures' sizes), and
// whose box on the picture holds no pixel of their own colour among others:
// what a blank, black or half-drawn picture leaves out. `checked` counts the
// texts looked at.
std::vector<std::string> texts_not_inked(const screen_picture& p, const nlohmann::json& tree,
                                         const nlohmann::json& assets, int& checked);

}  // namespace e2e
