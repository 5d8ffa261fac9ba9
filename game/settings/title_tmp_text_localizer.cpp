/*
 * Writes one language's rich text into its label at Awake and on every matching Update, through
 * the helper shared with TMPTextLocalizer.
 */
#include "game/settings/title_tmp_text_localizer.h"

#include "engine/core/game_object.h"
#include "game/services/stage_manager.h"
#include "game/settings/tmp_text_localizer.h"

namespace game {

void TitleTMPTextLocalizer::Awake() {
  // Looked up whatever the language, since Update needs the label if the setting later changes to
  // this one.
  label = Object().GetComponent<engine::ui::RichLabel>();
  if (localizeNumber == StageManager::localizeLanguage) SetLocalizeLanguage();
}

void TitleTMPTextLocalizer::Update() {
  if (localizeNumber == StageManager::localizeLanguage) SetLocalizeLanguage();
}

void TitleTMPTextLocalizer::SetLocalizeLanguage() {
  if (engine::ui::RichLabel* target = label.Get())
    WriteLocalizedRichText(*target, localizeFont, localizeFontSize, localizeText);
}

}  // namespace game
