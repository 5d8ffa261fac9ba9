/*
 * Deactivates the referenced object in Start if it is set and still active.
 */
#include "game/widgets/tmp_active_false.h"

#include "engine/core/game_object.h"

namespace game {

void TMPActiveFalse::Start() {
  if (engine::GameObject* text = _TMPText.Get(); text && text->ActiveSelf()) text->SetActive(false);
}

}  // namespace game
