#pragma once
#include <memory>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

// The walker's figure as one renderer: every body part draws the same material, so the
// figure has one shared material and, once asked for, one per-walker copy named
// "<name> (Instance)" that only this walker's parts draw. The leaving glow writes to
// that copy, so it never reaches other walkers that were given the same material.
class PeopleFigure : public engine::Component {
 public:
  std::vector<engine::Ref<engine::render::MeshRenderer>> parts;

  const engine::render::MaterialPtr& SharedMaterial() const { return shared_; }
  // Every part shows `inputMaterial`; a per-walker copy made before is dropped.
  void SetSharedMaterial(engine::render::MaterialPtr inputMaterial);
  // The per-walker copy, made from the shared material on first use.
  const engine::render::MaterialPtr& Material();
  bool HasOwnMaterial() const { return static_cast<bool>(own_); }

 private:
  void ShowOnParts(const engine::render::MaterialPtr& inputMaterial);

  engine::render::MaterialPtr shared_;
  engine::render::MaterialPtr own_;
};

// Sizes of the figure, in the walker's frame: x forward, y up, the soles at y = 0.
struct PeopleFigureSize {
  static constexpr float kFootRadius = 0.1f;  // the shoes, and the foot collider around a toe
  static constexpr float kHipHeight = 0.42f;
  static constexpr float kThigh = 0.18f;
  static constexpr float kShin = 0.18f;
  static constexpr float kSpine = 0.2f;
  static constexpr float kHeadRadius = 0.13f;
  static constexpr float kHeight = 0.92f;  // soles to the top of the head
};

inline constexpr int RUN_ANIMATION_COUNT = 10;

// The bones the template and the walker need by reference.
struct PeopleRig {
  engine::GameObject* figure = nullptr;  // the root bone, "Hips"
  engine::GameObject* rightToe = nullptr;
  engine::GameObject* leftToe = nullptr;
  PeopleFigure* renderer = nullptr;
};

// Builds the running figure under `inputWalker`: hips, spine, head, two arms and two legs
// of thigh, shin and toe bone, each with its body part drawn in `inputMaterial`; eyes
// keep their own material. The PeopleFigure renderer goes on `inputWalker`.
PeopleRig BuildPeopleFigure(engine::World& inputWorld, engine::GameObject& inputWalker,
                            engine::render::MaterialPtr inputMaterial);

// The walker's animation controller, shared by every walker: bool "isGround" (running
// pose or falling pose) and integer "RunIndex" choosing one of ten run cycles. Each run
// keeps its planted foot on the sole line and its two toes' mean over the hips, so the
// foot collider that follows the toes stays under the walker.
std::shared_ptr<const engine::animation::AnimatorController> PeopleAnimatorController();

// The run cycle of one colour, for those who want to see what differs (tests, tools).
struct RunGait {
  float period;    // seconds per cycle (two steps)
  float lift;      // swing-foot height above the ground
  float bob;       // how far the hips dip at mid-stance
  float lean;      // forward lean of the spine, degrees
  float armSwing;  // degrees either way
  float armRaise;  // degrees the arms are carried forward and up
  float headNod;   // degrees
};
const RunGait& RunGaitOf(int inputRunIndex);

// The walker's running speed the gaits are made for: the planted foot moves back under
// the hips at this speed, so the shoes do not slide on the ground.
inline constexpr float RUN_GAIT_SPEED = 1.5f;

}  // namespace game
