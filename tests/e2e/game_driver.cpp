/*
 * Plays the game in process on a null backend and keeps a transcript of the play in script lines.
 * Actions go through step(), which records the line, plays it, notes a shot when the shown names
 * and texts have changed, and calls the hooks when the display has changed. Store flushes come in
 * through one static observer shared by the live drivers and reach saved(), which can record them
 * and stop the run at a chosen one. quit() then puts the save folder back as it stood at that
 * save.
 */
#include "e2e/game_driver.hpp"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>

#include "core/asset_names.hpp"
#include "core/saved_fields.hpp"
#include "flow/game_entry.hpp"
#include "platform/store.hpp"

namespace drive {

namespace fs = std::filesystem;

namespace {

// The drivers alive now: the store's one write observer hands each flush to
// the driver whose save folder holds the file.
std::vector<game_driver*>& live() {
  static std::vector<game_driver*> drivers;
  return drivers;
}
// The observer that was set before the first live driver took its place: it is still called first
// on each flush, and the last driver to go puts it back.
std::function<void(const std::string&)>& observer_before() {
  static std::function<void(const std::string&)> before;
  return before;
}

std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The shortest decimal form that reads back as the same double, so a point in the transcript loses
// nothing: 0.1 is written "0.1", where std::to_string would give "0.100000".
std::string number(double v) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::to_string(v);
}

// The centre of a node's bounds on the stage, as the script's `touch` takes it.
bool centre_of(const platform::display_object& n, double& x, double& y) {
  platform::rect b;
  if (!n.bounds_in_parent(b)) return false;
  x = b.x + b.width / 2;
  y = b.y + b.height / 2;
  if (auto* p = n.parent()) p->local_to_stage(b.x + b.width / 2, b.y + b.height / 2, x, y);
  return true;
}

// The text of a text field, else of the first text field below the node.
std::string text_in(const platform::display_object& n) {
  if (auto* t = dynamic_cast<const platform::text_field*>(&n)) return t->text();
  if (auto* c = n.as_container())
    for (const auto& k : c->children())
      if (k->visible())
        if (std::string s = text_in(*k); !s.empty()) return s;
  return {};
}

bool takes_touches(const platform::display_object& n) {
  using platform::event_kind;
  return n.has_handlers(event_kind::press) || n.has_handlers(event_kind::tap) ||
         n.has_handlers(event_kind::release);
}

// Topmost first: a container's children from the top down, then itself.
void collect_touchables(const std::shared_ptr<platform::display_object>& root,
                        const std::shared_ptr<platform::display_object>& n, std::vector<touchable>& out) {
  // A hidden node or a mask drops its whole subtree, so its children are not offered either.
  if (!n->visible() || n->is_mask()) return;
  if (auto* c = n->as_container()) {
    const auto& kids = c->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) collect_touchables(root, *it, out);
  }
  if (!takes_touches(*n)) return;
  platform::rect b;
  if (!n->bounds_in_parent(b)) return;
  // The centre first, then points across the middle and the upper and lower
  // quarters: the first that a touch there would reach (nothing above takes
  // it) and that lies on the stage.
  static constexpr double across[] = {0.5, 0.125, 0.25, 0.375, 0.625, 0.75, 0.875};
  static constexpr double down[] = {0.5, 0.25, 0.75};
  // With bounds from x = 100 and a width of 80, the middle row is tried at 140, 110, 120, 130,
  // 150, 160 and 170, then the upper and lower rows likewise. A node with no point that passes is
  // left out of the list.
  for (double fy : down) {
    for (double fx : across) {
      const double lx = b.x + b.width * fx, ly = b.y + b.height * fy;
      double x = lx, y = ly;
      if (auto* p = n->parent()) p->local_to_stage(lx, ly, x, y);
      if (x < 0 || y < 0 || x >= platform::runtime::stage_width || y >= platform::runtime::stage_height) continue;
      auto hit = platform::hit_test(root, x, y);
      bool reaches = false;
      // The hit may be a descendant of the node, such as a label on a button, so the walk goes up
      // the parents until it meets the node or runs out.
      for (const platform::display_object* h = hit.get(); h && !reaches; h = h->parent()) reaches = h == n.get();
      if (!reaches) continue;
      out.push_back({n->name(), text_in(*n), x, y, n});
      return;
    }
  }
}

// Parents come before their children, and a hidden node hides its subtree. A node without a name
// is listed only when it is a text field with some text.
void collect_shown(const platform::display_object& n, std::vector<shown_node>& out) {
  if (!n.visible()) return;
  auto* t = dynamic_cast<const platform::text_field*>(&n);
  if (!n.name().empty() || (t && !t->text().empty())) out.push_back({n.name(), t ? t->text() : ""});
  if (auto* c = n.as_container())
    for (const auto& k : c->children()) collect_shown(*k, out);
}

}  // namespace

game_driver::game_driver(options o) : opts_(std::move(o)) {
  if (opts_.save_dir.empty()) throw std::invalid_argument("the game driver needs a save folder");
  fs::create_directories(opts_.save_dir);
  be_ = std::make_unique<platform::null_backend>();
  rt_ = std::make_unique<platform::runtime>(*be_, platform::runtime_options{opts_.data_dir, opts_.save_dir, opts_.lang});
  auto handle = game::start_game(*rt_, opts_.seed);
  root_ = std::static_pointer_cast<game_root>(handle.root());
  // Every name the game asks for must be on its list of named assets, which the start checks.
  rt_->assets().watch_names([](const std::string& name) {
    // ADD_FAILURE does not end the test, so play goes on and further unlisted names are reported
    // too.
    if (!is_named_asset(name)) ADD_FAILURE() << "the game asked for the asset " << name << ", which is not on its list";
  });
  if (live().empty()) {
    observer_before() = platform::local_store::write_observer;
    platform::local_store::write_observer = [](const std::string& path) {
      if (observer_before()) observer_before()(path);
      // Both folders are brought to canonical form, so a relative and an absolute spelling of the
      // same folder match.
      const auto folder = fs::weakly_canonical(fs::path(path).parent_path());
      for (game_driver* d : live())
        if (fs::weakly_canonical(d->opts_.save_dir) == folder) d->saved(path);
    };
  }
  // The driver joins the list after the game has started, so a flush made during the start is not
  // counted or recorded by it.
  live().push_back(this);
}

// quit() runs while the driver is still listed; a flush that comes once root_ is gone is ignored
// by saved().
game_driver::~game_driver() {
  quit();
  std::erase(live(), this);
  if (live().empty()) {
    platform::local_store::write_observer = observer_before();
    observer_before() = nullptr;
  }
}

void game_driver::saved(const std::string& path) {
  if (stopped_ || !root_) return;  // written after the quit: the folder is put back at quit()
  ++save_count_;
  if (!keep_saves_) return;
  save_record r;
  const std::string bytes = read_file(path);
  // Parsing without exceptions: bytes that are no JSON give a discarded value here, while the raw
  // bytes are still kept in files.
  r.store = nlohmann::json::parse(bytes, nullptr, false);
  for (const auto& e : fs::directory_iterator(opts_.save_dir))
    if (e.is_regular_file()) r.files[e.path().filename().string()] = read_file(e.path());
  r.random = root_->random;
  r.at_ms = rt_->now_ms();
  r.step = steps_;  // counted as the step began
  saves_.push_back(std::move(r));
  // This counts kept records, not save_count_, so a stop needs keep_saves_ on. With stop_after_ at
  // 3 the third record stops the run, and later flushes return at the top, so saves_ stays at 3.
  if (stop_after_ != 0 && saves_.size() == stop_after_) {
    stopped_ = true;
    be_->request_exit();  // the clock stops at once, as when the window closes
  }
}

void game_driver::quit() {
  // A second call does nothing, so a test may quit by itself before the destructor does.
  if (!root_) return;
  rt_->set_root(nullptr);
  offers_.clear();
  offers_valid_ = false;
  root_.reset();
  // The runtime was built on the backend, so it is released before the backend.
  rt_.reset();
  be_.reset();
  // Whatever was written after the stop is cleared away and the files of the chosen record are
  // written back: stop_after_ 3 takes saves_[2]. This waits until the runtime is gone, so that a
  // write made while it closes cannot land on top of the restored files.
  if (stopped_ && stop_after_ != 0 && stop_after_ <= saves_.size()) {
    for (const auto& e : fs::directory_iterator(opts_.save_dir)) fs::remove_all(e.path());
    for (const auto& [name, bytes] : saves_[stop_after_ - 1].files) {
      std::ofstream out(fs::path(opts_.save_dir) / name, std::ios::binary);
      out << bytes;
    }
  }
}

// ---- steps ----

void game_driver::step(const std::string& line, const std::function<void()>& play) {
  // On a stopped or ended run the step is neither recorded nor played.
  if (stopped() || !root_) return;
  const auto generation = platform::display_generation();
  ++steps_;
  transcript_.push_back(line);
  play();
  // A save during play() may have stopped the run. The line stays in the transcript, but no shot
  // is noted and no hook runs.
  if (stopped()) return;
  const std::string sig = screen_signature();
  if (sig != last_signature_) {
    last_signature_ = sig;
    char name[32];
    std::snprintf(name, sizeof name, "%03d.png", ++shots_);
    transcript_.push_back(std::string("shot ") + name);
  }
  // The hooks follow the display generation, not the signature, so they also run after changes
  // that leave names and texts alike and add no shot.
  if (platform::display_generation() != generation)
    for (auto& h : hooks_) h(*this);
}

void game_driver::to_title() {
  wait(1500);
  frames(36);
}

void game_driver::wait(std::int64_t ms) {
  step("wait " + std::to_string(ms), [&] { rt_->advance(ms); });
}

void game_driver::frames(int n) {
  step("frames " + std::to_string(n), [&] { rt_->run_frames(n); });
}

// Aims at the centre of the node without asking whether something lies over it; touch_offered()
// picks a point that reaches the node. False means that no step was recorded.
bool game_driver::touch(const std::string& name) {
  if (stopped() || !root_) return false;
  auto n = platform::find_shown(rt_->root(), name);
  double x, y;
  if (!n || !centre_of(*n, x, y)) return false;
  step("touch " + name, [&] {
    rt_->pointer_down(x, y);
    rt_->pointer_up(x, y);
  });
  return true;
}

// Recorded as a tap at the point found, because that point may differ from the centre a "touch"
// line aims at.
void game_driver::touch(const touchable& t) { tap(t.x, t.y); }

bool game_driver::touch_offered(const std::string& name) {
  if (stopped() || !root_) return false;
  for (const auto& t : touchables())
    if (t.name == name) {
      const touchable chosen = t;  // the step empties the list
      touch(chosen);
      return true;
    }
  return false;
}

void game_driver::tap(double x, double y) {
  step("tap " + number(x) + " " + number(y), [&] {
    rt_->pointer_down(x, y);
    rt_->pointer_up(x, y);
  });
}

void game_driver::drag(double x1, double y1, double x2, double y2) {
  step("drag " + number(x1) + " " + number(y1) + " " + number(x2) + " " + number(y2), [&] {
    rt_->pointer_down(x1, y1);
    // A frame runs after each move, so the game sees the pointer travel: from 0 to 100 it passes
    // 10, 20 and so on, and reaches 100 before the release.
    const int moves = 10;
    for (int i = 1; i <= moves; ++i) {
      rt_->pointer_move(x1 + (x2 - x1) * i / moves, y1 + (y2 - y1) * i / moves);
      rt_->run_frames(1);
    }
    rt_->pointer_up(x2, y2);
  });
}

void game_driver::key_back() {
  step("key back", [&] { rt_->key_down(platform::key_back); });
}

void game_driver::key_enter() {
  step("key enter", [&] { rt_->key_down(platform::key_enter); });
}

void game_driver::type(const std::string& text) {
  step("type " + text, [&] { rt_->text_input(text); });
}

// The condition is tested before the limit, so success on the last wait still counts. With most_ms
// 1000 and step_ms 300 it is tested at 0, 300, 600, 900 and 1200, so the wait can pass the limit
// by less than one step. step_ms must be above zero for the limit to be reached.
bool game_driver::wait_until(const std::function<bool()>& done, std::int64_t most_ms, std::int64_t step_ms) {
  for (std::int64_t waited = 0;; waited += step_ms) {
    if (!root_) return false;
    if (done()) return true;
    if (waited >= most_ms || stopped()) return false;
    wait(step_ms);
  }
}

// ---- reading ----

const std::vector<touchable>& game_driver::touchables() const {
  // The list is built once per step count and reused until the next step. The reference returned
  // is to this shared list, so copy an entry before playing a step.
  if (offers_step_ != steps_ || !offers_valid_) {
    offers_.clear();
    if (rt_ && rt_->root()) collect_touchables(rt_->root(), rt_->root(), offers_);
    offers_step_ = steps_;
    offers_valid_ = true;
  }
  return offers_;
}

bool game_driver::can_touch(const std::string& name) const {
  const auto& all = touchables();
  return std::any_of(all.begin(), all.end(), [&](const touchable& t) { return t.name == name; });
}

std::vector<shown_node> game_driver::shown() const {
  std::vector<shown_node> out;
  if (rt_ && rt_->root()) collect_shown(*rt_->root(), out);
  return out;
}

// Reads the named node itself and does not search its children as text_in() does; a node that is
// absent or no text field gives an empty string.
std::string game_driver::text_of(const std::string& name) const {
  auto n = rt_ && rt_->root() ? platform::find_shown(rt_->root(), name) : nullptr;
  auto* t = dynamic_cast<const platform::text_field*>(n.get());
  return t ? t->text() : "";
}

bool game_driver::is_shown(const std::string& name) const {
  return rt_ && rt_->root() && platform::find_shown(rt_->root(), name) != nullptr;
}

nlohmann::ordered_json game_driver::screen() const {
  return rt_ && rt_->root() ? rt_->root()->dump() : nlohmann::ordered_json::object();
}

nlohmann::ordered_json game_driver::state() const {
  return root_ ? dump_saved_state(*root_) : nlohmann::ordered_json::object();
}

std::string game_driver::screen_signature() const {
  std::string sig;
  // The separators keep name and text apart, so "a" with "bc" differs from "ab" with "c". A node
  // that merely moves leaves the signature as it was.
  for (const auto& n : shown()) sig += n.name + '\x1f' + n.text + '\x1e';
  return sig;
}

std::string game_driver::transcript_text() const {
  std::string s;
  for (const auto& l : transcript_) s += l + "\n";
  return s;
}

std::string difference(const std::vector<shown_node>& a, const std::vector<shown_node>& b) {
  if (a == b) return {};
  std::ostringstream out;
  const std::size_t n = std::max(a.size(), b.size());
  int told = 0;
  // Nodes are compared by position, so one inserted node can make those after it differ too; the
  // report ends after 20 differences. Past the end of the shorter list "(none)" stands in.
  for (std::size_t i = 0; i < n && told < 20; ++i) {
    const shown_node none{"(none)", ""};
    const shown_node& x = i < a.size() ? a[i] : none;
    const shown_node& y = i < b.size() ? b[i] : none;
    if (x == y) continue;
    out << "#" << i << ": " << x.name << " \"" << x.text << "\" | " << y.name << " \"" << y.text << "\"\n";
    ++told;
  }
  return out.str();
}

}  // namespace drive
