/*
 * Flips the world's time scale on a click and keeps the flag and the image colour in step with it.
 */
#include "game/stageplay/button_speed_toggle.h"

#include "engine/core/world.h"
#include "game/services/audio_manager.h"

namespace game {

namespace {
constexpr float kFastTimeScale = 3.0f;
constexpr int kToggleButtonSound = 2;
}  // namespace

void ButtonSpeedToggle::Start() {
  // Matches the clock to isToggled, which starts out false.
  GetWorld().SetTimeScale(1.0f);
}

void ButtonSpeedToggle::OnClick() {
  // Without an audio manager the click is silent, but the switch still happens.
  if (AudioManager* audio = AudioManager::instance.Get()) audio->PlayButtonSE(kToggleButtonSound);
  if (isToggled) {
    isToggled = false;
    if (auto* image = _Image.Get()) image->color = kNormalColor;
    GetWorld().SetTimeScale(1.0f);
  } else {
    isToggled = true;
    if (auto* image = _Image.Get()) image->color = kFastColor;
    GetWorld().SetTimeScale(kFastTimeScale);
  }
}

}  // namespace game
