/*
 * Ties the colour-symbol option to its key and setting, and refreshes the open scene's symbols on
 * a change.
 */
#include "game/settings/toggle_color_symbol.h"

#include "game/colorlayers/color_symbols.h"
#include "game/services/preference_keys.h"
#include "game/services/stage_manager.h"

namespace game {

const char* ToggleColorSymbol::Key() const {
  return prefs::kColorSymbolEnable;
}

// A reference, because OnToggleChange assigns the chosen value through it.
int& ToggleColorSymbol::Setting() const {
  return StageManager::colorSymbolEnable;
}

void ToggleColorSymbol::ApplySetting() {
  ShowColorSymbols(GetWorld(), ColorSymbolsShown());
}

}  // namespace game
