/*
 * Finds the label once at start, then rewrites its text from the device on every update.
 */
#include "game/diagnostics/quality_test.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/device/device.h"

namespace game {

void QualityTest::Start() {
  label = Object().GetComponent<engine::ui::Label>();
}

void QualityTest::Update() {
  auto* device = GetWorld().TryGet<engine::device::Device>();
  engine::ui::Label* target = label.Get();
  // With no device or label, the frame is skipped.
  if (device && target) target->text = std::to_string(device->QualityLevel());
}

}  // namespace game
