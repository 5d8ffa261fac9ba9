// A headless start of the game executable, `chromawalk --headless --frames 1`, measured
// from outside: the CPU time of the whole process (user + system, from its resource use)
// and the number of shared libraries the dynamic loader opened for it. CHROMA_BENCH_GAME
// names another build of the game to measure the same way (for a comparison of two builds).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::string Game() {
  const char* other = std::getenv("CHROMA_BENCH_GAME");
  return other && *other ? other : CHROMA_GAME;
}

// Runs the game headless for one frame, with `inputLoaderReport` (when not empty) set as
// the loader's report file. Returns its CPU seconds, or a negative number when it failed.
double RunOnce(const std::string& inputLoaderReport) {
  const std::string game = Game();
  const pid_t child = ::fork();
  if (child == 0) {
    if (!inputLoaderReport.empty()) {
      ::setenv("LD_DEBUG", "libs", 1);
      ::setenv("LD_DEBUG_OUTPUT", inputLoaderReport.c_str(), 1);
    }
    std::freopen("/dev/null", "w", stdout);
    ::execl(game.c_str(), game.c_str(), "--headless", "--frames", "1", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  if (child < 0) return -1.0;
  int status = 0;
  rusage usage{};
  if (::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return -1.0;
  auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The libraries the loader started for a run (one "calling init" line each in its report).
int LoadedLibraries() {
  const std::filesystem::path folder = std::filesystem::temp_directory_path();
  const std::string name = "chroma-startup-bench-" + std::to_string(::getpid());
  if (RunOnce((folder / name).string()) < 0.0) return -1;
  int count = 0;
  // The loader adds the process id to the report's name.
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().filename().string().rfind(name + ".", 0) != 0) continue;
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);)
      if (line.find("calling init: /") != std::string::npos) ++count;
    in.close();
    std::filesystem::remove(entry.path());
  }
  return count;
}

void BM_HeadlessStartup(benchmark::State& state) {
  double cpu = 0.0;
  std::vector<double> runs;
  for (auto _ : state) {
    const double seconds = RunOnce("");
    if (seconds < 0.0) {
      state.SkipWithError(("the game failed: " + Game()).c_str());
      return;
    }
    cpu += seconds;
    runs.push_back(seconds);
    state.SetIterationTime(seconds);
  }
  state.counters["cpu_ms"] = benchmark::Counter(cpu * 1e3, benchmark::Counter::kAvgIterations);
  // The middle run: on a shared machine a few runs that wait for a core pull the mean up.
  std::sort(runs.begin(), runs.end());
  if (!runs.empty()) state.counters["cpu_ms_median"] = runs[runs.size() / 2] * 1e3;
  state.counters["libraries"] = LoadedLibraries();
}
BENCHMARK(BM_HeadlessStartup)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

BENCHMARK_MAIN();
