#pragma once
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/object_template.h"
#include "engine/core/ref.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/material.h"
#include "game/walkers/exit_counter.h"
#include "game/walkers/judge_ground.h"
#include "game/walkers/people_figure.h"
#include "game/walkers/people_state.h"

namespace game {

class ColorSymbol;

// One walker: it drops out of the entrance, runs at a constant speed, turns at walls,
// falls where the ground ends, dies below the playfield or inside ground, and leaves
// through the exit with a stretch-and-glow. Its life advances once per frame, its
// position (running or falling) once per physics step while it plays. Contacts reach it
// from its probes only as latched flags, acted on in its next step.
class People : public engine::Component {
 public:
  // ---- configured in the walker template
  engine::Ref<engine::Rigidbody2D> _Rigidbody2D;
  engine::Ref<PeopleFigure> _Renderer;
  engine::Ref<engine::animation::Animator> _Animator;
  engine::Ref<JudgeGround> _JudgeGround;
  engine::Ref<engine::GameObject> _ColliderObject;
  engine::Ref<engine::GameObject> _RightToeBone;
  engine::Ref<engine::GameObject> _LeftToeBone;
  // The colour's symbol on each side of the body; Init shows the walker's colour on them.
  std::vector<engine::Ref<ColorSymbol>> _ColorSymbols;
  engine::ObjectTemplate _EffectExplosion;  // the burst, with its particles and debris
  bool isSound = false;                     // plays the landing sound

  // ---- state
  PeopleState peopleState = PeopleState::PLAYING;
  PositionState positionState = PositionState::FALL;  // the title and ending scenes write FALL
  bool isRight = true;                                // inverted at start and at every turn
  bool isWallHit = false;
  bool isExit = false;
  bool isBuried = false;
  float moveSpeed = 1.5f;  // signed; positive runs towards +x
  float destroyY = -5.6f;
  float effectTimeElapsed = 0.0f;
  float effectTimeOut = 1.0f / 60.0f;
  float scaleIncrease = 0.0f;
  float colorH = 0.0f;
  float colorS = 0.5f;
  float colorV = 0.0f;
  engine::Ref<ExitCounter> _Goal;
  float fallTimeElapsed = 0.0f;
  float fallTimeOut = 0.5f;
  bool isDisabled = false;

  static constexpr float kDestroyY = -5.6f;
  // Where the burst appears, above the walker's position, and its depth.
  static constexpr float kExplosionRise = 0.75f;
  static constexpr float kExplosionZ = -0.5f;
  static constexpr int kDeathSound = 9;
  static constexpr int kLandingSound = 13;

  // Called by the spawner right after it made the walker: wear `inputMaterial` and run
  // with its colour's animation.
  void Init(engine::render::MaterialPtr inputMaterial);
  // The title and ending scenes' runners: this run animation, the material as configured.
  void TitleInit(int inputIndex);
  // The colour name before the first blank of the material's name, as a run animation;
  // 0 for a name that is no colour, or no material.
  static int MaterialNameToRunAnimeIndex(const engine::render::Material* inputMaterial);

  // ---- the probes' entry points: they only latch
  void OnCollisionEnterWall() { isWallHit = true; }
  void OnTriggerEnterExit() { isExit = true; }
  void OnCollisionStayGround() { isBuried = true; }

  void PeopleStateUpdate();
  void PositionStateUpdate();

  void Start() override;
  void Update() override { PeopleStateUpdate(); }
  void FixedUpdate() override;
  void OnEnable() override;
  void OnDisable() override { isDisabled = true; }

 private:
  void FaceByIsRight();
  void CheckExit();
  void CheckDead();
  void StepEndEffect();
  void ExitNow();
  void Die();
  void CheckChangeAnimation();
  void CheckChangePosition();
  void AdjustColliderPosition();
  void CheckReverse();
  void SetIsGround(bool inputValue);
  bool IsGround() const;
  int OwnRunIndex();
};

}  // namespace game
