#pragma once
#include <cstdio>
#include <ctime>

namespace app {

// CPU seconds used by this thread so far: what the game's own work costs, without the
// time spent waiting for the display.
inline double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

inline double SteadySeconds() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Sums per-frame CPU time of the frame's steps; the first frame (shader compiles, uploads)
// is reported apart from the steady frames.
struct FrameTiming {
  double stepCpu = 0.0, presentCpu = 0.0;
  double firstStepCpu = 0.0;
  long frames = 0;

  void Add(double step, double present) {
    if (frames++ == 0) {
      firstStepCpu = step;
      return;
    }
    stepCpu += step;
    presentCpu += present;
  }
  void Print(double startupToFirstFrame) const {
    long steady = frames > 1 ? frames - 1 : 1;
    std::printf("startup to first presented frame: %.1f ms\n", startupToFirstFrame * 1e3);
    std::printf("first frame step CPU: %.3f ms\n", firstStepCpu * 1e3);
    std::printf(
        "CPU per frame over %ld frames: step %.3f ms (game and GL submission), present %.3f ms\n",
        frames - 1, stepCpu / steady * 1e3, presentCpu / steady * 1e3);
  }
};

}  // namespace app
