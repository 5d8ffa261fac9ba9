/*
 * On a mouse press, enables the edge camera and renders it at once, within the same Update.
 */
#include "game/rendering/edge_test.h"

#include "engine/core/world.h"
#include "engine/input/input.h"

namespace game {

void EdgeTest::Update() {
  auto* input = GetWorld().TryGet<engine::input::Input>();
  if (!input || !input->GetMouseButtonDown() || !_EdgeCamera) return;
  _EdgeCamera->SetEnabled(true);
  _EdgeCamera->Render();
}

}  // namespace game
