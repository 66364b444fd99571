// The asset manifest read from the game's file, as `main` reads it on a
// worker while the window opens (its wall time: the load runs threads of its
// own), and the start's check of it against the game's list of names.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/asset_names.hpp"
#include "platform/assets.hpp"

namespace {

const std::string manifest_path = std::string(QUELLMAR_SOURCE_DATA_DIR) + "/assets/manifest.json";

void BM_LoadManifest(benchmark::State& state) {
  for (auto _ : state) {
    auto m = std::make_unique<platform::asset_manifest>();
    m->load_file(manifest_path);
    benchmark::DoNotOptimize(m.get());
    state.PauseTiming();  // the game keeps its manifest to the end
    m.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadManifest)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The first use of each look after the load, all together: what the load
// leaves for later (the world map's two pictures the most of it).
void BM_EveryLookFirstAsked(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto m = std::make_unique<platform::asset_manifest>();
    m->load_file(manifest_path);
    state.ResumeTiming();
    for (const auto& [name, a] : m->all()) benchmark::DoNotOptimize(&a.look());
    state.PauseTiming();
    m.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_EveryLookFirstAsked)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The start's check that the manifest holds every asset the game asks for by
// name (the list is built by the first check, as at the start, and kept).
void BM_CheckNamedAssets(benchmark::State& state) {
  platform::asset_manifest m;
  m.load_file(manifest_path);
  for (auto _ : state) check_named_assets(m);
}
BENCHMARK(BM_CheckNamedAssets)->Unit(benchmark::kMicrosecond);

}  // namespace
