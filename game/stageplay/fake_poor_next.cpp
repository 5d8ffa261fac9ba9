#include "game/stageplay/fake_poor_next.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/services/stage_manager.h"

namespace game {

namespace {
constexpr float kBelowEdge = 100.0f;        // the slide starts this far below the bottom edge
constexpr float kAboveEdge = 60.0f;         // and rests this far above it
constexpr float kApproachHeight = -200.0f;  // the height the slide closes in on
}  // namespace

void PoorNextSlide::PlaceAt(float inputPositionY) {
  GetTransform().SetLocalPosition({kPositionX, inputPositionY, 0.0f});
}

void PoorNextSlide::Start() {
  const float y0 = StageManager::canvasHeight * -0.5f - kBelowEdge;
  _StartPositionY = y0;
  positionY = y0;
  PlaceAt(y0);
  targetPositionY = StageManager::canvasHeight * -0.5f + kAboveEdge;
  isMoving = true;
  isStarted = true;
}

void PoorNextSlide::Update() {
  if (!isMoving) return;
  positionY = positionY - (positionY - kApproachHeight) * GetTime().deltaTime * Speed;
  if (positionY >= targetPositionY) {
    positionY = targetPositionY;
    isMoving = false;
    OnArrived();
  }
  PlaceAt(positionY);
}

void PoorNextSlide::OnEnable() {
  // The first showing is the start's business.
  if (!isStarted) return;
  positionY = _StartPositionY;
  PlaceAt(positionY);
  isMoving = true;
}

}  // namespace game
