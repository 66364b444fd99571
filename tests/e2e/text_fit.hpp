#pragma once
// Whether the texts on a screen fit their boxes, measured with the fonts the
// SDL back end draws them with: each shown text field is laid out as the
// renderer lays it out (its face and size in the game's language, wrapped at
// its box's inner width when it wraps, starting 2 units inside its edge) and
// judged against its own box. A field that lies outside the layers the
// screen scrolls (the map's and the boards') must also stay on the screen.
#include <cstdint>
#include <memory>
#include <set>
#include <set>
#include <string>
#include <vector>

#include "e2e/contrast.hpp"
#include "platform/display.hpp"
#include "platform/sdl/fonts.hpp"

namespace drive {
class game_driver;
}
struct game_root;

namespace text_fit {

// One field whose text does not fit.
struct overflow {
  std::string path;  // the names of the nodes from the root down to the field
  std::string text;
  std::string what;  // how it overflows, in units
};

// The layers the screen scrolls: the map is dragged, boards and reports scroll sideways and page up and down.
inline const std::vector<std::string> scrolled_layers = {"sp_a1", "sp_a3"};

// A rectangle on the stage, from its upper left to its lower right corner.
struct stage_rect {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// The longest value a field of each kind can hold, in one language: a field
// that shows a staff member's name, a talent's, a special order's or a race's
// is measured again with the longest of its kind in its place (a name within
// a longer text, a report's label, is replaced where it stands; a text input
// is measured with no more characters than it takes).
class longest_values {
 public:
  longest_values() = default;
  // The longest talent, special-order and race names of the game's texts in
  // the language, by their width in the tables' style, and a 16-character name.
  longest_values(const game_root& root, platform::sdl::font_library& fonts, const std::string& lang);
  // Names of staff shown now (a name on the screen is one of these).
  void set_staff_names(std::vector<std::string> names) { staff_ = std::move(names); }
  // The field's text with its value at its longest; the text itself when it holds none.
  std::string longest(const std::string& text) const;
  const std::string& name() const { return name_; }
  const std::string& talent() const { return talent_; }
  const std::string& special_order() const { return special_order_; }
  const std::string& race() const { return race_; }

 private:
  std::string name_, talent_, special_order_, race_;
  std::set<std::string> talents_, special_orders_, races_;
  std::vector<std::string> staff_;
};

class checker {
 public:
  explicit checker(platform::sdl::font_library& fonts) : fonts_(fonts) {}
  // Every field is measured with its value at its longest too (null: as shown only).
  void set_longest(const longest_values* l) { longest_ = l; }

  // Every text field shown under `root`, drawn in the language `lang`, whose text does not fit its box.
  std::vector<overflow> check(const std::shared_ptr<platform::display_object>& root, const std::string& lang);

  // How one field's text lies in its box (the box's own units): false with a reason when it does not fit.
  bool fits(const platform::text_field& f, const std::string& lang, double scale, std::string& why);

  // Where one field's ink lies on the stage as the renderer draws it (at the
  // scale of the nodes above it): false when it draws nothing.
  bool ink_on_stage(const platform::text_field& f, const std::string& lang, stage_rect& ink);

 private:
  platform::sdl::font_library& fonts_;
  const longest_values* longest_ = nullptr;
  friend struct walker;
};

// One line per overflow, for a test's message.
std::string describe(const std::vector<overflow>& found);

// A script of the game's program played in process, as the program plays it
// headless (the SDL back end off-screen, the virtual clock, the seed), with
// the texts of every screen it passes measured: whether they fit their boxes
// and how they stand out from what lies under them. Pictures, tree and state
// files are not written.
struct checked_run {
  bool ok = true;
  std::string message;                      // the line that could not be played, and why
  std::vector<overflow> found;              // each field and text once, in the order met
  std::vector<contrast::faint_text> faint;  // each field and text once, in the order met
  int screens = 0;                          // how many changed screens were measured
  std::set<std::string> unlisted_assets;    // names the game asked for that are not on its list
};
// Measures every screen a game driver passes (after each step that changed
// the display). While it lives the fonts' measure is the one installed, so
// that fields that narrow their text to their width narrow it as the SDL
// back end draws them; it stays installed until the watch ends.
class screen_watch {
 public:
  explicit screen_watch(drive::game_driver& d);
  ~screen_watch();
  screen_watch(const screen_watch&) = delete;
  screen_watch& operator=(const screen_watch&) = delete;
  // Measures the driver's screen as it stands now.
  void look(drive::game_driver& d);
  // Each field and text once, in the order met.
  const std::vector<overflow>& found() const;
  int screens() const;

 private:
  struct state;
  std::shared_ptr<state> s_;
};

checked_run play_checking(const std::string& script_path, const std::string& save_dir, const std::string& lang,
                          std::uint64_t seed);

}  // namespace text_fit
