/*
 * Copies one language's text and font size into the label beside it when its number matches the
 * language setting.
 */
#include "game/settings/text_localizer.h"

#include "engine/core/game_object.h"
#include "game/services/stage_manager.h"

namespace game {

void TextLocalizer::Awake() {
  label = Object().GetComponent<engine::ui::Label>();
  if (localizeNumber == StageManager::localizeLanguage) SetLocalizeLanguage();
}

void TextLocalizer::SetLocalizeLanguage() {
  engine::ui::Label* target = label.Get();
  // An object without a label leaves the call without effect.
  if (!target) return;
  target->fontSize = float(localizeFontSize);
  target->text = localizeText;
}

}  // namespace game
