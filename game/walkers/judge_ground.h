#pragma once
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/physics_2d.h"

namespace game {

// Probes the ground below the walker's feet with three downward circle casts at every
// physics step and publishes what they found. Ground is whatever lies on the layers of
// StageDataLayerMask; hidden stage elements are inactive and never found.
class JudgeGround : public engine::Component {
 public:
  // Lifts the cast origin and lengthens each cast by the same amount, so the circle's
  // centre sweeps from just above the foot point down to exactly the cast's distance.
  static constexpr float Epsilon = 0.005f;

  engine::Ref<engine::GameObject> ColliderObject;  // the foot collider object: the cast origin
  float CircleRadius = 0.275f;
  glm::vec2 ColliderOffset{0.0f, 0.0f};
  float AnimeRUNtoFALLDistance = 0.75f;
  float PositionRUNtoFALLDistance = 0.1f;
  float PositionFALLtoRUNDistance = 0.025f;
  uint32_t StageDataLayerMask = 0;

  bool IsAnimeRUNtoFALL = false;     // the pose cast found nothing
  bool IsPositionRUNtoFALL = false;  // the take-off cast found nothing
  bool IsPositionFALLtoRUN = false;  // the landing cast found ground

  // The last cast of the step (the landing cast).
  const engine::RaycastHit2D& CastResult() const { return castResult_; }

  // The three casts, in order: pose, take-off, landing.
  void Judge();
  void FixedUpdate() override { Judge(); }

 private:
  bool Cast(float inputDistance);

  engine::RaycastHit2D castResult_;
  engine::Physics2D* physics_ = nullptr;  // looked up once: it lives as long as the world
};

}  // namespace game
