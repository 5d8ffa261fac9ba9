#include "game/settings/setting_panel_anime.h"

#include "engine/core/game_object.h"

namespace game {

void SettingPanelAnime::Start() {
  panelRect = Object().GetComponent<engine::ui::RectTransform>();
  positionY = float(_StartPositionY);
  PlaceAt(positionY);
  isMoving = true;
  isStarted = true;
}

void SettingPanelAnime::OnEnable() {
  // The first enabling comes before Start, which does the same.
  if (!isStarted) return;
  positionY = float(_StartPositionY);
  PlaceAt(positionY);
  isMoving = true;
  // The time spent closed must not count as the first step of the slide.
  realTime.Restart(GetTime());
}

void SettingPanelAnime::Update() {
  if (!isMoving) return;
  positionY = positionY - realTime.Calc(GetTime()) * (positionY + 5.0f) * Speed;
  if (positionY <= 0.0f) {
    positionY = 0.0f;
    if (engine::ui::Selectable* close = _CloseButton.Get()) close->interactable = true;
    isMoving = false;
  }
  PlaceAt(positionY);
}

void SettingPanelAnime::PlaceAt(float inputY) {
  if (engine::ui::RectTransform* rect = panelRect.Get()) rect->SetAnchoredPosition({0.0f, inputY});
}

}  // namespace game
