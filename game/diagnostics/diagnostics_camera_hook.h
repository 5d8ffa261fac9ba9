#pragma once
#include <cstdint>

#include "engine/core/component.h"

namespace game {

// Which camera mover the diagnostics put on every scene's main camera.
enum class DiagnosticsCamera { NONE, MOVE, SLIDE };

// On the diagnostics object, which outlives scene loads: gives the main camera of each
// newly loaded scene a CameraMove or a CameraSlide.
class DiagnosticsCameraHook : public engine::Component {
 public:
  DiagnosticsCamera camera = DiagnosticsCamera::NONE;
  uint64_t seenSceneLoads = 0;

  void Update() override;
};

}  // namespace game
