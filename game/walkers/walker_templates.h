#pragma once
#include <glm/glm.hpp>

#include "engine/core/object_template.h"
#include "engine/render/material.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

class People;

// ---- the walker
// Collision shapes of the walker, in its own frame (x forward, y up, soles at y = 0).
struct PeopleShapes {
  // The foot collider around the lower toe: the shoe that stands on the ground. The
  // ground judgement casts a circle of the same radius from its centre, so "landed" and
  // "touching" mean the same thing.
  static constexpr float kFootRadius = 0.1f;
  // The front probe: ahead of the body, above the sole line so the floor is no wall.
  static constexpr glm::vec2 kFrontCenter{0.24f, 0.58f};
  static constexpr glm::vec2 kFrontSize{0.12f, 0.5f};
  // The body probe: inside the figure, clear of the ground the walker stands on.
  static constexpr glm::vec2 kCoreCenter{0.0f, 0.55f};
  static constexpr glm::vec2 kCoreSize{0.16f, 0.3f};
};

// The size of the colour symbol on a walker's chest, in world units.
inline constexpr float kPeopleSymbolSize = 0.22f;

// "People": a running figure in its colour material (shared "White" until People.Init
// gives it another), a dynamic body that does not rotate, the foot collider object
// "Foot Collider" the ground judgement casts from, the body probe "Core Collider" and the
// front probe "Front Collider", all on layer "People"; its burst is the template below.
// Landing sound on.
engine::ObjectTemplate PeopleTemplate();

// Makes a walker from `inputTemplate` at `inputPosition` and gives it `inputMaterial`, as
// the spawner does.
People* SpawnPeople(engine::World& inputWorld, const engine::ObjectTemplate& inputTemplate,
                    glm::vec2 inputPosition, engine::render::MaterialPtr inputMaterial);

// ---- the burst
// "Effect Explosion": sparks for kExplosionDuration seconds and four debris pieces,
// "Debris 0" .. "Debris 3", each a body with two child colliders tagged "Exploded
// Collider" on layer "Debris", pushed apart by EffectExplosionForce.
inline constexpr float kExplosionDuration = 1.0f;
inline constexpr int kExplosionPieces = 4;
engine::ObjectTemplate ExplosionTemplate();

// ---- the stage-start cover
// "Effect Stage Start" at (0, 0, -5): a dark cover over the whole view with a round hole,
// the mask "Circle Sprite Mask", that grows from a dot to past the corners of the screen.
// The cover is a ring around the mask's circle, as wide as the view at any mask scale,
// so it is seen everywhere outside the mask and nowhere inside it.
inline constexpr float kStageStartMaskRadius = 5.0f;  // the hole at mask scale 1
inline constexpr float kStageStartMaskStartScale = 0.02f;
engine::ObjectTemplate StageStartTemplate();

}  // namespace game
