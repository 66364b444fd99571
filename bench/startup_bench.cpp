// Start-up: a whole process of the game, in a window, from its start to its
// first frame with something on it, with a sound device and without one;
// beside a small SDL program that opens the same video driver, renderer and
// font file and presents one frame. Both run on the same video driver
// (dummy, with the software renderer, unless SDL_VIDEODRIVER says otherwise:
// "offscreen" brings in a GL stack whose own start-up hides the game's); the sound device is
// SDL's dummy one, "without" an audio driver that does not exist. Peak memory
// (the largest resident set of the runs) is counted beside the times. The
// game's starts measured follow a first one, which remembers the faces it
// chose in the benchmark's own cache folder.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "paired.hpp"

namespace {

namespace fs = std::filesystem;

long long now_ns() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

std::string save_dir() {
  static const std::string dir = (fs::temp_directory_path() / ("quellmar-startup-" + std::to_string(::getpid()))).string();
  return dir;
}

struct run_result {
  bool ok = false;
  double first_picture_ms = 0;  // from the start of the process
  double whole_ms = 0;          // to its end
  double peak_mb = 0;
};

// Starts `args` with the sound environment given and reads the time of its
// first picture from its output ("first-picture <monotonic ns>").
run_result run_process(const std::vector<std::string>& args, bool sound) {
  run_result out;
  int fds[2];
  if (::pipe(fds) != 0) return out;
  const long long start = now_ns();
  const pid_t pid = ::fork();
  if (pid < 0) return out;
  if (pid == 0) {
    ::dup2(fds[1], 1);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 2);
    ::close(fds[0]);
    if (!std::getenv("SDL_VIDEODRIVER")) ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", sound ? "dummy" : "no-such-audio-driver", 1);
    ::setenv("QUELLMAR_REPORT_FIRST_PICTURE", "exit", 1);
    ::setenv("XDG_CACHE_HOME", (save_dir() + "/cache").c_str(), 1);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(fds[1]);
  std::string text;
  char buf[256];
  for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
  ::close(fds[0]);
  int status = 0;
  rusage use{};
  ::wait4(pid, &status, 0, &use);
  const long long end = now_ns();
  const auto at = text.find("first-picture ");
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || at == std::string::npos) return out;
  const long long picture = std::atoll(text.c_str() + at + 14);
  out.ok = true;
  out.first_picture_ms = (picture - start) / 1e6;
  out.whole_ms = (end - start) / 1e6;
  out.peak_mb = use.ru_maxrss / 1024.0;
  return out;
}

void run_bench(benchmark::State& state, const std::vector<std::string>& args, bool sound) {
  double peak = 0, whole = 0;
  int runs = 0;
  for (auto _ : state) {
    const run_result r = run_process(args, sound);
    if (!r.ok) {
      state.SkipWithError("the process did not show its first picture");
      break;
    }
    state.SetIterationTime(r.first_picture_ms / 1000.0);
    peak = std::max(peak, r.peak_mb);
    whole += r.whole_ms;
    ++runs;
  }
  state.counters["peak_MB"] = peak;
  state.counters["to_exit_ms"] = runs ? whole / runs : 0;
}


std::vector<std::string> game_args() {
  return {QUELLMAR_BINARY, "--save-dir", save_dir(), "--lang", "en", "--seed", "7"};
}
std::vector<std::string> floor_args(bool sound) {
  std::vector<std::string> a{FIRST_FRAME_FLOOR_BINARY};
  if (sound) a.push_back("--sound");
  return a;
}

void BM_game_first_frame_with_sound(benchmark::State& state) { run_bench(state, game_args(), true); }
void BM_game_first_frame_without_sound(benchmark::State& state) { run_bench(state, game_args(), false); }
void BM_small_sdl_program_with_sound(benchmark::State& state) { run_bench(state, floor_args(true), true); }
void BM_small_sdl_program_without_sound(benchmark::State& state) { run_bench(state, floor_args(false), false); }

}  // namespace

BENCHMARK(BM_game_first_frame_with_sound)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_game_first_frame_without_sound)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_small_sdl_program_with_sound)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_small_sdl_program_without_sound)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
  // A first start beforehand, as a player's first start after installing the
  // game: it chooses the faces through fontconfig and remembers them; the
  // starts measured are the ones after it.
  run_process(game_args(), false);
  const int status = bench_pairs::run(argc, argv,
                                      {{"BM_game_first_frame_with_sound", "BM_small_sdl_program_with_sound", 1.5},
                                       {"BM_game_first_frame_without_sound", "BM_small_sdl_program_without_sound", 1.5},
                                       {"BM_game_first_frame_with_sound", "BM_small_sdl_program_with_sound", 1.5, "peak_MB"},
                                       {"BM_game_first_frame_without_sound", "BM_small_sdl_program_without_sound", 1.5,
                                        "peak_MB"}});
  std::error_code ec;
  fs::remove_all(save_dir(), ec);
  return status;
}
