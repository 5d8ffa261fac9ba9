/*
 * Looks up textId in the shared strings table and writes it, with the suffix, into the label
 * beside it, if any.
 */
#include "game/scenes/strings_text.h"

#include "engine/core/game_object.h"
#include "engine/ui/label.h"
#include "game/scenes/strings_table.h"
#include "game/services/stage_manager.h"

namespace game {

void StringsText::OnEnable() {
  Apply();
}

void StringsText::Apply() {
  if (auto* label = Object().GetComponent<engine::ui::Label>())
    label->text = GameStrings().Text(textId, StageManager::localizeLanguage) + suffix;
}

}  // namespace game
