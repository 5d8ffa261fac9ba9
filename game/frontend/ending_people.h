#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/walkers/people.h"
#include "game/widgets/real_time_step.h"

namespace game {

// A figure of the ending. It drops in, runs, and twelve seconds after it started it
// stretches up and thins out like a walker leaving through a goal; then it starts again
// from the left, dropping in at the restart point. All on real time.
class EndingPeople : public engine::Component {
 public:
  static constexpr glm::vec3 kRestartPoint{-14.0f, 0.75f, -0.3f};
  static constexpr float kDropTime = 1.0f;
  static constexpr float kGoalTime = 12.0f;
  static constexpr float kScaleGrowth = 0.15f;  // per second, added to scaleIncrease

  engine::Ref<engine::Rigidbody2D> _Rigidbody2D;
  engine::Ref<People> _People;
  RealTimeStep realTime;
  float timeElapsed = 0.0f;  // where in its cycle the figure starts (scene configuration)
  int AnimeIndex = 0;        // its run animation (scene configuration)
  bool isGoal = false;
  float scaleIncrease = 0.0f;

  void Start() override;
  void Update() override;
};

}  // namespace game
