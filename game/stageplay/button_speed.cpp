/*
 * Sets the world's time scale on press and release, and pairs an enlarging tween with a shrinking
 * one through a flag.
 */
#include "game/stageplay/button_speed.h"

#include "engine/core/world.h"
#include "engine/tween/tween_system.h"

namespace game {

namespace {
constexpr float kFastTimeScale = 3.0f;
}  // namespace

void ButtonSpeed::PointerDown() {
  GetWorld().SetTimeScale(kFastTimeScale);
  // A second press event without a release sets the speed again but starts no new tween.
  if (!isButtonSizeChange) {
    GetWorld().Get<engine::tween::TweenSystem>().ScaleTo(Object(), 1.2f, 1.2f, 0.1f);
    isButtonSizeChange = true;
  }
}

void ButtonSpeed::PointerUp() {
  GetWorld().SetTimeScale(1.0f);
  if (isButtonSizeChange) {
    GetWorld().Get<engine::tween::TweenSystem>().ScaleTo(Object(), 1.0f, 1.0f, 0.05f);
    isButtonSizeChange = false;
  }
}

}  // namespace game
