/*
 * Adds up StageStar for stages 0 to stageMax - 1 and writes the sum and the maximum into the label
 * once, at Start; stars won later do not change the text.
 */
#include "game/frontend/text_star_total.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/label.h"
#include "game/services/stage_manager.h"

namespace game {

int TextStarTotal::StarsWon() {
  int stars = 0;
  for (int n = 0; n < StageManager::stageMax; ++n) stars += StageManager::StageStar(n);
  return stars;
}

void TextStarTotal::Start() {
  if (auto* label = Object().GetComponent<engine::ui::Label>())
    label->text = std::to_string(StarsWon()) + " / " +
                  std::to_string(StageManager::stageMax * StageManager::kStarMax);
}

}  // namespace game
