#pragma once
// A game root on the null back end with a fixed seed and a fresh save folder.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/game_root.hpp"
#include "platform/null/null_backend.hpp"
#include "platform/runtime.hpp"
#include "support/temp_dir.hpp"

namespace test_support {

class game_fixture {
 public:
  explicit game_fixture(std::string lang = "en", std::string data_dir = QUELLMAR_SOURCE_DATA_DIR)
      : rt(be, platform::runtime_options{data_dir, saves.path(), lang}) {
    rt.assets().load_file(std::string(QUELLMAR_SOURCE_DATA_DIR) + "/assets/manifest.json");
    root = game_root::create(rt, 12345);
    rt.set_root(root);
  }
  // Runs game_init (the first frame's handler) and nothing else.
  void start() { rt.run_first_frame_handler(); }
  // Runs game_init and lets the text file load.
  void start_and_load() {
    start();
    rt.advance(0);
  }

  temp_dir saves;
  platform::null_backend be;
  platform::runtime rt;
  std::shared_ptr<game_root> root;
};

}  // namespace test_support
