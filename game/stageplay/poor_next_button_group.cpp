/*
 * Enables the referenced button once the inherited slide reports its arrival.
 */
#include "game/stageplay/poor_next_button_group.h"

namespace game {

void PoorNextButtonGroup::OnArrived() {
  if (auto* button = _PoorNextButton.Get()) button->SetEnabled(true);
}

}  // namespace game
