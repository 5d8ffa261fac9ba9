/*
 * Closes the settings panel over several frames. OnClick sets the flags and start values; Update
 * then advances fade and slide by one shared time step until the panel reaches kClosedY and the
 * group is deactivated.
 */
#include "game/settings/button_close_setting.h"

#include "engine/core/game_object.h"
#include "game/services/audio_manager.h"

namespace game {

void ButtonCloseSetting::Start() {
  positionY = 0.0f;
  Alpha = 0.5f;
  isMoving = false;
  isFadingOut = false;
  isClicked = false;
}

void ButtonCloseSetting::OnClick() {
  if (isClicked) return;
  if (AudioManager* audio = AudioManager::instance.Get()) audio->PlayButtonSE(1);
  isClicked = true;
  isMoving = true;
  isFadingOut = true;
  // Must not be zero: Update grows the position in proportion to itself, so from 0 the panel would
  // never move. A step of 0.02 gives 0.1 + 0.1 * 0.02 * 65 = 0.23.
  positionY = 0.1f;
  Alpha = 0.5f;
  if (engine::ui::Selectable* close = _CloseButton.Get()) close->interactable = false;
  realTime.Restart(GetTime());
}

void ButtonCloseSetting::Update() {
  if (!isMoving) return;
  const float step = realTime.Calc(GetTime());
  if (isFadingOut) {
    Alpha = Alpha - step * AlphaSpeed;
    if (Alpha <= 0.0f) {
      Alpha = 0.0f;
      isFadingOut = false;
    }
    if (engine::ui::Image* dark = _DarkImage.Get()) dark->color = {0.0f, 0.0f, 0.0f, Alpha};
  }
  positionY = positionY + positionY * step * Speed;
  bool closed = false;
  if (positionY >= kClosedY) {
    positionY = kClosedY;
    isMoving = false;
    isClicked = false;
    closed = true;
  }
  if (engine::ui::RectTransform* rect = _SettingPanelRect.Get())
    rect->SetAnchoredPosition({0.0f, positionY});
  // Last: deactivating the group disables this component too.
  if (closed)
    if (engine::GameObject* group = _SettingPanelGroup.Get()) group->SetActive(false);
}

}  // namespace game
