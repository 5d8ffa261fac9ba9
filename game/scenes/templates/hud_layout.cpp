#include "game/scenes/templates/hud_layout.h"

#include "engine/core/game_object.h"
#include "game/widgets/screen_edge_anchor.h"

namespace game {

void KeepAtHudPlace(engine::GameObject& inputElement, const HudPlace& inputPlace) {
  auto* anchor = inputElement.GetComponent<ScreenEdgeAnchor>();
  if (!anchor) anchor = inputElement.AddComponent<ScreenEdgeAnchor>();
  anchor->KeepAt(inputPlace.reference, inputPlace.anchor);
}

}  // namespace game
