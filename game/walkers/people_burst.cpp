/*
 * Throws out a ring of spinning cubes at the start, then moves and shrinks them by hand each
 * frame, without physics bodies. The cubes are children of the burst object.
 */
#include "game/walkers/people_burst.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace game {

void BurstParticles::Start() {
  static const engine::render::MeshPtr cube = engine::render::Mesh::Cube(1.0f);
  static const engine::render::MaterialPtr spark =
      engine::render::MakeColorMaterial("Burst Spark", {1.0f, 0.92f, 0.75f, 1.0f});
  // A small fixed generator: the same burst every time, on every platform.
  uint32_t state = seed * 2654435761u + 1u;
  // Keeps the top 24 bits, which a float holds exactly, so the result lies in [0, 1). Adding or
  // reordering calls changes the whole pattern.
  auto next = [&state] {
    state = state * 1664525u + 1013904223u;
    return float(state >> 8) / float(1u << 24);
  };
  for (int i = 0; i < count; ++i) {
    // Each spark stays within the first 80% of its own slice, so none bunch up: 14 sparks have
    // slices of about 25.7 degrees.
    const float angle =
        2.0f * std::numbers::pi_v<float> * (float(i) + next() * 0.8f) / float(count);
    const float v = speed * (0.45f + 0.55f * next());
    engine::GameObject* o = GetWorld().CreateObject("Spark", &Object());
    o->GetTransform().SetLocalScale(glm::vec3(size * (0.6f + 0.6f * next())));
    o->AddComponent<engine::render::MeshRenderer>(cube, material ? material : spark);
    sparks_.push_back(
        {o, {std::cos(angle) * v, std::sin(angle) * v + 1.5f}, 360.0f * (next() - 0.5f) * 4.0f});
  }
}

void BurstParticles::Update() {
  const float dt = GetTime().deltaTime;
  elapsed_ += dt;
  // With a duration of 1, 0.25 s leaves 0.75, so a 0.16 cube measures 0.12. A zero duration gives
  // 0 instead of a division by zero.
  const float left = duration > 0.0f ? std::max(0.0f, 1.0f - elapsed_ / duration) : 0.0f;
  for (Spark& s : sparks_) {
    engine::GameObject* o = s.object.Get();
    if (!o) continue;
    s.velocity.y += gravity * dt;
    engine::Transform& t = o->GetTransform();
    t.SetLocalPosition(t.LocalPosition() + glm::vec3(s.velocity * dt, 0.0f));
    t.SetLocalEulerAngles(t.LocalEulerAngles() + glm::vec3(0.0f, 0.0f, s.spin * dt));
    t.SetLocalScale(glm::vec3(size * left));
  }
}

}  // namespace game
