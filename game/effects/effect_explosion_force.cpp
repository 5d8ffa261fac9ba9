/*
 * Collects the colliders around a point below the effect, steps from each tagged one to its
 * parent, and pushes that parent's body away from the point.
 */
#include "game/effects/effect_explosion_force.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace game {

void EffectExplosionForce::ExplosionForce() {
  auto* physics = GetWorld().TryGet<engine::Physics2D>();
  if (!physics) return;
  const glm::vec3 p = GetTransform().Position();
  const glm::vec2 center(p.x, p.y - kCenterDrop);
  // A piece is pushed once however many tagged colliders it has; pieces are told apart
  // by their names.
  std::vector<std::string> pushed;
  for (engine::Collider2D* collider : physics->OverlapCircleAll(center, kRadius)) {
    engine::GameObject& object = collider->Object();
    if (object.Tag() != kDebrisTag) continue;
    engine::GameObject* piece = object.Parent();
    if (!piece) continue;
    // Pieces that share a name count as one, so each needs its own name to be pushed.
    if (std::find(pushed.begin(), pushed.end(), piece->Name()) != pushed.end()) continue;
    pushed.push_back(piece->Name());
    auto* body = piece->GetComponent<engine::Rigidbody2D>();
    if (!body) continue;
    const glm::vec2 d = body->Position() - center;
    const float m = glm::length(d);
    // A body exactly at the centre has no direction; zero avoids dividing by zero.
    const glm::vec2 direction = m > 0.0f ? d / m : glm::vec2(0.0f);
    // Full strength up to 4 units away, then falling to nothing at 5: at 4.5 the force is 15000.
    const float strength = kStrength * std::clamp(kRadius - m, 0.0f, 1.0f);
    body->AddForce(strength * direction);
  }
}

}  // namespace game
