#pragma once
// Benchmarks run in pairs: the game's work beside the least the same work
// costs, both in one run, their repetitions interleaved (the machine is
// shared: the figures move, the ratios much less). After the usual table the
// run prints, for each pair, the ratio of the medians and the most it may be.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench_pairs {

struct pair {
  std::string work;   // the game's benchmark
  std::string limit;  // the least the same work costs
  double most;        // the ratio the game keeps under (0: shown only)
  std::string counter = "";  // a counter's medians compared instead of the times
  bool beyond = false;       // `most` is the most milliseconds the work may cost beyond the limit
};

class reporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.aggregate_name != "median") continue;
      medians[r.run_name.function_name] = r.GetAdjustedRealTime();
      units[r.run_name.function_name] = r.time_unit;
      for (const auto& [name, c] : r.counters) medians[r.run_name.function_name + "/" + name] = c.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> medians;
  std::map<std::string, benchmark::TimeUnit> units;
};

inline double unit_per_ms(benchmark::TimeUnit u) {
  switch (u) {
    case benchmark::kNanosecond: return 1e6;
    case benchmark::kMicrosecond: return 1e3;
    case benchmark::kSecond: return 1e-3;
    default: return 1;
  }
}

// Runs every registered benchmark (repeated and interleaved unless the
// command line says otherwise) and prints the pairs' ratios; the exit status
// is 0 when every pair keeps under its most.
inline int run(int argc, char** argv, const std::vector<pair>& pairs) {
  std::vector<char*> args(argv, argv + argc);
  std::string reps = "--benchmark_repetitions=9", interleave = "--benchmark_enable_random_interleaving=true",
              only = "--benchmark_report_aggregates_only=true";
  bool given = false;
  for (int i = 1; i < argc; ++i) given = given || std::string(argv[i]).rfind("--benchmark_repetitions", 0) == 0;
  if (!given) {
    args.insert(args.begin() + 1, {reps.data(), interleave.data(), only.data()});
  }
  int n = static_cast<int>(args.size());
  benchmark::Initialize(&n, args.data());
  if (benchmark::ReportUnrecognizedArguments(n, args.data())) return 1;
  reporter rep;
  benchmark::RunSpecifiedBenchmarks(&rep);
  benchmark::Shutdown();
  int status = 0;
  std::printf("\n%-40s %-40s %8s %8s\n", "work", "against", "ratio", "most");
  for (const pair& p : pairs) {
    const std::string suffix = p.counter.empty() ? "" : "/" + p.counter;
    auto w = rep.medians.find(p.work + suffix), l = rep.medians.find(p.limit + suffix);
    if (w == rep.medians.end() || l == rep.medians.end() || l->second <= 0) continue;
    const double ratio = w->second / l->second;
    if (p.beyond) {
      // The medians are in the benchmarks' own unit; the time beyond is told in milliseconds.
      const double ms = (w->second - l->second) / unit_per_ms(rep.units[p.work]);
      std::printf("%-40s %-40s %+7.3f ms %6.2f ms%s\n", p.work.c_str(), p.limit.c_str(), ms, p.most,
                  ms <= p.most ? "" : "  over");
      if (ms > p.most) status = 2;
      continue;
    }
    if (p.most <= 0) {
      std::printf("%-40s %-40s %8.2f %8s\n", (p.work + suffix).c_str(), (p.limit + suffix).c_str(), ratio, "-");
      continue;
    }
    std::printf("%-40s %-40s %8.2f %8.2f%s\n", (p.work + suffix).c_str(), (p.limit + suffix).c_str(), ratio, p.most,
                ratio <= p.most ? "" : "  over");
    if (ratio > p.most) status = 2;
  }
  return status;
}

}  // namespace bench_pairs
