#pragma once
// A game root for the benchmarks on the null back end: started on a store
// written into its own save folder and played through START to the screen
// the store was saved at, or only started, with its texts loaded.
#include <memory>
#include <string>

#include "core/game_root.hpp"
#include "flow/save_test_support.hpp"
#include "platform/null/null_backend.hpp"
#include "platform/runtime.hpp"
#include "support/temp_dir.hpp"

namespace bench_states {

struct bench_game {
  test_support::temp_dir saves;
  platform::null_backend be;
  platform::runtime rt{be, platform::runtime_options{QUELLMAR_SOURCE_DATA_DIR, saves.path(), "en"}};
  std::shared_ptr<game_root> root;

  // Started: the first frame's handler run and the texts loaded.
  explicit bench_game(std::uint64_t seed = 7) {
    rt.assets().load_file(std::string(QUELLMAR_SOURCE_DATA_DIR) + "/assets/manifest.json");
    root = game_root::create(rt, seed);
    rt.set_root(root);
    rt.run_first_frame_handler();
    rt.advance(0);
  }

  // The store written as the saved game, then the title, START, the 4 s of
  // loading and the banner's 2 s: the saved step's screen stands.
  void open(const std::string& store_bytes) {
    save_test::write_bytes(save_test::store_file(saves.path()), store_bytes);
    rt.advance(1500);
    rt.run_frames(35);
    touch("start_btn_mc0");
    rt.advance(4000);
    rt.advance(2000);
  }

  // Presses and releases at the centre of the topmost shown node of that
  // name; false when there is none.
  bool touch(const std::string& name) {
    auto n = platform::find_shown(root, name);
    platform::rect b;
    if (!n || !n->bounds_in_parent(b)) return false;
    double x = b.x + b.width / 2, y = b.y + b.height / 2;
    if (n->parent()) n->parent()->local_to_stage(b.x + b.width / 2, b.y + b.height / 2, x, y);
    rt.pointer_down(x, y);
    rt.pointer_up(x, y);
    return true;
  }
};

}  // namespace bench_states
