/*
 * Writes nowPlayingStage into its own label once, in Start; a later change of the number is not
 * followed.
 */
#include "game/widgets/tmp_stage.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/label.h"
#include "game/services/stage_manager.h"

namespace game {

void TMPStage::Start() {
  if (auto* label = Object().GetComponent<engine::ui::Label>())
    label->text = std::to_string(StageManager::nowPlayingStage);
}

}  // namespace game
