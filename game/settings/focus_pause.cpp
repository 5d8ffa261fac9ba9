/*
 * Polls the device's focus each frame and swaps the world's time scale between zero and a
 * remembered value.
 */
#include "game/settings/focus_pause.h"

#include "engine/core/world.h"
#include "engine/device/device.h"

namespace game {

void FocusPause::Update() {
  engine::World& world = GetWorld();
  auto* device = world.TryGet<engine::device::Device>();
  const bool inFocus = !device || device->InFocus();
  if (!inFocus) {
    const float scale = world.TimeScale();
    // While paused, a zero read here is taken as the one written below; saving it would leave time
    // stopped on return.
    if (!isPaused || scale != 0.0f) oldTimeScale = scale;
    isPaused = true;
    world.SetTimeScale(0.0f);
    return;
  }
  if (!isPaused) return;
  isPaused = false;
  world.SetTimeScale(oldTimeScale);
}

}  // namespace game
