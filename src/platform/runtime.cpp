/*
 * Drives the game on one clock of whole milliseconds: advancing it steps from one due moment to
 * the next and runs the frame, the timers and the posted tasks there. Touches, keys and typed text
 * arrive between steps, and their handlers' posted tasks are run before control returns. Other
 * threads hand in work through a locked queue of its own, which is emptied into the main one.
 * Timers, the focused field, the pressed node and the dragged node are held weakly, so each use
 * checks that they still exist. The last functions choose the language and the folders.
 */
#include "platform/runtime.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>

#include "platform/utf8.hpp"

namespace platform {

// ---- timer ----

void timer::start() {
  // Starting a running timer leaves its due time alone; it does not begin the delay again.
  if (running_) return;
  running_ = true;
  next_ms_ = rt_->now_ms() + std::max<std::int64_t>(1, static_cast<std::int64_t>(std::llround(delay_)));
}

void timer::stop() { running_ = false; }

// Handlers stay bound; only the count and the running state go back. A plain stop keeps the count
// too.
void timer::reset() {
  running_ = false;
  count_ = 0;
}

void timer::bind(const std::string& key, std::function<void()> fn) {
  for (auto& h : handlers_)
    if (h.first == key) {
      // Replaced in place, so the handler keeps its turn in the calling order.
      h.second = std::move(fn);
      return;
    }
  handlers_.emplace_back(key, std::move(fn));
}

void timer::unbind(const std::string& key) {
  std::erase_if(handlers_, [&](const auto& h) { return h.first == key; });
}

bool timer::bound(const std::string& key) const {
  return std::any_of(handlers_.begin(), handlers_.end(), [&](const auto& h) { return h.first == key; });
}

void timer::tick() {
  ++count_;
  // Counted from the last due time and set before the handlers run, so a handler that restarts the
  // timer has the last word. The floor of 1 matters: a delay of 0.4 rounds to 0, and a timer due
  // again at the same moment would keep advance from ever moving on.
  next_ms_ += std::max<std::int64_t>(1, static_cast<std::int64_t>(std::llround(delay_)));
  const auto todo = handlers_;  // a handler may stop the timer or unbind itself
  for (const auto& [key, fn] : todo) {
    // An earlier handler of this tick may have unbound this one. Stopping the timer does not hold
    // back the rest, and a handler rebound meanwhile still runs its old function this once.
    if (!bound(key)) continue;
    run_guarded(key, fn);
  }
}

// ---- sound ----

void sound_channel::stop() {
  // A second stop does nothing, so the back end hears of one stop at most for each play.
  if (!playing_ || !be_) return;
  playing_ = false;
  be_->stop_sound(id_);
}

std::shared_ptr<sound_channel> sound::play(double /*start_ms*/, int loops, const sound_transform& t) {
  auto ch = std::make_shared<sound_channel>();
  ch->be_ = be_;
  ch->asset_ = asset_;
  ch->id_ = be_->play_sound(asset_, loops, t.volume);
  ch->playing_ = true;
  return ch;
}

// ---- runtime ----

runtime::runtime(backend& be, runtime_options opts)
    : be_(&be),
      opts_(std::move(opts)),
      strings_([this](std::function<void()> fn) { post(std::move(fn)); }, opts_.data_dir + "/text") {}

runtime::~runtime() = default;

// The caller owns the timer: the list here holds it weakly, so one that nobody keeps stops ticking
// and is dropped at the next step.
std::shared_ptr<timer> runtime::make_timer(double delay_ms, std::string name) {
  auto t = std::shared_ptr<timer>(new timer(*this, delay_ms, std::move(name)));
  timers_.push_back(t);
  return t;
}

void runtime::post(std::function<void()> fn) { tasks_.push_back(std::move(fn)); }

void runtime::post_from_worker(std::function<void()> fn) {
  std::lock_guard<std::mutex> hold(worker_tasks_lock_);
  worker_tasks_.push_back(std::move(fn));
  worker_tasks_waiting_.store(true, std::memory_order_release);
}

// The flag spares the lock on turns when nothing waits. It is cleared under the lock, so a task
// pushed earlier is moved now and one pushed later raises it again.
void runtime::take_worker_tasks() {
  if (!worker_tasks_waiting_.load(std::memory_order_acquire)) return;
  std::lock_guard<std::mutex> hold(worker_tasks_lock_);
  for (auto& fn : worker_tasks_) tasks_.push_back(std::move(fn));
  worker_tasks_.clear();
  worker_tasks_waiting_.store(false, std::memory_order_release);
}

void runtime::run_tasks() {
  take_worker_tasks();
  // Only the tasks waiting now: a task that posts another leaves it for the next turn.
  std::size_t n = tasks_.size();
  // The second test is needed because a task may itself run the queue and leave fewer than were
  // counted.
  while (n-- > 0 && !tasks_.empty()) {
    // Taken off the queue before it runs, so a nested run of the queue cannot start it again.
    auto fn = std::move(tasks_.front());
    tasks_.pop_front();
    run_guarded("posted task", fn);
  }
}

std::int64_t runtime::next_frame_ms() const {
  // Frame k falls at k * 1000 / 30 ms, rounded up to the millisecond.
  const std::int64_t k = frame_index_ + 1;
  // Worked out from the frame's index, not by adding a rounded step, so the rounding never piles
  // up: frames 1, 2 and 3 fall at 34, 67 and 100 ms.
  return (k * 1000 + frames_per_second - 1) / frames_per_second;
}

// Plays everything due up to the new time, in order, with the clock standing at each due moment
// while its handlers run. A negative step counts as 0 and still runs the waiting tasks.
void runtime::advance(std::int64_t ms) {
  const std::int64_t target = now_ms_ + std::max<std::int64_t>(0, ms);
  run_tasks();
  for (;;) {
    std::erase_if(timers_, [](const auto& w) { return w.expired(); });
    std::int64_t next = next_frame_ms();
    for (const auto& w : timers_)
      if (auto t = w.lock(); t && t->running_) next = std::min(next, t->next_ms_);
    if (next > target) break;
    now_ms_ = next;
    // A frame due now comes first, then the timers due now, in the order they were made.
    if (next_frame_ms() <= now_ms_) {
      // Raised before the frame runs, so a handler that advances the clock itself does not get the
      // same frame twice.
      ++frame_index_;
      frame();
      run_tasks();
    }
    // A copy, since a handler may make a timer and so grow the list during the loop.
    const auto snapshot = timers_;
    for (const auto& w : snapshot) {
      auto t = w.lock();
      // Checked again here: the frame, a task or an earlier timer may have stopped or released it.
      if (t && t->running_ && t->next_ms_ <= now_ms_) t->tick();
    }
    run_tasks();
    // The clock stays at this moment and does not jump to the target.
    if (be_->exit_requested()) return;
  }
  now_ms_ = target;
  run_tasks();
}

void runtime::run_frames(int n) {
  // Each round advances exactly to the next frame: from 0 that is 34 ms, then 33.
  for (int i = 0; i < n && !be_->exit_requested(); ++i) advance(next_frame_ms() - now_ms_);
}

void runtime::frame() {
  if (first_frame_) {
    // Cleared before the call, so it runs once and may set another for the next frame.
    auto fn = std::move(first_frame_);
    first_frame_ = nullptr;
    fn();
  }
  if (!root_ || !display_object::any_bound(event_kind::frame)) return;
  // Gathered before the first one runs and held by shared pointers: a node that an earlier
  // listener takes off the tree stays alive and is still called.
  std::vector<std::shared_ptr<display_object>> listeners;
  collect_listeners(*root_, event_kind::frame, listeners);
  for (auto& n : listeners) {
    event e{event_kind::frame, n.get(), n.get(), pointer_x_, pointer_y_};
    n->fire(e);
  }
}

void runtime::dispatch_pointer(event_kind kind, const std::shared_ptr<display_object>& hit, double x, double y) {
  if (!hit) return;
  // The path from the node that was hit out to the root, taken before any handler runs.
  std::vector<std::shared_ptr<display_object>> path;
  for (display_object* n = hit.get(); n; n = n->parent()) path.push_back(n->shared_from_this());
  // The target stays the node that was hit while the current node moves outwards; every node of
  // the path is called, even if a handler has since moved it.
  for (auto& n : path) {
    event e{kind, hit.get(), n.get(), x, y};
    n->fire(e);
  }
}

void runtime::pointer_down(double x, double y) {
  pointer_down_ = true;
  pointer_x_ = x;
  pointer_y_ = y;
  auto hit = hit_test(root_, x, y);
  pressed_ = hit;
  // Noted before the focus moves and before handlers run, so any change they make to the display
  // forces a new search on release.
  press_hit_ = {true, display_generation(), root_.get(), x, y};
  if (auto tf = std::dynamic_pointer_cast<text_field>(hit); tf && tf->input()) focus(tf);
  dispatch_pointer(event_kind::press, hit, x, y);
  run_tasks();
}

void runtime::pointer_move(double x, double y) {
  pointer_x_ = x;
  pointer_y_ = y;
  if (auto n = drag_node_.lock()) {
    double px = x, py = y;
    if (auto* p = n->parent()) p->stage_to_local(x, y, px, py);
    const rect b = drag_bounds_.normalized();
    // The bounds are in the parent's coordinates, like the node's position. They must be
    // normalized, because clamp needs its lower limit not to exceed the upper.
    n->set_position(std::clamp(px + drag_dx_, b.x, b.x + b.width), std::clamp(py + drag_dy_, b.y, b.y + b.height));
  }
}

void runtime::pointer_up(double x, double y) {
  // A dragged node reaches its final place before the release handlers look at it.
  pointer_move(x, y);
  pointer_down_ = false;
  auto pressed = pressed_.lock();
  pressed_.reset();
  const press_hit& p = press_hit_;
  const bool same = p.valid && p.generation == display_generation() && p.root == root_.get() && p.x == x && p.y == y;
  press_hit_ = {};
  // With the same point, root and display generation the search would give the same node, so it is
  // skipped.
  auto hit = same ? pressed : hit_test(root_, x, y);
  dispatch_pointer(event_kind::release, hit, x, y);
  // A tap needs press and release on the same node, and follows the release. A pressed node that
  // has gone gives none.
  if (hit && pressed == hit) dispatch_pointer(event_kind::tap, hit, x, y);
  if (root_ && display_object::any_bound(event_kind::release_anywhere)) {
    // Gathered after release and tap have run, so listeners bound by those handlers are called
    // too. When nothing was hit, the root is the target.
    std::vector<std::shared_ptr<display_object>> listeners;
    collect_listeners(*root_, event_kind::release_anywhere, listeners);
    for (auto& n : listeners) {
      event e{event_kind::release_anywhere, hit ? hit.get() : root_.get(), n.get(), x, y};
      n->fire(e);
    }
  }
  run_tasks();
}

void runtime::focus(std::shared_ptr<text_field> field) {
  auto old = focus_.lock();
  if (old && old != field) old->set_composition("");
  // The focused field is drawn with its box and caret: a move of the focus is a change of the screen.
  if (old != field) touch_display();
  focus_ = std::move(field);
}

// The focus itself is kept while the field is hidden or takes no input; typing simply finds no
// field until it is shown again.
std::shared_ptr<text_field> runtime::text_input_field() const {
  auto f = focus_.lock();
  if (!f || !f->input() || !root_ || !f->shown_under(root_.get())) return nullptr;
  return f;
}

void runtime::key_down(int code) {
  if (auto f = text_input_field()) {
    // While text is being composed the keys belong to the input method: the field gets none, and
    // only the back key reaches the game.
    if (!f->composition().empty()) {
      if (code == key_back && on_key_) on_key_(code);
      run_tasks();
      return;
    }
    event e{event_kind::key_down, f.get(), f.get(), 0, 0};
    e.key = code;
    f->fire(e);
  }
  if (on_key_) on_key_(code);
  run_tasks();
}

void runtime::text_input(const std::string& utf8) {
  auto f = text_input_field();
  if (!f) return;
  // Committed text takes the place of the composition, which goes even when no room is left for
  // the new text.
  f->set_composition("");
  std::string add = utf8::clean_line(utf8);
  if (f->max_chars() > 0) {
    const std::size_t have = utf8::code_points(f->text());
    // Room is counted in code points, not bytes: with a limit of 10 and 8 present, 5 typed give 2.
    // A text already past the limit gives 0, where the unsigned subtraction would wrap.
    const std::size_t room = have < static_cast<std::size_t>(f->max_chars()) ? f->max_chars() - have : 0;
    add = utf8::first_code_points(add, room);
  }
  if (add.empty()) return;
  f->append_text(add);
  f->fire(event{event_kind::change, f.get(), f.get(), 0, 0});
  run_tasks();
}

void runtime::text_editing(const std::string& utf8) {
  if (auto f = text_input_field()) f->set_composition(utf8::clean_line(utf8));
}

void runtime::erase_last_character() {
  auto f = text_input_field();
  // During a composition, erasing is left to the input method.
  if (!f || !f->composition().empty() || f->text().empty()) return;
  std::string t = f->text();
  utf8::drop_last(t);
  f->set_text(t);
  f->fire(event{event_kind::change, f.get(), f.get(), 0, 0});
  run_tasks();
}

void runtime::activate() {
  if (on_activate_) on_activate_();
  run_tasks();
}

void runtime::deactivate() {
  if (on_deactivate_) on_deactivate_();
  run_tasks();
  // A paused game may be stopped without another word: what is being written lands first.
  wait_for_workers();
}

void runtime::start_drag(const std::shared_ptr<display_object>& node, const rect& bounds) {
  if (!node) return;
  drag_node_ = node;
  drag_bounds_ = bounds.normalized();
  // The distance from pointer to node is kept, so the node does not jump to the pointer: a node at
  // 50 grabbed at 60 has -10, and stands at 65 when the pointer is at 75.
  double px = pointer_x_, py = pointer_y_;
  if (auto* p = node->parent()) p->stage_to_local(pointer_x_, pointer_y_, px, py);
  drag_dx_ = node->x() - px;
  drag_dy_ = node->y() - py;
}

void runtime::stop_drag() { drag_node_.reset(); }

std::shared_ptr<sound> runtime::make_sound(const std::string& asset) {
  const auto& a = assets_.get(asset);
  if (a.kind != asset_kind::sound && a.kind != asset_kind::music)
    throw std::runtime_error("asset " + asset + " is not a sound");
  return std::shared_ptr<sound>(new sound(*be_, asset));
}

std::string runtime::device_language() {
  if (!opts_.lang.empty()) return opts_.lang;
  return language_from_locale(be_->preferred_locale());
}

// ---- locale and folders ----

std::string language_from_locale(const std::string& locale) {
  std::string s = locale;
  // Drop the POSIX encoding and modifier: "ja_JP.UTF-8@x" -> "ja_JP".
  if (auto p = s.find_first_of(".@"); p != std::string::npos) s = s.substr(0, p);
  // The language comes first; the script or region may follow in any order, so "zh_TW" and
  // "zh-Hant-HK" both give "zh-TW", while "zh_CN" gives "zh".
  std::vector<std::string> parts;
  std::string cur;
  for (char c : s) {
    if (c == '_' || c == '-') {
      parts.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  parts.push_back(cur);
  std::string lang = parts.empty() ? "" : parts[0];
  std::transform(lang.begin(), lang.end(), lang.begin(), [](unsigned char c) { return std::tolower(c); });
  if (lang.empty() || lang == "c" || lang == "posix") return "en";
  if (!std::all_of(lang.begin(), lang.end(), [](unsigned char c) { return std::isalpha(c); })) return "en";
  if (lang == "zh") {
    for (std::size_t i = 1; i < parts.size(); ++i) {
      std::string p = parts[i];
      std::transform(p.begin(), p.end(), p.begin(), [](unsigned char c) { return std::tolower(c); });
      if (p == "tw" || p == "hant") return "zh-TW";
    }
    return "zh";
  }
  return lang;
}

std::string resolve_data_dir(const std::string& given) {
  namespace fs = std::filesystem;
  if (!given.empty()) return given;
  std::error_code ec;
  // This link exists on Linux; where it cannot be read, the folder set at build time is used.
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    for (const fs::path& cand : {exe.parent_path() / "data", exe.parent_path() / ".." / "share" / "quellmar" / "data"})
      if (fs::exists(cand / "assets" / "manifest.json", ec)) return cand.lexically_normal().string();
  }
  return QUELLMAR_SOURCE_DATA_DIR;
}

std::string resolve_save_dir(const std::string& given) {
  if (!given.empty()) return given;
  // A variable that is set but empty counts as unset. With neither set, the folder is relative to
  // the working directory.
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/quellmar";
  if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/quellmar";
  return ".quellmar";
}

}  // namespace platform
