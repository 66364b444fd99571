// The enemy forces made on the late game (300 staff records before them):
// the generic force of a battle at the highest battle level, the assault
// force of the last assault city in the week it is due, and the garrison of
// a scouted city of the highest kind. Each makes its members whole (names,
// troops, abilities, a talent within the level's ranks, combat chances) and
// appends them to the staff list; the list is cut back between runs, outside
// the time.
#include <benchmark/benchmark.h>

#include <cstddef>

#include "bench_game.hpp"
#include "core/roster.hpp"
#include "late_game.hpp"

namespace {

struct forces_game : bench_states::bench_game {
  game_state start;
  std::size_t records = 0;

  forces_game() {
    start = bench_states::late_game();
    start.talent_list = root->talent_list;  // the catalogue of the loaded texts
    start.battle_now = 0;
    start.battle_stop = 0;
    start.no_battle_army_2 = {unset_entry};
    start.no_battle_army_2_num = 0;
    static_cast<game_state&>(*root) = start;
    employees_po_count(*root);
    records = root->employees.size();
  }

  // The staff list and the enemy side as they were before the force.
  void cut_back() {
    auto& r = *root;
    r.employees.resize(records);
    r.employees_num = r.no_num = static_cast<double>(records - 1);
    r.no_battle_army_2 = {unset_entry};
    r.no_battle_army_2_num = 0;
  }
};

void make_forces(benchmark::State& state, forces_game& g, double city) {
  const std::size_t before = g.records;
  for (auto _ : state) {
    g.root->enemy_employees_set(city);
    state.PauseTiming();
    if (g.root->employees.size() == before) state.SkipWithError("no force was made");
    g.cut_back();
    state.ResumeTiming();
  }
  g.root->enemy_employees_set(city);
  state.counters["members"] = static_cast<double>(g.root->employees.size() - before);
}

void BM_EnemyForceOfABattleAtLevel16(benchmark::State& state) {
  forces_game g;
  auto& r = *g.root;
  r.battle_now = 1;
  r.enemy_atk_time = -1;  // no assault scheduled
  r.battle_lv = 16;
  make_forces(state, g, 50);
}

void BM_EnemyAssaultForceOfTheLastCity(benchmark::State& state) {
  forces_game g;
  auto& r = *g.root;
  r.battle_now = 1;
  r.enemy_atk_time = 0;  // the assault is due this week
  make_forces(state, g, 72);
}

void BM_EnemyGarrisonOfAScoutedCity(benchmark::State& state) {
  forces_game g;
  auto& r = *g.root;
  double best = 0, city = 0;
  for (std::size_t c = 1; c < r.po_kind.size() && c < r.po_staff_num.size(); ++c) {
    if (r.po_kind[c] <= 16 && r.po_staff_num[c] > best) {
      best = r.po_staff_num[c];
      city = static_cast<double>(c);
    }
  }
  make_forces(state, g, city);
}

}  // namespace

BENCHMARK(BM_EnemyForceOfABattleAtLevel16)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EnemyAssaultForceOfTheLastCity)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EnemyGarrisonOfAScoutedCity)->Unit(benchmark::kMicrosecond);
