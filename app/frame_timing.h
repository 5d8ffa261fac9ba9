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

// Seconds since the epoch: a moment another process (a measuring script) can compare with
// its own clock.
inline double WallSeconds() {
  timespec t{};
  clock_gettime(CLOCK_REALTIME, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Sums per-frame CPU time of the frame's steps; the first frame (shader compiles, uploads)
// is reported apart from the steady frames. The slowest steady frame's wall time, from its
// step to its picture shown, tells whether whole redraws still fit a frame. The clocks are read
// only when timing was asked for (--timing): a thread's CPU clock is a system call, twice a frame.
class FrameTiming {
 public:
  explicit FrameTiming(bool enabled) : enabled_(enabled) {}
  bool Enabled() const { return enabled_; }

  void StepBegins() {
    if (!enabled_) return;
    mark_ = ThreadCpuSeconds();
    wallMark_ = SteadySeconds();
  }
  void StepEnds() {
    if (!enabled_) return;
    const double now = ThreadCpuSeconds();
    step_ = now - mark_;
    mark_ = now;
  }
  // After the frame was shown (nothing more for a headless frame).
  void FrameEnds() {
    if (!enabled_) return;
    const double present = ThreadCpuSeconds() - mark_;
    const double wall = SteadySeconds() - wallMark_;
    if (frames_++ == 0) {
      firstStepCpu_ = step_;
      return;
    }
    stepCpu_ += step_;
    presentCpu_ += present;
    if (wall > slowestWall_) slowestWall_ = wall;
    if (wall > kFrameBudget) ++framesOverBudget_;
  }

  void Print(double startupToFirstFrame) const {
    if (!enabled_) return;
    long steady = frames_ > 1 ? frames_ - 1 : 1;
    std::printf("startup to first presented frame: %.1f ms\n", startupToFirstFrame * 1e3);
    std::printf("first frame step CPU: %.3f ms\n", firstStepCpu_ * 1e3);
    std::printf(
        "CPU per frame over %ld frames: step %.3f ms (game and GL submission), present %.3f ms\n",
        frames_ - 1, stepCpu_ / steady * 1e3, presentCpu_ / steady * 1e3);
    std::printf("slowest frame %.1f ms from step to shown, %ld frames over %.1f ms\n",
                slowestWall_ * 1e3, framesOverBudget_, kFrameBudget * 1e3);
  }

 private:
  // A frame at 60 frames a second.
  static constexpr double kFrameBudget = 1.0 / 60.0;

  bool enabled_;
  double mark_ = 0.0, step_ = 0.0;
  double wallMark_ = 0.0, slowestWall_ = 0.0;
  long framesOverBudget_ = 0;
  double stepCpu_ = 0.0, presentCpu_ = 0.0;
  double firstStepCpu_ = 0.0;
  long frames_ = 0;
};

}  // namespace app
