/*
 * Gives rich-text labels their localized font, size, text and outline through one free function,
 * which TitleTMPTextLocalizer calls too, so both kinds of label get the same look.
 */
#include "game/settings/tmp_text_localizer.h"

#include "engine/core/game_object.h"
#include "game/services/stage_manager.h"

namespace game {

void WriteLocalizedRichText(engine::ui::RichLabel& inputLabel, const std::string& inputFont,
                            int inputFontSize, const std::string& inputText) {
  inputLabel.font = inputFont;
  inputLabel.fontSize = float(inputFontSize);
  inputLabel.text = inputText;
  inputLabel.outlineColor = kLocalizedOutlineColor;
  inputLabel.outlineWidth = kLocalizedOutlineWidth;
}

void TMPTextLocalizer::Awake() {
  // A component of another language leaves before the lookup, so its label reference is not filled
  // in here.
  if (localizeNumber != StageManager::localizeLanguage) return;
  label = Object().GetComponent<engine::ui::RichLabel>();
  if (engine::ui::RichLabel* target = label.Get())
    WriteLocalizedRichText(*target, localizeFont, localizeFontSize, localizeText);
}

}  // namespace game
