/*
 * Turns three downward circle casts from the feet into the flags that tell a walker when to change
 * its pose, take off or land.
 */
#include "game/walkers/judge_ground.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace game {

void JudgeGround::Judge() {
  IsAnimeRUNtoFALL = !Cast(AnimeRUNtoFALLDistance);
  IsPositionRUNtoFALL = !Cast(PositionRUNtoFALLDistance);
  // Stays last, because CastResult() exposes whatever hit the latest cast stored.
  IsPositionFALLtoRUN = Cast(PositionFALLtoRUNDistance);
}

bool JudgeGround::Cast(float inputDistance) {
  engine::GameObject* feet = ColliderObject.Get();
  if (!physics_) physics_ = GetWorld().TryGet<engine::Physics2D>();
  // Without feet or physics each cast misses, which reads as open air: both fall flags true,
  // landing false.
  if (!feet || !physics_) {
    castResult_ = engine::RaycastHit2D{};
    return false;
  }
  // Read afresh for every cast: the feet may have been moved since the last one.
  const glm::vec3 p = feet->GetTransform().Position();
  const glm::vec2 origin = glm::vec2(p.x, p.y) + ColliderOffset + glm::vec2(0.0f, Epsilon);
  castResult_ = physics_->CircleCast(origin, CircleRadius, glm::vec2(0.0f, -1.0f),
                                     inputDistance + Epsilon, StageDataLayerMask);
  return static_cast<bool>(castResult_);
}

}  // namespace game
