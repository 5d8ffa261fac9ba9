#pragma once
#include <chrono>

namespace app {

// Paces the desktop loop to the device's target frame rate: frame starts one period
// apart; a frame that ran late starts the schedule again from now instead of rushing the
// next ones to catch up. A rate of 0 or less sets no limit (vsync, or nothing, paces it).
class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  // When the next frame may start, asked at the end of a frame.
  Clock::time_point Next(Clock::time_point now, int framesPerSecond) {
    if (framesPerSecond <= 0) {
      scheduled_ = false;
      return now;
    }
    if (!scheduled_) {
      next_ = now;
      scheduled_ = true;
    }
    next_ += std::chrono::nanoseconds(1000000000LL / framesPerSecond);
    if (next_ < now) next_ = now;
    return next_;
  }

 private:
  Clock::time_point next_{};
  bool scheduled_ = false;
};

}  // namespace app
