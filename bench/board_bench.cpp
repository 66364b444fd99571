// The command board with 105 staff (the full fifteen pages): its fill and
// show, as a page turn or a return from the order board runs them, and a
// re-sort by a header touch (side lists sorted again, board rebuilt); and a
// page turn as a page button runs it: the board, the page buttons and the
// summary panel rebuilt, and the whole game saved.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/game_root.hpp"
#include "flow/save_test_support.hpp"
#include "platform/null/null_backend.hpp"
#include "platform/runtime.hpp"
#include "support/temp_dir.hpp"

namespace {

struct command_board {
  test_support::temp_dir saves;
  platform::null_backend be;
  platform::runtime rt{be, platform::runtime_options{QUELLMAR_SOURCE_DATA_DIR, saves.path(), "en"}};
  std::shared_ptr<game_root> root;

  command_board() {
    rt.assets().load_file(std::string(QUELLMAR_SOURCE_DATA_DIR) + "/assets/manifest.json");
    root = game_root::create(rt, 12345);
    rt.set_root(root);
    rt.run_first_frame_handler();
    rt.advance(0);
    auto& r = *root;
    r.set_initial_employees();
    for (int i = 4; i <= 105; ++i) {
      varden_monster& m = save_test::add_staff(r, 1 + (i * 7) % 41, 1, (i * 13) % 100);
      m.army_num_a = 100;
      m.army_num_b = 100 - 50.0 * (i % 97);
      m.org_abi_1 = m.abi_1 = i % 60;
      m.talent_1 = i % 151;
      m.salary = i % 30;
      m.action = i % 10;
    }
    r.employees_count();
    r.phase_num = 2;
    r.phase_num_2 = 200;
    r.lock_num_3 = 1;
    r.page_num = 8;
  }

  void build() {
    root->make_board_pan(7);
    root->make_board_data_set();
    root->make_board_showdata();
  }
};

void BM_CommandBoardFillAndShow(benchmark::State& state) {
  command_board b;
  for (auto _ : state) {
    b.root->tear_down_board();
    b.build();
  }
}
BENCHMARK(BM_CommandBoardFillAndShow)->Unit(benchmark::kMicrosecond);

void BM_CommandBoardReSort(benchmark::State& state) {
  command_board b;
  b.build();
  platform::event e{platform::event_kind::tap};
  for (auto _ : state) {
    // The troops header (flips the direction each time); the re-sort builds
    // the board again, covers and all, so each touch takes the cover anew.
    e.current = b.root->board_cover[4].get();
    b.root->get_sorting_num(e);
  }
}
BENCHMARK(BM_CommandBoardReSort)->Unit(benchmark::kMicrosecond);

void BM_CommandBoardPageChangeWithSave(benchmark::State& state) {
  command_board b;
  b.build();
  int page = 8;
  for (auto _ : state) {
    page = page == 8 ? 9 : 8;
    b.root->c_c = page;
    b.root->page_change_act();
  }
}
BENCHMARK(BM_CommandBoardPageChangeWithSave)->Unit(benchmark::kMillisecond);

}  // namespace
