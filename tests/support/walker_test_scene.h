#pragma once
#include <glm/glm.hpp>

namespace engine {
class World;
}

namespace testing_support {

// "WalkerTest": a camera, the sound service, a left floor with a gap after it and a
// right floor ending in a wall, and the inactive "Block Reappear" on the left floor
// that can be shown around a walker. With walkers: four of different colours on
// their way.
inline constexpr const char* kWalkerTestScene = "WalkerTest";
struct WalkerTestLayout {
  static constexpr float kFloorTop = -1.0f;
  static constexpr float kLeftFloorMinX = -8.0f;
  static constexpr float kLeftFloorMaxX = 1.0f;   // the gap starts here
  static constexpr float kRightFloorMinX = 2.5f;  // and ends here
  static constexpr float kRightFloorMaxX = 8.0f;
  static constexpr float kWallMinX = 6.0f;  // the wall on the right floor
  static constexpr float kWallHeight = 3.0f;
  static constexpr glm::vec2 kBlockCenter{-4.0f, -0.25f};
  static constexpr glm::vec2 kBlockSize{1.5f, 1.5f};
  static constexpr float kCameraSize = 5.6f;
};
void BuildWalkerTestScene(engine::World& inputWorld, bool inputWithWalkers = true);
void RegisterWalkerTestScene(engine::World& inputWorld);

}  // namespace testing_support
