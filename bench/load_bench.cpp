// The load of a late game (reading the file, the parse, the checks and the
// restore) beside the least it costs: a plain parse of the same bytes by the
// same library.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "flow/load_game.hpp"
#include "flow/save_game.hpp"
#include "late_game.hpp"
#include "paired.hpp"
#include "platform/store.hpp"

namespace {

namespace fs = std::filesystem;

// Saves the late game once to disk and keeps the same store's bytes in memory, so the load and the
// plain parse work on equal content. Both benchmarks use one folder per process, so two of these
// must not be alive together.
struct saved_late_game {
    std::string dir = bench_states::bench_dir("load-bench");
    std::string bytes;
    saved_late_game() {
        fs::remove_all(dir);
        platform::local_store store;
        store.open(dir, "quellmar_save");
        game_state s = bench_states::late_game();
        save_state(s, store);
        bytes = store.serialise();
    }
    ~saved_late_game() { fs::remove_all(dir); }
};

void BM_load_state(benchmark::State& state) {
    const saved_late_game saved;
    const game_state fresh = save_test::started_game();
    for (auto _ : state) {
        state.PauseTiming();
        // The load writes into an existing state, so each run gets a new copy, made off the clock.
        game_state s = fresh;
        state.ResumeTiming();
        {
            // Opened inside the timed part, so that reading the file counts.
            platform::local_store store;
            store.open(saved.dir, "quellmar_save");
            const load_result r = load_state(s, store);
            if (r.kind != load_kind::loaded) state.SkipWithError(r.message.c_str());
        }
        benchmark::DoNotOptimize(s.employees_num);
        state.PauseTiming();
        { game_state gone = std::move(s); }
        state.ResumeTiming();
    }
}

void BM_plain_parse(benchmark::State& state) {
    const saved_late_game saved;
    for (auto _ : state) {
        nlohmann::json doc = nlohmann::json::parse(saved.bytes);
        benchmark::DoNotOptimize(doc.size());
    }
}

}  // namespace

BENCHMARK(BM_load_state)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_plain_parse)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // With a parse median of 4 ms, a load median above 6 ms makes the exit status 2.
    return bench_pairs::run(argc, argv, {{"BM_load_state", "BM_plain_parse", 1.5}});
}
