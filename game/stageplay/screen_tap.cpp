#include "game/stageplay/screen_tap.h"

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/ui_system.h"

namespace game {

bool IsScreenTap(const engine::World& inputWorld) {
  const auto* input = inputWorld.TryGet<engine::input::Input>();
  if (!input || !input->GetMouseButtonDown()) return false;
  // FirstTouchId is -1 without a touch, which asks about the mouse pointer.
  return !engine::ui::IsPointerOverControl(inputWorld, input->FirstTouchId());
}

}  // namespace game
