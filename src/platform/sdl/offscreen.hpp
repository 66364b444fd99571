#pragma once
// A picture of the display tree drawn without a window: the software renderer
// into a surface (800 x 480 for a screenshot; larger sizes draw the stage
// scaled, as a high-DPI window would). Used for pictures of the screen, tests
// and benchmarks. This header includes no SDL header.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime.hpp"

namespace platform::sdl {

class font_library;
class scene_renderer;
struct render_stats;

class offscreen_view {
 public:
  // Draws with `fonts` when given, else with a font library of its own.
  explicit offscreen_view(int width = 800, int height = 480, font_library* fonts = nullptr);
  ~offscreen_view();
  offscreen_view(const offscreen_view&) = delete;
  offscreen_view& operator=(const offscreen_view&) = delete;

  void render(runtime& rt);
  // Draws the focused input field's caret, as the window does (off by default).
  void set_caret(bool on);
  bool save_png(const std::string& path, std::string& error) const;
  // 0xRRGGBB of a pixel of the last render.
  std::uint32_t pixel(int x, int y) const;
  int width() const { return w_; }
  int height() const { return h_; }
  const render_stats& stats() const;
  scene_renderer& scene();
  font_library& fonts();
  // The last render's pixels, 0xRRGGBB, a row after another.
  std::vector<std::uint32_t> pixels() const;

 private:
  struct impl;
  std::unique_ptr<impl> p_;
  int w_, h_;
};

}  // namespace platform::sdl
