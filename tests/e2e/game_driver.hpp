#pragma once
// The game driver: plays a whole game in-process as a player does, through
// touches, taps, drags and keys on the null back end, on the virtual clock,
// with the game's one random source seeded.
//
//   drive::game_driver d({.lang = "ja", .seed = 7, .save_dir = dir});
//   d.to_title();                 // the logo and its frames, as a start does
//   d.touch("start_btn_mc0");     // the topmost shown node of that name
//   d.wait(4000);                 // the clock runs: frames, timers, tasks
//   for (auto& t : d.touchables()) ...   // what a player could touch now
//   d.touch(d.touchables()[0]);
//   d.state()["week_num"]         // the saved state, as the script's `state`
//   d.screen()                    // the display tree, as the script's `tree`
//
// Reading: screen() and state() are the dumps of the headless script driver
// (`tree`, `state`), so a script and this driver see the same things.
// shown() is the flat list of shown nodes (name and text), topmost last.
// touchables() lists the shown nodes with a press, release or tap handler
// that a touch on the stage reaches (nothing above it takes the touch),
// topmost first, each with the point to touch: its centre, or where the
// centre is covered, another point of its bounds that a touch reaches.
//
// Saves: every flush of the store during the driver's life is logged in
// saves(): the store as written, and every file of the save folder right then.
// stop_after_save(n) ends the play right after the n-th save (1 = the first):
// the clock stops within the step that saved (the back end asks to exit, as a
// closed window does) and every later step does nothing. quit() then drops
// the game and leaves the save folder as it was right after that save, so
// that a new driver on the same folder starts where a player who quit there
// would.
//
// Steps: every call that plays (wait, frames, touch, tap, drag, keys, type)
// is a step. After a step that changed the display, the on_screen hooks run.
// The transcript() holds the steps as lines of a headless script (with a
// `shot NNN.png` line each time the shown nodes changed), to replay the same
// play on the SDL back end for pictures of every screen.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/game_root.hpp"
#include "platform/display.hpp"
#include "platform/null/null_backend.hpp"
#include "platform/random.hpp"
#include "platform/runtime.hpp"

namespace drive {

struct options {
  std::string lang = "en";
  std::uint64_t seed = 1;
  std::string save_dir;  // required: the folder of the local store
  std::string data_dir = QUELLMAR_SOURCE_DATA_DIR;
};

// A node a touch can reach: its name, its text when it is a text field (or
// the text of the text field it covers, when it holds one), and the stage
// point of its centre.
struct touchable {
  std::string name;
  std::string text;
  double x = 0, y = 0;
  std::shared_ptr<platform::display_object> node;
};

// A shown node by name and text (empty for a node that holds no text).
struct shown_node {
  std::string name;
  std::string text;
  bool operator==(const shown_node&) const = default;
};

// One flush of the store: what it wrote, the save folder's files then, and
// the game's random source as it stood (the game does not save its rolls: a
// resumed run that should roll as the first one did takes it over).
struct save_record {
  nlohmann::json store;
  platform::random_source random;
  std::map<std::string, std::string> files;  // file name -> bytes
  std::int64_t at_ms = 0;                    // the virtual clock then
  std::size_t step = 0;                      // the step that saved (1 = the first)
};

class game_driver {
 public:
  explicit game_driver(options o);
  ~game_driver();
  game_driver(const game_driver&) = delete;
  game_driver& operator=(const game_driver&) = delete;

  // ---- playing ----
  // The first frame (the game's start-up) and the logo to the title screen.
  void to_title();
  void wait(std::int64_t ms);
  void frames(int n);
  // Presses and releases at the centre of the topmost shown node of that
  // name (as the script's `touch`); false (nothing done) when no such node is
  // shown.
  bool touch(const std::string& name);
  // Presses and releases at a touchable's point.
  void touch(const touchable& t);
  // The touchable of that name, at its point; false when none is offered.
  bool touch_offered(const std::string& name);
  void tap(double x, double y);
  // Press at the first point, ten moves one frame apart, release at the second.
  void drag(double x1, double y1, double x2, double y2);
  void key_back();
  void key_enter();
  void type(const std::string& text);
  // Waits in steps of `step_ms` until `done` holds, at most `most_ms`;
  // true when it held.
  bool wait_until(const std::function<bool()>& done, std::int64_t most_ms = 20000, std::int64_t step_ms = 100);

  // ---- reading ----
  // Kept until the next step (nothing else changes the game); forget_reads()
  // drops it after a test changed the game by hand.
  const std::vector<touchable>& touchables() const;
  void forget_reads() { offers_valid_ = false; }
  bool can_touch(const std::string& name) const;
  std::vector<shown_node> shown() const;
  // The text of the topmost shown node of that name ("" when none is shown).
  std::string text_of(const std::string& name) const;
  bool is_shown(const std::string& name) const;
  nlohmann::ordered_json screen() const;
  nlohmann::ordered_json state() const;

  game_root& root() { return *root_; }
  const game_root& root() const { return *root_; }
  platform::runtime& runtime() { return *rt_; }
  platform::null_backend& backend() { return *be_; }
  const options& opts() const { return opts_; }

  // ---- saves ----
  const std::vector<save_record>& saves() const { return saves_; }
  void stop_after_save(std::size_t n) { stop_after_ = n; }
  // Whether each save is kept in saves() with the folder's files (on by
  // default); a long campaign turns it off and only counts its saves.
  void keep_saves(bool on) { keep_saves_ = on; }
  std::size_t save_count() const { return save_count_; }
  // Whether play has stopped (after the chosen save, or the game asked to exit).
  bool stopped() const { return stopped_ || (be_ && be_->exit_requested()); }
  // Drops the game; after a stop at a save the save folder is put back as it
  // was right after that save.
  void quit();

  // ---- hooks and record ----
  void on_screen(std::function<void(game_driver&)> fn) { hooks_.push_back(std::move(fn)); }
  const std::vector<std::string>& transcript() const { return transcript_; }
  std::string transcript_text() const;
  std::size_t steps() const { return steps_; }

 private:
  void step(const std::string& line, const std::function<void()>& play);
  void saved(const std::string& path);
  std::string screen_signature() const;

  options opts_;
  std::unique_ptr<platform::null_backend> be_;
  std::unique_ptr<platform::runtime> rt_;
  std::shared_ptr<game_root> root_;
  std::function<void(const std::string&)> observer_before_;
  std::vector<save_record> saves_;
  std::size_t stop_after_ = 0;
  bool keep_saves_ = true;
  std::size_t save_count_ = 0;
  bool stopped_ = false;
  std::vector<std::function<void(game_driver&)>> hooks_;
  std::vector<std::string> transcript_;
  std::string last_signature_;
  int shots_ = 0;
  std::size_t steps_ = 0;
  mutable std::vector<touchable> offers_;
  mutable std::size_t offers_step_ = 0;
  mutable bool offers_valid_ = false;
};

// The two lists of shown nodes, line by line, where they differ ("" when equal).
std::string difference(const std::vector<shown_node>& a, const std::vector<shown_node>& b);

}  // namespace drive
