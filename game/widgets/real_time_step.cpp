/*
 * Measures real time between calls by keeping the clock reading of the last one.
 */
#include "game/widgets/real_time_step.h"

#include "engine/core/time.h"

namespace game {

float RealTimeStep::Calc(const engine::Time& inputTime, bool inputResetFlag) {
  const double now = inputTime.realtimeSinceStartup;
  // 0.0 marks a step never taken; starting from now makes this difference 0.
  if (lastRealTime == 0.0 || inputResetFlag) lastRealTime = now;
  realDeltaTime = float(now - lastRealTime);
  lastRealTime = now;
  return realDeltaTime;
}

void RealTimeStep::Restart(const engine::Time& inputTime) {
  lastRealTime = inputTime.realtimeSinceStartup;
  realDeltaTime = 0.0f;
}

}  // namespace game
