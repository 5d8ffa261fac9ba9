/*
 * Ties the graphics option to its key and setting, and passes a change on to the device.
 */
#include "game/settings/toggle_graphics.h"

#include "engine/core/world.h"
#include "engine/device/device.h"
#include "game/services/preference_keys.h"
#include "game/services/stage_manager.h"

namespace game {

const char* ToggleGraphics::Key() const {
  return prefs::kGraphicsSetting;
}

int& ToggleGraphics::Setting() const {
  return StageManager::graphicsSetting;
}

void ToggleGraphics::ApplySetting() {
  // Without a device only the immediate effect is skipped; the base still sets and stores the
  // value.
  if (auto* device = GetWorld().TryGet<engine::device::Device>())
    StageManager::ApplyGraphicsSetting(*device);
}

}  // namespace game
