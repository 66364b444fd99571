#pragma once
// The runtime a phone would give the game: the stage with its display tree,
// the clock with frames, timers and later tasks, touch and key input, dragging,
// sounds, the device and its life cycle. One thread: other threads only post
// tasks to it; nothing here waits but for the game's own workers, at quitting
// and the life-cycle pause.
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/assets.hpp"
#include "platform/backend.hpp"
#include "platform/display.hpp"
#include "platform/strings.hpp"

namespace platform {

class runtime;

// Key codes of the keys the game reads.
constexpr int key_enter = 13;
constexpr int key_back = 16777238;

// A timer with a period in milliseconds that repeats until stopped.
class timer {
 public:
  double delay() const { return delay_; }
  bool running() const { return running_; }
  // Ticks since the last start.
  int current_count() const { return count_; }
  void start();
  void stop();
  void reset();
  // Handlers are bound under a key: binding a key again replaces it.
  void bind(const std::string& key, std::function<void()> fn);
  void unbind(const std::string& key);
  bool bound(const std::string& key) const;
  std::size_t handler_count() const { return handlers_.size(); }
  const std::string& name() const { return name_; }

 private:
  friend class runtime;
  timer(runtime& rt, double delay, std::string name) : rt_(&rt), delay_(delay), name_(std::move(name)) {}
  void tick();
  runtime* rt_;
  double delay_;
  std::string name_;
  bool running_ = false;
  int count_ = 0;
  std::int64_t next_ms_ = 0;
  std::vector<std::pair<std::string, std::function<void()>>> handlers_;
};

// The volume through which a sound plays; taken when the sound starts.
struct sound_transform {
  double volume = 1;
};

class sound_channel {
 public:
  sound_channel() = default;
  void stop();
  const std::string& asset() const { return asset_; }
  int id() const { return id_; }
  bool playing() const { return playing_; }

 private:
  friend class sound;
  backend* be_ = nullptr;
  std::string asset_;
  int id_ = -1;
  bool playing_ = false;
};

class sound {
 public:
  const std::string& asset() const { return asset_; }
  // Plays from `start_ms` (only 0 is used), `loops` times, through the transform.
  std::shared_ptr<sound_channel> play(double start_ms, int loops, const sound_transform& t);

 private:
  friend class runtime;
  sound(backend& be, std::string asset) : be_(&be), asset_(std::move(asset)) {}
  backend* be_;
  std::string asset_;
};

struct runtime_options {
  std::string data_dir;  // folder holding text/, assets/
  std::string save_dir;  // folder of the local store
  std::string lang;      // --lang, empty for the platform's locale
};

class runtime {
 public:
  runtime(backend& be, runtime_options opts);
  ~runtime();
  runtime(const runtime&) = delete;
  runtime& operator=(const runtime&) = delete;

  const runtime_options& options() const { return opts_; }
  backend& back_end() { return *be_; }

  // ---- stage ----
  static constexpr double stage_width = 800, stage_height = 480;
  void set_root(std::shared_ptr<container> root) { root_ = std::move(root); }
  const std::shared_ptr<container>& root() const { return root_; }
  asset_manifest& assets() { return assets_; }
  // A clip made from a manifest asset; a name the manifest lacks throws unknown_asset.
  std::shared_ptr<clip> make_clip(const std::string& asset, const std::string& node_name = "") {
    return assets_.make_clip(asset, node_name);
  }
  // The language of the game's texts, for choosing fonts.
  void set_text_language(std::string code) { text_lang_ = std::move(code); touch_display(); }
  const std::string& text_language() const { return text_lang_; }

  // ---- time ----
  static constexpr int frames_per_second = 30;
  std::int64_t now_ms() const { return now_ms_; }
  std::int64_t frame_count() const { return frame_index_; }
  std::shared_ptr<timer> make_timer(double delay_ms, std::string name = "");
  // Runs fn on the game thread in a later turn, never inside the call that posts it.
  void post(std::function<void()> fn);
  // Moves the clock on by ms, running tasks, timer ticks and frames in time order.
  void advance(std::int64_t ms);
  // Moves the clock on to the n-th next frame.
  void run_frames(int n);
  // Runs the tasks that are waiting, without moving the clock.
  void run_tasks();
  bool tasks_waiting() const { return !tasks_.empty() || worker_tasks_waiting_.load(std::memory_order_acquire); }
  // The one call another thread may make: fn runs on the game thread with
  // the tasks of its next turn.
  void post_from_worker(std::function<void()> fn);
  // What waits for the game's work on other threads (the save's writer) to
  // land. Quitting, the life-cycle pause and a script before each line wait
  // for it; what the workers post then runs at the next turn.
  void on_wait_for_workers(std::function<void()> fn) { wait_for_workers_ = std::move(fn); }
  void wait_for_workers() {
    if (wait_for_workers_) wait_for_workers_();
  }
  // A handler to run once at the first frame (the game root's start-up).
  void on_first_frame(std::function<void()> fn) { first_frame_ = std::move(fn); }
  // Runs the first-frame handler now, alone, without a frame or the tasks it posts.
  void run_first_frame_handler() {
    if (auto fn = std::move(first_frame_)) {
      first_frame_ = nullptr;
      fn();
    }
  }

  // ---- input ----
  void pointer_down(double x, double y);
  void pointer_move(double x, double y);
  void pointer_up(double x, double y);
  // A key goes first to the input field that takes text (an Enter confirms
  // there), then to the key handler; while an input method composes, the key
  // is the input method's and only the back key reaches the key handler.
  void key_down(int code);
  // Committed text for the input field that takes text: one line of valid
  // characters, cut to its max_chars; it ends any composition.
  void text_input(const std::string& utf8);
  // The input method's composition for that field (empty: none any more).
  void text_editing(const std::string& utf8);
  // Backspace: the field's last character goes, unless a composition runs.
  void erase_last_character();
  // The input field that takes text: focused, an input, and shown on the stage.
  std::shared_ptr<text_field> text_input_field() const;
  void activate();
  void deactivate();
  // The focus moves; what the field that loses it was composing goes.
  void focus(std::shared_ptr<text_field> field);
  std::shared_ptr<text_field> focused() const { return focus_.lock(); }
  bool pointer_is_down() const { return pointer_down_; }

  // ---- dragging ----
  // The node follows the pointer, its position kept within the bounds (normalised).
  void start_drag(const std::shared_ptr<display_object>& node, const rect& bounds);
  void stop_drag();
  bool dragging() const { return !drag_node_.expired(); }

  // ---- sound ----
  std::shared_ptr<sound> make_sound(const std::string& asset);

  // ---- device ----
  // The game's language code from --lang or the platform's locale.
  std::string device_language();
  void keep_awake(bool on) { be_->keep_awake(on); }
  // The game ends once what its workers were writing has landed.
  void exit_game() {
    wait_for_workers();
    be_->request_exit();
  }
  bool exit_requested() const { return be_->exit_requested(); }
  void open_url(const std::string& url) { be_->open_url(url); }
  void on_activate(std::function<void()> fn) { on_activate_ = std::move(fn); }
  void on_deactivate(std::function<void()> fn) { on_deactivate_ = std::move(fn); }
  void on_key_down(std::function<void(int)> fn) { on_key_ = std::move(fn); }

  // ---- texts ----
  string_tables& strings() { return strings_; }

 private:
  friend class timer;
  void frame();
  std::int64_t next_frame_ms() const;
  void take_worker_tasks();
  void dispatch_pointer(event_kind kind, const std::shared_ptr<display_object>& hit, double x, double y);

  backend* be_;
  runtime_options opts_;
  std::shared_ptr<container> root_;
  asset_manifest assets_;
  std::string text_lang_ = "en";

  std::int64_t now_ms_ = 0;
  std::int64_t frame_index_ = 0;
  std::function<void()> first_frame_;
  std::vector<std::weak_ptr<timer>> timers_;
  std::deque<std::function<void()>> tasks_;
  std::mutex worker_tasks_lock_;
  std::vector<std::function<void()>> worker_tasks_;
  std::atomic<bool> worker_tasks_waiting_{false};
  std::function<void()> wait_for_workers_;

  bool pointer_down_ = false;
  double pointer_x_ = 0, pointer_y_ = 0;
  std::weak_ptr<display_object> pressed_;
  // What the press hit, kept for the release: where nothing changed since
  // (no change to any node, the same root, the same point) the release is
  // over the same node, and no second search runs.
  struct press_hit {
    bool valid = false;
    std::uint64_t generation = 0;
    const container* root = nullptr;
    double x = 0, y = 0;
  } press_hit_;
  std::weak_ptr<display_object> drag_node_;
  rect drag_bounds_;
  double drag_dx_ = 0, drag_dy_ = 0;
  std::weak_ptr<text_field> focus_;

  std::function<void()> on_activate_, on_deactivate_;
  std::function<void(int)> on_key_;
  string_tables strings_;
};

// Maps a platform locale to the game's language code: "zh" with region TW or
// script Hant gives "zh-TW", "ja" with any region "ja", others their language
// ("en-US" gives "en"); an empty or unusable locale gives "en".
std::string language_from_locale(const std::string& locale);

// The data folder: the given one, else the installed one beside the program,
// else the source tree's.
std::string resolve_data_dir(const std::string& given);
// The save folder: the given one, else the user's data directory for the game.
std::string resolve_save_dir(const std::string& given);

}  // namespace platform
