// The save of a late game (the synced write of the store included) beside
// the least a save of the same bytes costs: write them to a temporary file,
// fsync it and rename it into place; and beside the store's own flush of
// those bytes, whose backup link and directory sync the save keeps.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "flow/save_game.hpp"
#include "late_game.hpp"
#include "paired.hpp"
#include "platform/store.hpp"

namespace {

namespace fs = std::filesystem;

void BM_save_state(benchmark::State& state) {
    const std::string dir = bench_states::bench_dir("save-bench");
    fs::remove_all(dir);
    platform::local_store store;
    store.open(dir, "quellmar_save");
    game_state s = bench_states::late_game();
    for (auto _ : state) {
        if (!save_state(s, store)) state.SkipWithError("the save did not flush");
    }
    state.counters["bytes"] = static_cast<double>(fs::file_size(store.file()));
    fs::remove_all(dir);
}

void BM_bare_write_fsync_rename(benchmark::State& state) {
    const std::string dir = bench_states::bench_dir("bare-write-bench");
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string bytes;
    {
        platform::local_store store;
        store.open(dir, "quellmar_save");
        game_state s = bench_states::late_game();
        save_state(s, store);
        bytes = store.serialise();
    }
    const std::string tmp = dir + "/bare.json.tmp", file = dir + "/bare.json";
    for (auto _ : state) {
        const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        std::size_t done = 0;
        while (fd >= 0 && done < bytes.size()) {
            const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        if (fd < 0 || done != bytes.size() || ::fsync(fd) != 0 || ::close(fd) != 0 ||
            std::rename(tmp.c_str(), file.c_str()) != 0) {
            state.SkipWithError("the bare write failed");
        }
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
    fs::remove_all(dir);
}

// The store's own flush of the same bytes (temporary file, fsync, the
// previous file linked as the backup, rename, directory sync): what a save
// costs beyond its text.
void BM_store_flush_same_bytes(benchmark::State& state) {
    const std::string dir = bench_states::bench_dir("flush-bench");
    fs::remove_all(dir);
    platform::local_store store;
    store.open(dir, "quellmar_save");
    game_state s = bench_states::late_game();
    save_state(s, store);
    for (auto _ : state) {
        if (!store.flush()) state.SkipWithError("the flush failed");
    }
    fs::remove_all(dir);
}

}  // namespace

BENCHMARK(BM_save_state)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_bare_write_fsync_rename)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_store_flush_same_bytes)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return bench_pairs::run(argc, argv,
                            {{"BM_save_state", "BM_bare_write_fsync_rename", 1.5},
                             {"BM_save_state", "BM_store_flush_same_bytes", 1.5},
                             {"BM_store_flush_same_bytes", "BM_bare_write_fsync_rename", 1.5}});
}
