// The save of a late game (the synced write of the store included) beside
// the least a save of the same bytes costs: write them to a temporary file,
// fsync it and rename it into place (and, beside that, the same with the
// directory's fsync that makes the rename last); and beside the store's own
// flush of those bytes, whose backup link and directory sync the save keeps.
// The save of the same state again writes the text it kept of what has not
// changed; a save after every staff record changed shows the save that
// writes nearly all its text anew.
//
// And a step that saves on a slow disk (every flush held 10 ms longer, as a
// busy disk or a phone's flash holds it), as the game's thread sees it: the
// save waiting for its flush, beside the save handed to the store's writer
// thread, beside the save's own work alone (its text put together, nothing
// written). The writer's step keeps within 1 ms of that work.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "flow/save_game.hpp"
#include "late_game.hpp"
#include "paired.hpp"
#include "platform/null/null_backend.hpp"
#include "platform/runtime.hpp"
#include "platform/store.hpp"

namespace {

namespace fs = std::filesystem;

// Saves the late game again and again, `change` applied before each save.
template <class Change>
void save_repeatedly(benchmark::State& state, const char* name, Change&& change) {
    const std::string dir = bench_states::bench_dir(name);
    fs::remove_all(dir);
    platform::local_store store;
    store.open(dir, "quellmar_save");
    game_state s = bench_states::late_game();
    for (auto _ : state) {
        change(s);
        if (!save_state(s, store)) state.SkipWithError("the save did not flush");
    }
    state.counters["bytes"] = static_cast<double>(fs::file_size(store.file()));
    fs::remove_all(dir);
}

void BM_save_state(benchmark::State& state) {
    save_repeatedly(state, "save-bench", [](game_state&) {});
}

// The same save where every staff record and a city list have changed since
// the save before (a week's end): none of their text is the one written before.
void BM_save_state_all_staff_changed(benchmark::State& state) {
    double step = 1;
    save_repeatedly(state, "save-changed-bench", [&](game_state& s) {
        step = -step;
        for (std::size_t i = 1; i < s.employees.size(); ++i) s.employees[i].army_num_b += step;
        s.po_busi_a[1] += step;
    });
}

// The bytes of the late game's save, as the store writes them.
std::string late_game_bytes(const std::string& dir) {
    platform::local_store store;
    store.open(dir, "quellmar_save");
    game_state s = bench_states::late_game();
    save_state(s, store);
    return store.serialise();
}

// Write, fsync, rename; with `sync_dir` also the directory's fsync that makes
// the rename itself last, the least a replace that survives a power cut costs.
void bare_replace(benchmark::State& state, const char* name, bool sync_dir) {
    const std::string dir = bench_states::bench_dir(name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string bytes = late_game_bytes(dir + "/source");
    const std::string tmp = dir + "/bare.json.tmp", file = dir + "/bare.json";
    for (auto _ : state) {
        const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        std::size_t done = 0;
        while (fd >= 0 && done < bytes.size()) {
            const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        bool ok = fd >= 0 && done == bytes.size() && ::fsync(fd) == 0 && ::close(fd) == 0 &&
                  std::rename(tmp.c_str(), file.c_str()) == 0;
        if (ok && sync_dir) {
            const int d = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ok = d >= 0 && ::fsync(d) == 0 && ::close(d) == 0;
        }
        if (!ok) state.SkipWithError("the bare write failed");
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
    fs::remove_all(dir);
}

void BM_bare_write_fsync_rename(benchmark::State& state) { bare_replace(state, "bare-write-bench", false); }
void BM_bare_write_fsync_rename_dir_fsync(benchmark::State& state) {
    bare_replace(state, "bare-durable-bench", true);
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

// Every flush held 10 ms before it touches the disk, for the benchmark's life.
struct slow_disk {
    slow_disk() {
        platform::local_store::before_write = [] { std::this_thread::sleep_for(std::chrono::milliseconds(10)); };
    }
    ~slow_disk() { platform::local_store::before_write = nullptr; }
};

// The late game saved step after step on the slow disk; `background` hands
// each flush to the writer thread, whose outcomes come back as the runtime's
// tasks; `write` false puts the text together and writes nothing.
void save_steps_on_slow_disk(benchmark::State& state, const char* name, bool write, bool background) {
    const slow_disk slow;
    const std::string dir = bench_states::bench_dir(name);
    fs::remove_all(dir);
    platform::null_backend be;
    platform::runtime rt(be, platform::runtime_options{});
    {
        platform::local_store store;
        store.open(dir, "quellmar_save");
        if (background) store.write_in_background([&rt](std::function<void()> fn) { rt.post_from_worker(std::move(fn)); });
        game_state s = bench_states::late_game();
        bool failed = false;
        for (auto _ : state) {
            write_saved_state(s, store);
            if (write) store.flush_later([&failed](bool ok) { failed = failed || !ok; });
            rt.run_tasks();
        }
        // Past the timed loop: the last write lands and its outcome comes back.
        store.wait_for_writes();
        rt.run_tasks();
        if (failed) state.SkipWithError("a flush failed");
    }
    fs::remove_all(dir);
}

void BM_save_step_slow_disk_waiting(benchmark::State& state) {
    save_steps_on_slow_disk(state, "slow-waiting-bench", true, false);
}
void BM_save_step_slow_disk_writer_thread(benchmark::State& state) {
    save_steps_on_slow_disk(state, "slow-writer-bench", true, true);
}
void BM_save_step_text_only(benchmark::State& state) { save_steps_on_slow_disk(state, "text-only-bench", false, false); }

}  // namespace

BENCHMARK(BM_save_state)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_save_state_all_staff_changed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_bare_write_fsync_rename)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_bare_write_fsync_rename_dir_fsync)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_store_flush_same_bytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_save_step_slow_disk_waiting)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_save_step_slow_disk_writer_thread)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_save_step_text_only)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return bench_pairs::run(argc, argv,
                            {{"BM_save_state", "BM_bare_write_fsync_rename", 1.5},
                             {"BM_save_state", "BM_bare_write_fsync_rename_dir_fsync", 1.5},
                             {"BM_save_state", "BM_store_flush_same_bytes", 1.5},
                             {"BM_store_flush_same_bytes", "BM_bare_write_fsync_rename", 1.5},
                             {"BM_store_flush_same_bytes", "BM_bare_write_fsync_rename_dir_fsync", 1.5},
                             {"BM_save_step_slow_disk_writer_thread", "BM_save_step_text_only", 1.0, "", true}});
}
