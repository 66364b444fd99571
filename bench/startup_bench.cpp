// Start-up: a whole process of the game, in a window, from its start to its
// first frame with something on it, and from its start to the title (the
// first frame with the start button; the music has started by then); beside
// a small SDL program that opens the same video driver, renderer and font
// file (and the same sound) and presents one frame. Both run on the same
// video driver (dummy, with the software renderer, unless SDL_VIDEODRIVER
// says otherwise: "offscreen" brings in a GL stack whose own start-up hides
// the game's). Three sounds: SDL's dummy device ("with_sound"), an audio
// driver that does not exist ("without_sound": SDL's audio does not start),
// and SDL's own choice of driver ("no_device": on a machine without a sound
// card, ALSA starts and no device opens). Peak memory (the largest resident
// set of a repetition's runs) is counted beside the times, and every start's
// time is printed as a distribution at the end (with, for the runs to the
// first frame, how many took over 80 ms). The game's starts measured
// follow a first one, which remembers the faces it chose in the benchmark's
// own cache folder.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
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
  double shown_ms = 0;  // from the start of the process to its first picture, or to the screen it waited for
  double whole_ms = 0;  // to its end
  double peak_mb = 0;
};

// The sound each run has: SDL's dummy device; an audio driver that does not
// exist (SDL's audio does not start); or SDL's own choice of driver, which on
// a machine without a sound card starts ALSA and opens no device.
enum class sound { device, none, sdl_choice };

// How far a run of the game goes: to its first frame, or to the title (the
// first frame that shows the start button).
enum class until { first_frame, title };

// Starts `args` with the sound environment given and reads the time of its
// first picture ("first-picture <monotonic ns>") or of the screen it waited
// for ("shown <monotonic ns>") from its output.
run_result run_process(const std::vector<std::string>& args, sound snd, until end) {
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
    if (snd == sound::sdl_choice) ::unsetenv("SDL_AUDIODRIVER");
    else ::setenv("SDL_AUDIODRIVER", snd == sound::device ? "dummy" : "no-such-audio-driver", 1);
    if (end == until::title) {
      ::setenv("QUELLMAR_REPORT_FIRST_PICTURE", "1", 1);
      ::setenv("QUELLMAR_REPORT_SHOWN", "start_btn_mc0", 1);
    } else {
      ::setenv("QUELLMAR_REPORT_FIRST_PICTURE", "exit", 1);
    }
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
  const long long end_ns = now_ns();
  const std::string mark = end == until::title ? "shown " : "first-picture ";
  const auto at = text.find(mark);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || at == std::string::npos) return out;
  const long long picture = std::atoll(text.c_str() + at + mark.size());
  out.ok = true;
  out.shown_ms = (picture - start) / 1e6;
  out.whole_ms = (end_ns - start) / 1e6;
  out.peak_mb = use.ru_maxrss / 1024.0;
  return out;
}

// Every start's time, by benchmark, for the distribution printed at the end.
std::map<std::string, std::vector<double>>& starts() {
  static std::map<std::string, std::vector<double>> all;
  return all;
}

void run_bench(benchmark::State& state, const std::string& name, const std::vector<std::string>& args, sound snd,
               until end) {
  double peak = 0, whole = 0;
  int runs = 0;
  auto& times = starts()[name];
  for (auto _ : state) {
    const run_result r = run_process(args, snd, end);
    if (!r.ok) {
      state.SkipWithError("the process did not show its first picture");
      break;
    }
    state.SetIterationTime(r.shown_ms / 1000.0);
    times.push_back(r.shown_ms);
    peak = std::max(peak, r.peak_mb);
    whole += r.whole_ms;
    ++runs;
  }
  state.counters["peak_MB"] = peak;
  state.counters["to_exit_ms"] = runs ? whole / runs : 0;
}

std::vector<std::string> game_args(const std::string& binary) {
  return {binary, "--save-dir", save_dir(), "--lang", "en", "--seed", "7"};
}
std::vector<std::string> floor_args(bool sound) {
  std::vector<std::string> a{FIRST_FRAME_FLOOR_BINARY};
  if (sound) a.push_back("--sound");
  return a;
}

struct sound_case {
  const char* name;
  sound snd;
};
constexpr sound_case sound_cases[] = {
    {"with_sound", sound::device}, {"without_sound", sound::none}, {"no_device", sound::sdl_choice}};

// One case: its starts of `args` in a sound environment, each run to the
// end given.
void add_case(const std::string& name, const std::vector<std::string>& args, sound snd, until end) {
  benchmark::RegisterBenchmark(name.c_str(), [name, args, snd, end](benchmark::State& st) { run_bench(st, name, args, snd, end); })
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond)
      ->Iterations(end == until::title ? 1 : 4);
}

// The game's cases for one binary: its first frame and its run to the title
// in each sound environment.
void register_game(const std::string& prefix, const std::string& binary) {
  for (const sound_case& c : sound_cases) {
    add_case(prefix + "_first_frame_" + c.name, game_args(binary), c.snd, until::first_frame);
    add_case(prefix + "_to_title_" + c.name, game_args(binary), c.snd, until::title);
  }
}

void print_distribution() {
  std::printf("\n%-44s %5s %8s %8s %8s %8s %8s\n", "starts (ms to the frame)", "runs", "least", "median", "90%",
              "most", ">80ms");
  for (auto& [name, t] : starts()) {
    if (t.empty()) continue;
    std::sort(t.begin(), t.end());
    const auto at = [&](double q) { return t[std::min(t.size() - 1, static_cast<std::size_t>(q * (t.size() - 1) + 0.5))]; };
    // The 80 ms a start may take is a first frame's; a run to the title waits for the logo's time.
    const bool to_first_frame = name.find("_to_title_") == std::string::npos;
    const auto over = std::count_if(t.begin(), t.end(), [](double ms) { return ms > 80; });
    std::printf("%-44s %5zu %8.1f %8.1f %8.1f %8.1f %8s\n", name.c_str(), t.size(), t.front(), at(0.5), at(0.9),
                t.back(), to_first_frame ? std::to_string(over).c_str() : "-");
  }
}

}  // namespace

// QUELLMAR_BENCH_BEFORE names another build of the game (an earlier one,
// say): its cases run beside the others in the same run, as BM_before_*.
int main(int argc, char** argv) {
  register_game("BM_game", QUELLMAR_BINARY);
  const char* before = std::getenv("QUELLMAR_BENCH_BEFORE");
  if (before && *before) register_game("BM_before", before);
  for (const sound_case& c : sound_cases)
    add_case(std::string("BM_small_sdl_program_") + c.name, floor_args(c.snd != sound::none), c.snd, until::first_frame);
  // A first start beforehand, as a player's first start after installing the
  // game: it chooses the faces through fontconfig and remembers them; the
  // starts measured are the ones after it.
  run_process(game_args(QUELLMAR_BINARY), sound::none, until::first_frame);
  if (before && *before) run_process(game_args(before), sound::none, until::first_frame);
  std::vector<bench_pairs::pair> pairs;
  for (const std::string prefix : {"BM_game", "BM_before"}) {
    if (prefix == "BM_before" && !(before && *before)) continue;
    const double most = prefix == "BM_game" ? 1.5 : 0;  // an earlier build's ratios are shown, not held
    for (const sound_case& c : sound_cases) {
      const std::string floor = std::string("BM_small_sdl_program_") + c.name;
      pairs.push_back({prefix + "_first_frame_" + c.name, floor, most});
      pairs.push_back({prefix + "_first_frame_" + c.name, floor, most, "peak_MB"});
      pairs.push_back({prefix + "_to_title_" + c.name, floor, most, "peak_MB"});
    }
  }
  const int status = bench_pairs::run(argc, argv, pairs);
  print_distribution();
  std::error_code ec;
  fs::remove_all(save_dir(), ec);
  return status;
}
