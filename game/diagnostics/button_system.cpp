/*
 * Toggles a label on each click, building its two lines from stored counters only when it is about
 * to appear. Without a label a click changes nothing, isVisible included.
 */
#include "game/diagnostics/button_system.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/store/preference_store.h"
#include "game/services/preference_keys.h"
#include "game/services/stage_manager.h"

namespace game {

void ButtonSystem::Onclick() {
  engine::ui::Label* label = _Label.Get();
  if (!label) return;
  if (!isVisible) {
    auto* store = GetWorld().TryGet<engine::store::PreferenceStore>();
    // A missing store and a missing key both read as -1.
    const int stage1 = store ? store->GetInt(prefs::kStage1LoadCount, -1) : -1;
    const int last = store ? store->GetInt(prefs::kStageLastLoadCount, -1) : -1;
    // Language 0 takes the first caption and any other value the second, so the index stays within
    // the array.
    const Caption& caption = captions[StageManager::localizeLanguage == 0 ? 0 : 1];
    label->text = caption.stage1 + std::to_string(stage1) + caption.times + "\n" + caption.last +
                  std::to_string(last) + caption.times;
    label->Object().SetActive(true);
    isVisible = true;
  } else {
    label->Object().SetActive(false);
    isVisible = false;
  }
}

}  // namespace game
