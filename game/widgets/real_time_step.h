#pragma once

namespace engine {
struct Time;
}

namespace game {

// The real-time step of a component that must move while the game is paused or sped up:
// the real seconds between two of its frames. The first step (and the first after a
// reset) is 0; a step taken after the component was disabled for a while spans that
// while, so only a reset starts afresh.
struct RealTimeStep {
  float realDeltaTime = 0.0f;
  // Real seconds since start-up at the last step. Kept in double: in float a game left
  // open for a day would measure its frames in steps of a hundredth of a second.
  double lastRealTime = 0.0;

  // Takes the step to now and answers it.
  float Calc(const engine::Time& inputTime, bool inputResetFlag = false);
  // The next step starts from now: it measures only the time after this call.
  void Restart(const engine::Time& inputTime);
};

}  // namespace game
