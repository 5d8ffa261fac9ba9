#include "game/settings/screen_resize_watch.h"

#include "engine/core/world.h"
#include "engine/device/device.h"
#include "game/services/stage_manager.h"

namespace game {

void ScreenResizeWatch::Update() {
  auto* device = GetWorld().TryGet<engine::device::Device>();
  if (!device) return;
  const int width = device->ScreenWidth();
  const int height = device->ScreenHeight();
  // A minimised window may have no size for a while: the layout stays as it was.
  if (width <= 0 || height <= 0) return;
  if (StageManager::screenResolutionMaster[0] == width &&
      StageManager::screenResolutionMaster[1] == height)
    return;
  StageManager::screenResolutionMaster = {width, height};
  StageManager::ApplyGraphicsResolution(*device);
  StageManager::CalcLayoutFigures();
  ++StageManager::layoutVersion;
}

}  // namespace game
