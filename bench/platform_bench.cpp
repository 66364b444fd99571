// Benchmarks of the platform layer: a tap through a large tree, a store flush.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/null/null_backend.hpp"
#include "platform/runtime.hpp"
#include "platform/store.hpp"

namespace {

// A tap dispatched through a tree of 2,000 nodes (40 containers of 49 clips),
// hitting the lowest clip; with the argument 1 the root also listens for a
// release anywhere, as the world map does while it is dragged.
void BM_TapThroughTwoThousandNodes(benchmark::State& state) {
  platform::null_backend be;
  platform::runtime rt(be, platform::runtime_options{});
  rt.assets().add({"box", platform::asset_kind::picture, 20, 20, 1, {}});
  auto root = platform::container::create("root");
  rt.set_root(root);
  int taps = 0;
  for (int c = 0; c < 40; ++c) {
    auto layer = platform::container::create("layer");
    for (int i = 0; i < 49; ++i) {
      auto clip = rt.make_clip("box", "n");
      clip->set_position(200 + (i % 7) * 30, 100 + (i / 7) * 30);
      layer->add_child(clip);
    }
    root->add_child(layer);
  }
  auto target = rt.make_clip("box", "target");
  target->set_position(10, 10);
  root->add_child_at(target, 0);
  target->bind(platform::event_kind::tap, "count", [&](const platform::event&) { ++taps; });
  int releases = 0;
  if (state.range(0) == 1)
    root->bind(platform::event_kind::release_anywhere, "count", [&](const platform::event&) { ++releases; });
  for (auto _ : state) {
    rt.pointer_down(15, 15);
    rt.pointer_up(15, 15);
  }
  benchmark::DoNotOptimize(taps);
  benchmark::DoNotOptimize(releases);
}
BENCHMARK(BM_TapThroughTwoThousandNodes)->ArgName("release_anywhere")->Arg(0)->Arg(1);

// A flush of a store of about 200 KB: temp file, fsync, backup link, rename.
void BM_FlushStoreOf200KB(benchmark::State& state) {
  const auto dir = (std::filesystem::temp_directory_path() / "quellmar-bench-store").string();
  std::filesystem::remove_all(dir);
  platform::local_store s;
  s.open(dir, "quellmar_save");
  nlohmann::ordered_json staff = nlohmann::ordered_json::array();
  for (int i = 0; i < 300; ++i) {
    nlohmann::ordered_json rec;
    rec["no"] = i;
    rec["namee"] = "Staff " + std::to_string(i);
    for (int f = 0; f < 47; ++f) rec["field_" + std::to_string(f)] = f * 1.5 + i;
    staff.push_back(rec);
  }
  s.set("employees", staff);
  state.counters["bytes"] = static_cast<double>(s.serialise().size());
  for (auto _ : state) benchmark::DoNotOptimize(s.flush());
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FlushStoreOf200KB)->Unit(benchmark::kMillisecond);

}  // namespace
