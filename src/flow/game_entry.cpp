#include "flow/game_entry.hpp"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "core/asset_names.hpp"
#include "core/game_root.hpp"
#include "core/saved_fields.hpp"

namespace game {

namespace {

// The bytes of the save on disk ("" when there is none).
std::string bytes_of_save(const platform::local_store& store) {
  if (store.file().empty()) return {};
  std::ifstream in(store.file(), std::ios::binary);
  return in ? std::string(std::istreambuf_iterator<char>(in), {}) : std::string();
}

// A root leaves play: its timers and sounds stop and its screens go, so that
// nothing of it runs on while another root plays.
void stand_down(game_root& r) {
  for (const auto* t : {&r.timer02, &r.timer05, &r.timer10, &r.timer15, &r.timer20, &r.timer30, &r.timer40})
    if (*t) (*t)->stop();
  for (const auto* c : {&r.bg_sc, &r.sound_sc_1, &r.sp_sc, &r.sound_sc_2})
    if (*c) (*c)->stop();
  r.remove_all_children();
}

}  // namespace

class game_session : public std::enable_shared_from_this<game_session> {
 public:
  explicit game_session(platform::runtime& rt) : rt_(rt) {}
  ~game_session() { platform::clear_handler_failure_response(ticket_); }
  game_session(const game_session&) = delete;
  game_session& operator=(const game_session&) = delete;

  void begin(std::shared_ptr<game_root> root) {
    root_ = std::move(root);
    std::weak_ptr<game_session> weak = shared_from_this();
    ticket_ = platform::set_handler_failure_response([weak](const std::string& key, const std::string& what) {
      if (auto s = weak.lock()) s->failed(key, what);
    });
  }

  const std::shared_ptr<game_root>& root() const { return root_; }

  void end() {
    platform::clear_handler_failure_response(ticket_);
    if (!root_) return;
    stand_down(*root_);
    if (rt_.root() == root_) rt_.set_root(nullptr);
    root_.reset();
  }

 private:
  // Inside the dispatch that failed: the game plays on once it has returned.
  void failed(const std::string& key, const std::string& what) {
    last_failure_ = "the handler " + key + " failed: " + what;
    if (play_on_due_ || !root_) return;
    play_on_due_ = true;
    std::weak_ptr<game_session> weak = shared_from_this();
    rt_.post([weak] {
      if (auto s = weak.lock()) s->play_on();
    });
  }

  // A new root takes over from the one that failed and loads the last save as
  // START does. A failure before anything new is saved is a failure on the
  // same save; the third ends the game, as does the twentieth in a run.
  void play_on() {
    play_on_due_ = false;
    if (!root_) return;
    // The save being written lands before the new root reads it.
    root_->savedata.wait_for_writes();
    std::string save = bytes_of_save(root_->savedata);
    failures_on_save_ = save == resumed_from_ ? failures_on_save_ + 1 : 1;
    resumed_from_ = std::move(save);
    if (failures_on_save_ > resumes_from_one_save || resumes_ >= resumes_in_one_run) {
      end();
      throw platform::fatal_fault(
          "the game failed again each time it played on from its last save (" + last_failure_ +
          "); the save is kept as it stands");
    }
    ++resumes_;
    std::fprintf(stderr, "quellmar: the game plays on from its last save\n");
    auto old = root_;
    auto fresh = game_root::create(rt_);
    fresh->random = old->random;  // the one random source goes on where it stood
    fresh->start_from_save = true;
    stand_down(*old);
    root_ = fresh;
    rt_.set_root(fresh);
    old.reset();
    rt_.run_first_frame_handler();  // game_init; the texts' load then loads the save
  }

  platform::runtime& rt_;
  std::shared_ptr<game_root> root_;
  std::uint64_t ticket_ = 0;
  bool play_on_due_ = false;
  std::string last_failure_;
  std::string resumed_from_;  // the save the last resume loaded
  int failures_on_save_ = 0;  // failures on that save
  int resumes_ = 0;
};

std::shared_ptr<platform::container> game_handle::root() const { return session ? session->root() : nullptr; }

void game_handle::end() {
  if (session) session->end();
}

game_handle start_game(platform::runtime& rt, std::optional<std::uint64_t> seed,
                       const std::function<platform::asset_manifest()>& manifest) {
  game_handle h;
  auto root = game_root::create(rt, seed ? *seed : (static_cast<std::uint64_t>(std::random_device{}()) << 32 | std::random_device{}()));
  if (manifest) rt.assets() = manifest();
  else if (rt.assets().all().empty()) rt.assets().load_file(rt.options().data_dir + "/assets/manifest.json");
  check_named_assets(rt.assets());
  rt.set_root(root);
  h.session = std::make_shared<game_session>(rt);
  h.session->begin(root);
  std::weak_ptr<game_session> weak = h.session;
  h.state_dump = [weak] {
    auto s = weak.lock();
    return s && s->root() ? dump_saved_state(*s->root()) : nlohmann::ordered_json::object();
  };
  return h;
}

}  // namespace game
