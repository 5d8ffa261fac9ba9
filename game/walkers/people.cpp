/*
 * Drives a walker from its first drop to its exit or death. Physics steps read the ground flags,
 * switch between falling and running, move the foot collider and set the velocity, while frames
 * turn latched contacts into EXIT or DEAD and play the ending. The two halves share peopleState,
 * and the physics half acts only while it is PLAYING.
 */
#include "game/walkers/people.h"

#include <map>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/tween/tween_system.h"
#include "game/colorlayers/color_model.h"
#include "game/colorlayers/color_symbols.h"
#include "game/services/audio_manager.h"
#include "game/walkers/people_burst.h"

namespace game {

namespace {

const std::map<std::string, int, std::less<>>& RunAnimationTable() {
  static const std::map<std::string, int, std::less<>> table = [] {
    std::map<std::string, int, std::less<>> t;
    for (int i = 0; i < COLOR_COUNT; ++i) t.emplace(std::string(COLOR_NAMES[size_t(i)]), i);
    return t;
  }();
  return table;
}

}  // namespace

int People::MaterialNameToRunAnimeIndex(const engine::render::Material* inputMaterial) {
  if (!inputMaterial) return 0;
  std::string_view name = inputMaterial->Name();
  // Cuts the suffix of an instanced material, so "Red (Instance)" looks up "Red"; without a blank,
  // find gives npos and the whole name is kept.
  name = name.substr(0, name.find(' '));
  const auto& table = RunAnimationTable();
  auto it = table.find(name);
  return it == table.end() ? 0 : it->second;
}

// Material() gives the figure its own copy of the shared material on first use, so the later glow
// changes this walker alone.
int People::OwnRunIndex() {
  PeopleFigure* figure = _Renderer.Get();
  return MaterialNameToRunAnimeIndex(figure ? figure->Material().get() : nullptr);
}

void People::Init(engine::render::MaterialPtr inputMaterial) {
  const int color = inputMaterial ? ColorIndexFromName(inputMaterial->Name()) : -1;
  for (const engine::Ref<ColorSymbol>& symbol : _ColorSymbols)
    if (ColorSymbol* s = symbol.Get()) s->Show(color);
  // The figure must wear the material before OwnRunIndex reads its name, and the colour is taken
  // above because the pointer is moved away here.
  if (PeopleFigure* figure = _Renderer.Get()) figure->SetSharedMaterial(std::move(inputMaterial));
  if (auto* animator = _Animator.Get()) animator->SetInteger("RunIndex", OwnRunIndex());
}

void People::TitleInit(int inputIndex) {
  if (auto* animator = _Animator.Get()) animator->SetInteger("RunIndex", inputIndex);
}

void People::OnEnable() {
  // The animator forgets its parameters while its object is inactive: a walker shown again
  // after the background hid it must still run with its own colour's animation.
  if (isDisabled)
    if (auto* animator = _Animator.Get()) animator->SetInteger("RunIndex", OwnRunIndex());
}

void People::FaceByIsRight() {
  GetTransform().SetEulerAngles({0.0f, isRight ? 180.0f : 0.0f, 0.0f});
}

void People::Start() {
  // The default true becomes false, which is yaw 0: the figure is built with its eyes towards +x,
  // matching the positive default moveSpeed.
  isRight = !isRight;
  FaceByIsRight();
  peopleState = PeopleState::PLAYING;
  positionState = PositionState::FALL;
  AdjustColliderPosition();
  destroyY = kDestroyY;
  _Goal.Reset();
  if (engine::GameObject* goal = GetWorld().Find("Goal")) _Goal = goal->GetComponent<ExitCounter>();
}

// ---------------------------------------------------------------------------------------
// Every frame

void People::PeopleStateUpdate() {
  // Exit is tested before death, and CheckDead acts only on PLAYING, so a walker that is both at
  // the exit and buried in one frame leaves instead of dying.
  CheckExit();
  CheckDead();
  switch (peopleState) {
    case PeopleState::ENDEFFECT:
      StepEndEffect();
      break;
    case PeopleState::EXIT:
      ExitNow();
      break;
    case PeopleState::DEAD:
      Die();
      break;
    case PeopleState::PLAYING:
      break;
  }
}

void People::CheckExit() {
  if (isExit) peopleState = PeopleState::EXIT;
}

void People::CheckDead() {
  if (GetTransform().Position().y < destroyY && peopleState == PeopleState::PLAYING)
    peopleState = PeopleState::DEAD;
  if (isBuried && peopleState == PeopleState::PLAYING) peopleState = PeopleState::DEAD;
}

// Advances at most one step per frame, once effectTimeOut has passed. The shrink itself grows by
// 0.075 each step: from a z scale of 1 it goes 0.925, 0.775, 0.55, 0.25, -0.125, so the fifth step
// destroys the walker, with y stretched to 3.25 and colorV at 1.
void People::StepEndEffect() {
  effectTimeElapsed += GetTime().deltaTime;
  if (effectTimeElapsed < effectTimeOut) return;
  scaleIncrease += 0.075f;
  engine::Transform& t = GetTransform();
  const glm::vec3 s = t.LocalScale();
  const float z = s.z - scaleIncrease;
  t.SetLocalScale({s.x, s.y + 2.0f * scaleIncrease, z});
  colorV += 0.2f;
  if (PeopleFigure* figure = _Renderer.Get()) {
    if (const auto& material = figure->Material())
      material->SetEmissionColor(engine::render::HsvToRgb(colorH, colorS, colorV));
  }
  if (z <= 0.0f) Object().Destroy();
  effectTimeElapsed = 0.0f;
}

void People::ExitNow() {
  // Cleared so that CheckExit does not return the walker to EXIT next frame and count it again.
  isExit = false;
  if (ExitCounter* goal = _Goal.Get()) goal->DecreasePeople();
  if (PeopleFigure* figure = _Renderer.Get()) {
    if (const auto& material = figure->Material())
      material->EnableKeyword(engine::render::kEmissionKeyword);
  }
  peopleState = PeopleState::ENDEFFECT;
}

void People::Die() {
  engine::World& world = GetWorld();
  const glm::vec3 p = GetTransform().Position();
  // Only a buried walker bursts; one that fell below destroyY gets just the sound and the camera
  // shake. The burst is an object of its own, so it outlives the walker, and it goes at once if it
  // has no particles.
  if (isBuried && _EffectExplosion) {
    engine::GameObject* burst =
        _EffectExplosion.Instantiate(world, {p.x, p.y + kExplosionRise, kExplosionZ});
    if (burst) {
      auto* particles = burst->GetComponentInChildren<BurstParticles>(true);
      burst->Destroy(particles ? particles->duration : 0.0f);
    }
  }
  if (AudioManager* audio = AudioManager::instance.Get()) audio->PlaySound(kDeathSound);
  if (auto* camera = engine::render::Camera::Main(world))
    if (auto* tweens = world.TryGet<engine::tween::TweenSystem>())
      tweens->ShakePosition(camera->Object(), {0.3f, 0.3f}, 0.25f);
  Object().Destroy();
}

// ---------------------------------------------------------------------------------------
// Every physics step

void People::FixedUpdate() {
  if (peopleState == PeopleState::PLAYING) PositionStateUpdate();
}

// Order matters: the pose check needs the state from before CheckChangePosition, and a landing
// switches to RUN early enough to set the velocity in the same step. While falling, the return
// leaves the body's velocity alone.
void People::PositionStateUpdate() {
  CheckChangeAnimation();
  CheckChangePosition();
  AdjustColliderPosition();
  if (positionState != PositionState::RUN) return;
  if (!IsGround()) SetIsGround(true);
  CheckReverse();
  if (auto* body = _Rigidbody2D.Get()) body->SetVelocity({moveSpeed, 0.0f});
}

bool People::IsGround() const {
  auto* animator = _Animator.Get();
  return animator && animator->GetBool("isGround");
}

void People::SetIsGround(bool inputValue) {
  if (auto* animator = _Animator.Get()) animator->SetBool("isGround", inputValue);
}

// With the default distances, a drop between 0.1 and 0.75 starts a fall but keeps the running
// pose; only a deeper one shows the falling pose.
void People::CheckChangeAnimation() {
  JudgeGround* judge = _JudgeGround.Get();
  if (!judge) return;
  if (positionState == PositionState::FALL) {
    if (judge->IsAnimeRUNtoFALL) SetIsGround(false);
    if (judge->IsPositionFALLtoRUN) SetIsGround(true);
  } else if (judge->IsAnimeRUNtoFALL) {
    SetIsGround(false);
  }
}

void People::CheckChangePosition() {
  JudgeGround* judge = _JudgeGround.Get();
  if (!judge) return;
  if (positionState == PositionState::FALL) {
    fallTimeElapsed += GetTime().fixedDeltaTime;
    if (judge->IsPositionFALLtoRUN) {
      // Short drops land silently: with the default limit, 0.3 s of falling makes no sound and 0.5
      // s does.
      if (fallTimeElapsed >= fallTimeOut && isSound)
        if (AudioManager* audio = AudioManager::instance.Get()) audio->PlayOneSound(kLandingSound);
      fallTimeElapsed = 0.0f;
      positionState = PositionState::RUN;
    }
  } else if (judge->IsPositionRUNtoFALL) {
    fallTimeElapsed = 0.0f;
    positionState = PositionState::FALL;
  }
}

// Puts the foot collider midway between the toes and level with the lower one, as an offset from
// the walker. Toes at y 1.10 and 1.25 with the walker at 1.00 give 0.10. JudgeGround casts from
// this point.
void People::AdjustColliderPosition() {
  engine::GameObject* feet = _ColliderObject.Get();
  engine::GameObject* right = _RightToeBone.Get();
  engine::GameObject* left = _LeftToeBone.Get();
  if (!feet || !right || !left) return;
  const glm::vec3 self = GetTransform().Position();
  const glm::vec3 r = right->GetTransform().Position();
  const glm::vec3 l = left->GetTransform().Position();
  const glm::vec3 lower = r.y > l.y ? l : r;
  feet->GetTransform().SetLocalPosition({(r.x + l.x) * 0.5f - self.x, lower.y - self.y, 0.0f});
}

// Runs before the velocity is set, so a turn takes effect in the same step. Clearing the flag
// makes one contact one turn; a hit latched during a fall waits here until the walker runs.
void People::CheckReverse() {
  if (!isWallHit) return;
  moveSpeed = -moveSpeed;
  isRight = !isRight;
  FaceByIsRight();
  isWallHit = false;
}

}  // namespace game
