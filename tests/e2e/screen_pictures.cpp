/*
 * Checks that a screenshot really shows the texts its tree dump lists. read_screen_picture turns a
 * picture file into plain RGB pixels; texts_not_inked flattens the dump into boxes in drawing
 * order, drops those it cannot judge, and looks in the remaining boxes for the text's own colour
 * among other colours. The drawing order matters, because a picture later in the list may cover an
 * earlier text.
 */
#include "e2e/screen_pictures.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "platform/sdl/picture_files.hpp"

namespace e2e {

namespace {

// A pixel within this much of a text's colour in each channel counts as its ink.
constexpr int ink_slack = 40;

// Compares channel by channel, so smoothed glyph edges still match: 0x80 against 0xA8 differs by
// 40 and is near, against 0xA9 by 41 and is not.
bool near(std::uint32_t a, std::uint32_t b) {
  for (int shift : {16, 8, 0})
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > ink_slack)
      return false;
  return true;
}

// The node points into the caller's tree, which must outlive the list.
struct placed {
  const nlohmann::json* node;
  bool text;
  double x0, y0, x1, y1;
};

// Every shown text and picture in drawing order, with its box on the stage.
void collect(const nlohmann::json& n, const nlohmann::json& assets, double x, double y, std::vector<placed>& out) {
  // Hidden, faded or scaled nodes are left out: they are not where the dump's boxes say.
  if (n.value("visible", true) == false || n.contains("alpha") || n.contains("scale")) return;
  // Positions in the dump are relative to the parent, so they add up on the way down.
  x += n.value("x", 0.0);
  y += n.value("y", 0.0);
  const std::string kind = n.value("kind", "");
  // A text without a format has no colour to look for and is passed over.
  if (kind == "text" && !n.value("text", "").empty() && n.contains("format")) {
    out.push_back({&n, true, x, y, x + n.value("width", 0.0), y + n.value("height", 0.0)});
  } else if (kind == "clip" && n.contains("asset") && assets.contains(n["asset"].get<std::string>())) {
    const auto& a = assets[n["asset"].get<std::string>()];
    out.push_back({&n, false, x, y, x + a.value("width", 0.0), y + a.value("height", 0.0)});
  }
  // Children follow their parent, which keeps the list in drawing order.
  if (n.contains("children"))
    for (const auto& c : n["children"]) collect(c, assets, x, y, out);
}

}  // namespace

std::vector<std::string> texts_not_inked(const screen_picture& p, const nlohmann::json& tree,
                                         const nlohmann::json& assets, int& checked) {
  std::vector<std::string> out;
  checked = 0;
  // An empty result with checked at 0 means nothing was looked at, not that all texts were found.
  if (!p.read || !tree.is_object()) return out;
  std::vector<placed> all;
  collect(tree, assets, 0, 0, all);
  for (std::size_t i = 0; i < all.size(); ++i) {
    const placed& t = all[i];
    // Boxes that leave the picture would index pixels outside it; boxes under 4 pixels a side are
    // too small to judge.
    if (!t.text || t.x0 < 0 || t.y0 < 0 || t.x1 > p.width || t.y1 > p.height || t.x1 - t.x0 < 4 || t.y1 - t.y0 < 4)
      continue;
    // A picture drawn after it over its box may hide it.
    bool overlapped = false;
    // The comparisons are strict, so a picture that merely touches the text's edge does not count
    // as covering it.
    for (std::size_t j = i + 1; j < all.size() && !overlapped; ++j)
      overlapped = !all[j].text && all[j].x0 < t.x1 && all[j].x1 > t.x0 && all[j].y0 < t.y1 && all[j].y1 > t.y0;
    if (overlapped) continue;
    ++checked;
    const std::uint32_t own = (*t.node)["format"].value("color", 0u) & 0xFFFFFFu;
    bool inked = false, other = false;
    // Both kinds of pixel are needed: on an all-black picture a white text finds no ink, and a
    // black text finds nothing but ink, so both are reported.
    for (int py = static_cast<int>(t.y0); py < static_cast<int>(t.y1) && !(inked && other); ++py)
      for (int px = static_cast<int>(t.x0); px < static_cast<int>(t.x1); ++px)
        (near(p.pixels[static_cast<std::size_t>(py) * p.width + px], own) ? inked : other) = true;
    if (!(inked && other)) out.push_back(t.node->value("name", "") + " \"" + t.node->value("text", "") + "\"");
  }
  return out;
}

// On failure read stays false and error holds the reason.
screen_picture read_screen_picture(const std::string& path) {
  screen_picture out;
  SDL_Surface* s = platform::sdl::load_picture(path, out.error);
  if (!s) return out;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  // Freed before the result is tested, so the failing path releases it too.
  SDL_FreeSurface(s);
  if (!argb) {
    out.error = SDL_GetError();
    return out;
  }
  out.width = argb->w;
  out.height = argb->h;
  out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
  SDL_LockSurface(argb);
  for (int y = 0; y < out.height; ++y) {
    // Rows are stepped by pitch in bytes, since a surface may pad each row beyond width times 4.
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                                             static_cast<std::ptrdiff_t>(y) * argb->pitch);
    // The mask drops alpha, leaving 0xRRGGBB.
    for (int x = 0; x < out.width; ++x) out.pixels[static_cast<std::size_t>(y) * out.width + x] = row[x] & 0xFFFFFFu;
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  out.read = true;
  return out;
}

}  // namespace e2e
