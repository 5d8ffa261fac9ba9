/*
 * Ties HUD elements to their screen edges and gives dark plates a light outline.
 */
#include "game/scenes/templates/hud_layout.h"

#include "engine/core/game_object.h"
#include "engine/ui/outline.h"
#include "game/widgets/screen_edge_anchor.h"

namespace game {

void KeepAtHudPlace(engine::GameObject& inputElement, const HudPlace& inputPlace) {
  auto* anchor = inputElement.GetComponent<ScreenEdgeAnchor>();
  // An anchor already present is reused, so a second call changes the place instead of adding a
  // rival component.
  if (!anchor) anchor = inputElement.AddComponent<ScreenEdgeAnchor>();
  anchor->KeepAt(inputPlace.reference, inputPlace.anchor);
}

void AddLightRim(engine::GameObject& inputElement) {
  auto* rim = inputElement.AddComponent<engine::ui::Outline>();
  rim->effectColor = {1.0f, 1.0f, 1.0f, 0.45f};
  rim->effectDistance = {1.5f, -1.5f};
}

}  // namespace game
