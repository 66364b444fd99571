#pragma once
// A game root on the null back end with a fixed seed and a fresh save folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/game_root.hpp"
#include "platform/null/null_backend.hpp"
#include "platform/runtime.hpp"
#include "support/temp_dir.hpp"

namespace test_support {

class game_fixture {
 public:
  // The save folder is made inside `saves_base`.
  explicit game_fixture(std::string lang = "en", std::string data_dir = QUELLMAR_SOURCE_DATA_DIR,
                        const std::string& saves_base = std::filesystem::temp_directory_path().string())
      : saves(saves_base), rt(be, platform::runtime_options{data_dir, saves.path(), lang}) {
    rt.assets().load_file(std::string(QUELLMAR_SOURCE_DATA_DIR) + "/assets/manifest.json");
    root = game_root::create(rt, 12345);
    rt.set_root(root);
  }
  // Runs game_init (the first frame's handler) and nothing else. The four
  // tutorial scenes count as shown, so that a screen's test meets no tutorial
  // dialogue; the story's tests clear them (tutorial_told false).
  void start() {
    rt.run_first_frame_handler();
    if (tutorial_told)
      for (std::size_t n = 1; n <= 4 && n < root->story_readme_arr.size(); ++n) root->story_readme_arr[n] = 1;
  }
  bool tutorial_told = true;
  // Runs game_init and lets the text file load.
  void start_and_load() {
    start();
    rt.advance(0);
  }

  // Plays on to the title screen: the logo's tick and its 35 frames.
  void to_title() {
    start_and_load();
    rt.advance(1500);
    rt.run_frames(35);
  }
  // Presses and releases at the centre of the topmost shown node of that name.
  void touch(const std::string& name) {
    auto n = platform::find_shown(root, name);
    ASSERT_TRUE(n) << name;
    platform::rect b;
    ASSERT_TRUE(n->bounds_in_parent(b));
    double x = b.x + b.width / 2, y = b.y + b.height / 2;
    if (n->parent()) n->parent()->local_to_stage(b.x + b.width / 2, b.y + b.height / 2, x, y);
    rt.pointer_down(x, y);
    rt.pointer_up(x, y);
  }
  // START on an empty store, the three intro pages and the 4 s loading pause.
  void to_new_game_map() {
    to_title();
    touch("start_btn_mc0");
    for (int i = 0; i < 3; ++i) {
      rt.pointer_down(30, 30);
      rt.pointer_up(30, 30);
    }
    rt.advance(4000);
  }

  temp_dir saves;
  platform::null_backend be;
  platform::runtime rt;
  std::shared_ptr<game_root> root;
};

}  // namespace test_support
