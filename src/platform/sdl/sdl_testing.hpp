#pragma once
// Puts input into SDL's event queue as the system would, and reads back PNG
// files: for the tests of the SDL back end, without SDL headers in the tests.
#include <cstdint>
#include <string>
#include <vector>

namespace platform::sdl_testing {

// A mouse button (left) pressed or released at a point of the window, in window coordinates.
void push_mouse_button(std::uint32_t window_id, bool down, int x, int y);
void push_mouse_motion(std::uint32_t window_id, int x, int y);
// A finger touching, moving or lifting at a point given as fractions of the window.
void push_finger(std::uint32_t window_id, const char* what, double fx, double fy, long long finger = 1);
// Keys by name: "escape", "ac_back", "return", "kp_enter", "backspace".
void push_key(std::uint32_t window_id, const std::string& key);
void push_text(std::uint32_t window_id, const std::string& utf8);
// An input method's composition, in an event of 32 bytes or, extended, whole.
void push_editing(std::uint32_t window_id, const std::string& utf8, bool extended);
// Window events by name: "focus_gained", "focus_lost", "close", "exposed"; app
// events: "background", "foreground"; and "quit".
void push_event(std::uint32_t window_id, const std::string& what);

struct png_summary {
  bool ok = false;
  int width = 0, height = 0;
  int distinct_colours = 0;     // counted up to 4096
  double share_unlike_corner = 0;  // pixels that differ from the top-left one
  std::vector<std::uint32_t> pixels;  // 0xRRGGBB, row by row
  std::uint32_t at(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < height ? pixels[static_cast<std::size_t>(y) * width + x] : 0;
  }
};
png_summary read_png(const std::string& path);
// Writes a PNG of one colour (for fixtures of art).
bool write_png(const std::string& path, int w, int h, std::uint32_t rrggbb);

}  // namespace platform::sdl_testing
