#pragma once
// Whether the texts on a screen stand out from what lies under them: the
// contrast ratio of each shown text against the pixels under its ink, by the
// usual rule of relative luminance, (L1 + 0.05) / (L2 + 0.05), at least 4.5
// for text and 3 for large text (24 units and more, or 19 and more in bold).
//
// How it is measured: the screen is drawn by the SDL back end's own renderer,
// off-screen at 800 x 480, twice: once whole, keeping each text's coverage
// mask, where it landed and the pixels the screen held under it just before
// it was drawn (other texts beneath it included), and once with every text
// field left out. The ink of a text is its mask's pixels of at least half
// coverage. Where the whole draw shows the text's own colour there (taken
// back out of the blend by its coverage), nothing above changed it and the
// ink is judged against the pixels under it at its draw. Where it does not,
// something drawn above it changed it: where the two draws agree, something
// opaque covers it and the pixel is not seen, as it is not where the screen
// held what the draw without texts holds just before a later text was drawn
// there (an opaque box with its own line over the text), or where less than a
// tenth of what the text does to the pixel shows through (the soft edge of an
// opaque outline crossing it); else a veil (a dimming cover)
// lies over it and its ink, as the player sees it, is judged against the
// draw without texts, which the veil dims alike. A text with less than a
// quarter of its ink seen is not judged, nor one under a veil over the whole
// screen or with a quarter of its ink hidden under a picture of a quarter of
// the screen or more (a menu, a hint, a notice or a board laid over it: what
// lies beneath is not in use, even where its ink, black under a dark veil,
// hardly changes), nor one seen mostly through a cover that marks a choice
// closed to the player (the inactive covers, listed in contrast.cpp). A text's ratio is the one
// that nine tenths of its ink reaches, so that a few pixels where an edge
// crosses it do not decide.
//
// Texts drawn inside pictures (the labels of buttons and boards, which the
// manifest's looks draw) are part of their picture and not measured here.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime.hpp"

namespace platform::sdl {
class font_library;
class offscreen_view;
}  // namespace platform::sdl

namespace drive {
class game_driver;
}

namespace contrast {

// The relative luminance of a colour 0xRRGGBB (0 black to 1 white).
double luminance(std::uint32_t rgb);
// The contrast ratio of two colours, 1 to 21.
double ratio(std::uint32_t a, std::uint32_t b);

// One text that does not stand out enough.
struct faint_text {
  std::string path;  // the names of the nodes from the root down to the field
  std::string text;
  double ratio = 0;   // what its ink reaches
  double needed = 0;  // 4.5, or 3 for large text
  int size = 0;       // as drawn, in units
  bool bold = false;
  std::uint32_t ink = 0, under = 0;  // the colours of its ink and of what lies under it, at its median pixel
  std::string screen;                // where it was met (a script's line, a campaign's step)
};

// Measures the screens of one runtime after another.
class meter {
 public:
  explicit meter(platform::sdl::font_library& fonts);
  ~meter();
  meter(const meter&) = delete;
  meter& operator=(const meter&) = delete;
  // Every shown text of the runtime's screen, as it stands now, that reads below its ratio.
  std::vector<faint_text> measure(platform::runtime& rt);
  // How many texts the last measure judged.
  int judged() const { return judged_; }

 private:
  std::unique_ptr<platform::sdl::offscreen_view> view_;
  int judged_ = 0;
};

// One line per text, for a test's message.
std::string describe(const std::vector<faint_text>& found);

// Keeps each text once (by its path and text), in the order met.
class findings {
 public:
  void add(std::vector<faint_text> found, const std::string& screen);
  const std::vector<faint_text>& all() const { return all_; }

 private:
  std::set<std::pair<std::string, std::string>> seen_;
  std::vector<faint_text> all_;
};

// Measures every new screen a game driver passes: after each step that
// changed the display, when the shown nodes (names and texts, figures aside)
// are not those of a screen measured already.
class screen_watch {
 public:
  explicit screen_watch(drive::game_driver& d);
  ~screen_watch();
  screen_watch(const screen_watch&) = delete;
  screen_watch& operator=(const screen_watch&) = delete;
  const std::vector<faint_text>& found() const;
  int screens() const;

 private:
  struct state;
  std::shared_ptr<state> s_;
};

}  // namespace contrast
