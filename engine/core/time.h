#pragma once
#include <cstdint>

namespace engine {

// Where real time comes from: the steady clock on the desktop, a virtual clock that
// advances by a fixed step per frame in headless runs and tests.
class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since the clock started; called once at the start of every frame.
  virtual double Now() = 0;
};

class SteadyClock final : public Clock {
 public:
  SteadyClock();
  double Now() override;

 private:
  int64_t startNanos_;
};

class VirtualClock final : public Clock {
 public:
  explicit VirtualClock(double step = 1.0 / 60.0) : step_(step) {}
  // Every call moves the clock one step on, so each frame sees exactly one step.
  double Now() override {
    double t = now_;
    now_ += step_;
    return t;
  }
  void SetStep(double step) { step_ = step; }
  double Step() const { return step_; }

 private:
  double now_ = 0.0;
  double step_;
};

// The frame's view of time. Components read it through World::GetTime().
struct Time {
  static constexpr float kMaxRealStep = 1.0f / 3.0f;
  static constexpr float kFixedDeltaTime = 0.02f;

  float deltaTime = 0.0f;          // scaled step; inside a physics step: the fixed step
  float unscaledDeltaTime = 0.0f;  // real step of this frame, clamped to kMaxRealStep
  float timeScale = 1.0f;          // global time scale (0 pauses, 3 is triple speed)
  float fixedDeltaTime = kFixedDeltaTime;
  double realtimeSinceStartup = 0.0;  // real seconds at the start of this frame
  double time = 0.0;                  // scaled seconds since start-up
  uint64_t frameCount = 0;            // frames completed before this one
  uint64_t physicsStepCount = 0;      // physics steps since start-up
  bool inPhysicsStep = false;
};

}  // namespace engine
