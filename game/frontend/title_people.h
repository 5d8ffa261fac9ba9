#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/walkers/people.h"
#include "game/widgets/real_time_step.h"

namespace game {

// A walking figure of the title. Every 12 s of real time it is dropped again at the
// release point above the screen; for the first second of each cycle it falls straight
// down, and from then on the walker runs it as in a stage.
class TitlePeople : public engine::Component {
 public:
  static constexpr glm::vec3 kReleasePoint{-4.5f, 10.0f, -0.5f};
  static constexpr float kDropTime = 1.0f;
  static constexpr float kCycleTime = 12.0f;

  engine::Ref<engine::Rigidbody2D> _Rigidbody2D;
  engine::Ref<People> _People;
  RealTimeStep realTime;
  float timeElapsed = 0.0f;  // where in its cycle the figure starts (scene configuration)
  int AnimeIndex = 0;        // its run animation (scene configuration)

  void Start() override;
  void Update() override;
};

// Holds a walker to a straight fall: its vertical speed stays, it neither runs nor turns.
void HoldToStraightFall(engine::Rigidbody2D* inputBody, People* inputPeople);

}  // namespace game
