// The battle screen of ten against ten: a full build (the head, the boards,
// both tables' cells and rules, both tables' texts, both first pages shown
// with their talent covers) and the refresh of both tables after a round
// (every text written again, the shown pages restyled).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/game_root.hpp"
#include "platform/null/null_backend.hpp"
#include "platform/runtime.hpp"
#include "support/temp_dir.hpp"

namespace {

struct battle_game {
  test_support::temp_dir saves;
  platform::null_backend be;
  platform::runtime rt{be, platform::runtime_options{QUELLMAR_SOURCE_DATA_DIR, saves.path(), "en"}};
  std::shared_ptr<game_root> root;

  battle_game() {
    rt.assets().load_file(std::string(QUELLMAR_SOURCE_DATA_DIR) + "/assets/manifest.json");
    root = game_root::create(rt, 7);
    rt.set_root(root);
    rt.run_first_frame_handler();
    rt.advance(0);
    auto& r = *root;
    r.employees.resize(41);
    r.no_battle_army_1 = {0};
    r.no_battle_army_2 = {0};
    for (int i = 1; i <= 20; ++i) {
      auto& m = r.employees[static_cast<std::size_t>(i + 10)];
      m.no = i + 10;
      m.namee = "Staff " + std::to_string(i);
      m.abi_1 = 40 + i;
      m.abi_2 = 60 - i;
      m.army_num_a = 1000 * i;
      m.talent_1 = i * 7;
      m.injured_yn = i % 4 == 0 ? 1 : 0;
      (i <= 10 ? r.no_battle_army_1 : r.no_battle_army_2).push_back(i + 10);
    }
    r.no_battle_army_1_num = 10;
    r.no_battle_army_2_num = 10;
    r.game_array1.assign(19, 100.0);
    r.game_array1[1] = 9.0;
    r.game_array1[11] = 4.0;
    r.game_array4.assign(11, 0.0);
    r.game_array4[1] = 55000.0;
    r.game_array4[2] = 155000.0;
  }

  void build() {
    auto& r = *root;
    r.sp_a3->remove_all_children();
    r.phase_four_battle_5_1();
    r.phase_four_battle_5_2();
    r.phase_four_battle_6();
    r.battle_data_me_set();
    r.battle_data_enemy_set();
    r.battle_data_me_show();
    r.battle_data_enemy_show();
  }
};

void BattleScreenFullBuild(benchmark::State& state) {
  battle_game g;
  for (auto _ : state) {
    g.build();
    benchmark::DoNotOptimize(g.root->sp_a3->num_children());
  }
}
BENCHMARK(BattleScreenFullBuild)->Unit(benchmark::kMicrosecond);

void BattleTablesRefresh(benchmark::State& state) {
  battle_game g;
  g.build();
  auto& r = *g.root;
  double losses = 0;
  for (auto _ : state) {
    // A round's losses on both sides, then the refresh the rounds make.
    losses += 1;
    for (std::size_t k = 1; k <= 10; ++k) {
      r.employees[static_cast<std::size_t>(r.no_battle_army_1[k])].army_num_b = losses;
      r.employees[static_cast<std::size_t>(r.no_battle_army_2[k])].army_num_b = losses;
    }
    r.battle_data_me_set();
    r.battle_data_enemy_set();
    r.battle_data_me_show_2();
    r.battle_data_enemy_show_2();
    benchmark::DoNotOptimize(r.game_array8[1][4]->text().size());
  }
}
BENCHMARK(BattleTablesRefresh)->Unit(benchmark::kMicrosecond);

}  // namespace
