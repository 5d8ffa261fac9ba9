#include "app/frame_pacer.h"

#include <gtest/gtest.h>

using app::FramePacer;
using namespace std::chrono_literals;

TEST(FramePacer, FramesStartOnePeriodApartAndALateFrameDoesNotRush) {
  FramePacer pacer;
  FramePacer::Clock::time_point t0{};
  auto first = pacer.Next(t0, 50);
  EXPECT_EQ(first, t0 + 20ms);
  // A quick frame waits for its slot: the schedule does not drift with work time.
  EXPECT_EQ(pacer.Next(first + 5ms, 50), t0 + 40ms);
  // A frame that overran by far starts again from now, with no burst to catch up.
  auto late = t0 + 200ms;
  EXPECT_EQ(pacer.Next(late, 50), late);
  EXPECT_EQ(pacer.Next(late + 1ms, 50), late + 20ms);
}

TEST(FramePacer, NoTargetRateMeansNoWaitAndANewRateStartsAfresh) {
  FramePacer pacer;
  FramePacer::Clock::time_point t0{};
  EXPECT_EQ(pacer.Next(t0, 0), t0);
  EXPECT_EQ(pacer.Next(t0 + 1s, -1), t0 + 1s);
  EXPECT_EQ(pacer.Next(t0 + 2s, 30), t0 + 2s + std::chrono::nanoseconds(1000000000LL / 30));
}
