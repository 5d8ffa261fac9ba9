#pragma once
#include <glm/glm.hpp>

#include "game/walkers/walker_templates.h"
#include "tests/support/walker_test_scene.h"

namespace walker_shot {

inline constexpr int kWidth = 1280;
inline constexpr int kHeight = 720;
// Long enough for every walker to have landed and be mid-run; short enough that none
// has yet reached a wall, a gap or the end of a floor.
inline constexpr int kFrames = 75;

// World point to image pixel (origin bottom-left, as the image is read back).
inline glm::vec2 ToScreen(glm::vec2 world) {
  const float unit = float(kHeight) / (2.0f * testing_support::WalkerTestLayout::kCameraSize);
  return {float(kWidth) / 2.0f + world.x * unit, float(kHeight) / 2.0f + world.y * unit};
}

}  // namespace walker_shot
