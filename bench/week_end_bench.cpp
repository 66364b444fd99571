// The week's end and the command phase's reports on the late game: from 600
// through the disaster, riot and moves reports to the tax report, the same
// on through the tax report's OK to the next week's start and its banner,
// and from 220 through research, growth and conscription to the recruiting
// list. Each
// step saves (the synced write of the store included); the touches on OK go
// through the hit test.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/game_root.hpp"
#include "late_game.hpp"
#include "platform/null/null_backend.hpp"
#include "platform/runtime.hpp"
#include "support/temp_dir.hpp"

namespace {

struct bench_game {
  test_support::temp_dir saves;
  platform::null_backend be;
  platform::runtime rt{be, platform::runtime_options{QUELLMAR_SOURCE_DATA_DIR, saves.path(), "en"}};
  std::shared_ptr<game_root> root;
  game_state start;

  explicit bench_game(game_state s) : start(std::move(s)) {
    rt.assets().load_file(std::string(QUELLMAR_SOURCE_DATA_DIR) + "/assets/manifest.json");
    root = game_root::create(rt, 7);
    rt.set_root(root);
    rt.run_first_frame_handler();
    rt.advance(0);
    start.talent_list = root->talent_list;  // the catalogue of the loaded texts
  }

  // The state laid over the root again, the report layers empty, the same rolls.
  void reset() {
    static_cast<game_state&>(*root) = start;
    root->employees_count();
    for (auto* layer : {root->sp_a3.get(), root->sp_a4.get(), root->sp_a5.get()}) layer->remove_all_children();
    root->sp_a3->set_position(0, 0);
    root->random.seed(7);
  }

  // The phase banner and its timer gone, as its tick leaves them.
  void take_banner_down() {
    root->timer20->stop();
    root->timer20->unbind("phase_ready_3");
    root->sp_a10->remove_child(root->phase_bar_text0);
    root->sp_a10->remove_child(root->phase_bar_mc);
  }

  // Touches the OK of the report that shows.
  void press_ok() {
    const auto& ok = root->btn_ok_mc1;
    const double x = ok->x() + ok->width() / 2, y = ok->y() + ok->height() / 2;
    rt.pointer_down(x, y);
    rt.pointer_up(x, y);
  }
};

// The late game at the week's end: a fifth of its cities unsettled, moves and
// scouts ordered.
game_state week_end_game() {
  game_state s = bench_states::late_game();
  s.phase_num = 6;
  s.phase_num_2 = 600;
  s.battle_now = 0;
  s.battle_stop = 0;
  for (std::size_t c = 1; c <= 100; ++c) {
    s.po_domi_a[c] = 1;
    s.po_domi_b[c] = 1 - static_cast<double>(c % 5 == 1 ? 10 : 100);
    s.po_d_p_a[c] = 1;
    s.po_d_p_b[c] = 1 - static_cast<double>(c % 10 * 10);
  }
  for (std::size_t i = 4; i <= 100; ++i) {
    varden_monster& m = s.employees[i];
    if (i % 3 == 0) {
      m.battle_action = 1;
      m.targett = static_cast<double>(1 + (i * 7) % 100);
    } else if (i % 3 == 1) {
      m.battle_action = 2;
      m.targett = static_cast<double>(1 + (i * 11) % 100);
    }
  }
  return s;
}

// The late game at END of the command phase: research, city orders,
// conscription and recruiting given.
game_state command_reports_game() {
  game_state s = bench_states::late_game();
  s.phase_num = 2;
  s.phase_num_2 = 220;
  s.battle_now = 0;
  s.battle_stop = 0;
  const double orders[] = {4, 1, 2, 6, 7, 8, 9, 3};
  for (std::size_t i = 4; i <= 100; ++i) s.employees[i].action = orders[i % 8];
  return s;
}

// Each run lays the state over the root again and plays from `begin` with
// touches on OK while `in_phase` lasts, as the player does; whether the run
// reached its screen is asked, and the screen taken down, outside the time.
template <class Begin, class Reached, class TakeDown>
void play_runs(benchmark::State& state, bench_game& g, Begin begin, double in_phase, int oks, Reached reached,
               const char* error, TakeDown take_down) {
  for (auto _ : state) {
    state.PauseTiming();
    g.reset();
    state.ResumeTiming();
    begin();
    for (int n = 0; n < oks && g.root->phase_num == in_phase; ++n) g.press_ok();
    benchmark::DoNotOptimize(g.root->phase_num_2);
    state.PauseTiming();
    if (!reached()) state.SkipWithError(error);
    take_down();
    state.ResumeTiming();
  }
}

void BM_week_end_600_to_tax_report(benchmark::State& state) {
  bench_game g(week_end_game());
  auto& r = *g.root;
  play_runs(
      state, g, [&] { r.phase_six_1(); }, 6, 3,
      [&] { return r.phase_num == 1 && r.report_ok_key == "tax_salary_check_ok"; }, "the tax report did not show",
      [&] { r.report_close(report_kind::tax); });
}

// The whole end of the week: 600 to the tax report, its OK, and the next
// week's start (the enemy's recovery, the week's clearings) with the banner
// and its save.
void BM_week_end_600_to_next_week(benchmark::State& state) {
  bench_game g(week_end_game());
  auto& r = *g.root;
  play_runs(
      state, g,
      [&] {
        r.phase_six_1();
        for (int n = 0; n < 3 && r.phase_num == 6; ++n) g.press_ok();
        if (r.report_ok_key == "tax_salary_check_ok") g.press_ok();
      },
      6, 0, [&] { return r.week_num == g.start.week_num + 1 && r.phase_num == 1 && r.timer20->running(); },
      "the next week's banner did not show", [&] { g.take_banner_down(); });
}

void BM_command_reports_220_to_recruiting(benchmark::State& state) {
  bench_game g(command_reports_game());
  auto& r = *g.root;
  play_runs(
      state, g, [&] { r.phase_two_2(); }, 2, 3,
      [&] { return r.phase_num == 4 && r.report_ok_key == "summ_check_ok"; }, "the recruiting list did not show",
      [&] { r.report_close(report_kind::recruiting); });
}

}  // namespace

BENCHMARK(BM_week_end_600_to_tax_report)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_week_end_600_to_next_week)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_command_reports_220_to_recruiting)->Unit(benchmark::kMillisecond);
