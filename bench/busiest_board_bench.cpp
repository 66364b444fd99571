// The busiest board drawn with the software renderer at 800 x 480: the late
// game (300 staff records, the player's hundred filling all fifteen pages)
// opened at the command board, a full page of it shown over the world map
// with its fifteen page buttons, the summary panel and the tool bar. A frame
// with nothing changed, and the frame after a page turn (every text of the
// board new); the page turn itself, with its save, is left out of the time.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_game.hpp"
#include "late_game.hpp"
#include "platform/sdl/offscreen.hpp"
#include "platform/sdl/scene_renderer.hpp"

namespace {

struct busiest_board : bench_states::bench_game {
  busiest_board() {
    game_state s = bench_states::late_game();
    s.phase_num = 2;
    s.phase_num_2 = 200;
    s.battle_now = 0;
    s.battle_stop = 0;
    s.data_page_num_a = 15;
    s.data_page_num_b = 0;
    open(save_test::saved_doc_bytes(s));
  }

  bool at_command_board() const { return root->phase_num_2 == 200 && root->employees_num >= 300; }

  // A page turn as its button makes it (the board rebuilt and saved).
  void turn_to(int page) {
    root->c_c = page;
    root->page_change_act();
  }
};

void BM_BusiestBoardFrame(benchmark::State& state) {
  busiest_board b;
  if (!b.at_command_board()) {
    state.SkipWithError("the late game did not open at the command board");
    return;
  }
  b.turn_to(14);  // the last full page: staff 92 to 98
  platform::sdl::offscreen_view view(800, 480);
  view.render(b.rt);  // the first frame paints and renders everything once
  for (auto _ : state) view.render(b.rt);
  state.counters["nodes"] = static_cast<double>(view.stats().nodes_drawn);
  state.counters["texts_rendered"] = static_cast<double>(view.stats().texts_rendered);
}

void BM_BusiestBoardFrameAfterPageTurn(benchmark::State& state) {
  busiest_board b;
  if (!b.at_command_board()) {
    state.SkipWithError("the late game did not open at the command board");
    return;
  }
  platform::sdl::offscreen_view view(800, 480);
  int page = 13;
  b.turn_to(page);
  view.render(b.rt);
  for (auto _ : state) {
    state.PauseTiming();
    page = page == 13 ? 14 : 13;
    b.turn_to(page);
    state.ResumeTiming();
    view.render(b.rt);
  }
  state.counters["nodes"] = static_cast<double>(view.stats().nodes_drawn);
  state.counters["texts_rendered"] = static_cast<double>(view.stats().texts_rendered);
}

}  // namespace

BENCHMARK(BM_BusiestBoardFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BusiestBoardFrameAfterPageTurn)->Unit(benchmark::kMillisecond);
