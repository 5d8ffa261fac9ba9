/*
 * Counts walkers that exit and picks the feedback for each, while the colour cycle runs on its own
 * from Update. DecreasePeople raises the count and tells the star panel before it compares the
 * count with the entrance's thresholds. Reaching the third threshold writes PRE_CLEAR to the
 * shared state, which MainManager acts on and which also closes this method to later exits.
 */
#include "game/stageplay/goal.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/effects/effect_thin_circle.h"
#include "game/services/audio_manager.h"
#include "game/stageplay/entrance.h"
#include "game/stageplay/main_manager.h"
#include "game/stageplay/ui_star_people.h"

namespace game {

namespace {
constexpr int kArriveSound = 10;
constexpr int kThresholdSound = 11;
constexpr int kClearSound = 12;
constexpr float kThinCircleDepth = -1.0f;

void Play(int inputNumber) {
  if (AudioManager* audio = AudioManager::instance.Get()) audio->PlaySound(inputNumber);
}
}  // namespace

void Goal::Update() {
  ChangeColor();
}

void Goal::DecreasePeople() {
  const GameState state = MainManager::gameState;
  if (state != GameState::START && state != GameState::INGAME) return;

  exitPeopleCount += 1;
  if (auto* panel = _UIStarPeople.Get()) panel->ExitPeople();

  const Entrance* entrance = _Entrance.Get();
  // Without an entrance the thresholds are 0, which the count has already passed, so the plain
  // arrival sound plays.
  const glm::ivec3 stars = entrance ? entrance->stageStarPeople : glm::ivec3(0);
  const glm::vec3 at = GetTransform().Position();
  engine::World& world = GetWorld();

  // The count rises by one, so equality catches a threshold exactly once. With thresholds 1, 2 and
  // 3, the first two exits play the threshold sound and the third clears the stage.
  if (exitPeopleCount == stars.z) {
    Play(kClearSound);
    if (_EffectGoal) _EffectGoal.Instantiate(world, at);
    MainManager::gameState = GameState::PRE_CLEAR;
    return;
  }

  const int sound =
      (exitPeopleCount == stars.x || exitPeopleCount == stars.y) ? kThresholdSound : kArriveSound;
  if (_EffectThinCircle) {
    engine::GameObject* ring = _EffectThinCircle.Instantiate(world, {at.x, at.y, kThinCircleDepth});
    // The goal's own material, not a copy: the ring keeps following the goal's colour.
    if (auto* thin = ring->GetComponent<EffectThinCircle>()) {
      engine::render::MaterialPtr material;
      if (auto* renderer = _Renderer.Get()) material = renderer->Material();
      thin->Init(material);
    }
  }
  Play(sound);
}

void Goal::ChangeColor() {
  if (auto* renderer = _Renderer.Get()) {
    if (const auto& material = renderer->Material())
      material->SetColor(engine::render::HsvToRgb(colorH, colorS, colorV));
  }
  // The step is per call, not per second, so a full cycle takes about 1,000 frames whatever the
  // time scale.
  colorH += kHueStep;
  if (colorH > 1.0f) colorH = 0.0f;
}

}  // namespace game
