/*
 * Reads the device's width and height at start and writes them into the label on the same object;
 * a later change of size is not followed.
 */
#include "game/diagnostics/screen_info.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/device/device.h"
#include "engine/ui/label.h"

namespace game {

void ScreenInfo::Start() {
  auto* device = GetWorld().TryGet<engine::device::Device>();
  auto* label = Object().GetComponent<engine::ui::Label>();
  if (!device || !label) return;
  label->text =
      std::to_string(device->ScreenWidth()) + ", " + std::to_string(device->ScreenHeight());
}

}  // namespace game
