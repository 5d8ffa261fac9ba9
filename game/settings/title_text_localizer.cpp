#include "game/settings/title_text_localizer.h"

#include "engine/core/game_object.h"
#include "game/services/stage_manager.h"

namespace game {

void TitleTextLocalizer::Awake() {
  label = Object().GetComponent<engine::ui::Label>();
  if (localizeNumber == StageManager::localizeLanguage) SetLocalizeLanguage();
}

void TitleTextLocalizer::Update() {
  // No memory of what changed: the matching localizer rewrites its label every frame,
  // which costs nothing while the text stays the same.
  if (localizeNumber == StageManager::localizeLanguage) SetLocalizeLanguage();
}

void TitleTextLocalizer::SetLocalizeLanguage() {
  if (engine::ui::Label* target = label.Get()) target->text = localizeText;
}

}  // namespace game
