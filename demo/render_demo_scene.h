#pragma once
#include <glm/glm.hpp>

namespace engine {
class World;
}

namespace game::render_demo {

// A throwaway scene that shows what the renderer does: lit cubes, the colour ring, a
// growing ripple disc, outlines refreshed on every press, and the high post-processing.
inline constexpr const char* kSceneName = "Demo";

// Where things stand, for the screenshot test that looks at the picture.
inline constexpr float kCameraSize = 4.5f;  // half-height in world units
inline constexpr glm::vec4 kClearColor{0.16f, 0.18f, 0.24f, 1.0f};
inline constexpr float kCubeSize = 1.6f;
struct DemoCube {
  const char* name;
  glm::vec3 position;
  glm::vec4 color;
  glm::vec3 eulerDegrees;
};
inline constexpr DemoCube kCubes[] = {
    {"Red", {-4.0f, 1.5f, 0.0f}, {0.85f, 0.15f, 0.15f, 1.0f}, {0, 0, 0}},
    {"Green", {0.0f, 1.5f, 0.0f}, {0.15f, 0.70f, 0.25f, 1.0f}, {0, 0, 0}},
    {"Blue", {4.0f, 1.5f, 0.0f}, {0.15f, 0.30f, 0.85f, 1.0f}, {0, 0, 0}},
    {"Yellow", {0.0f, -2.2f, 0.5f}, {0.95f, 0.85f, 0.15f, 1.0f}, {30, 35, 0}},
};
inline constexpr glm::vec3 kRingPosition{-4.5f, -2.0f, 0.2f};
inline constexpr glm::vec3 kRipplePosition{4.5f, -2.0f, 0.3f};
// A picture made in code whose top half is red and bottom half white, shown as a sprite
// in the world and as an image on the canvas: both must stand upright.
inline constexpr glm::vec3 kSpritePosition{-7.0f, -3.7f, 0.0f};
inline constexpr float kSpriteSize = 0.8f;
inline constexpr glm::vec2 kImageCenterPixels{1220.0f, 60.0f};  // from the bottom-left
inline constexpr float kImageSizePixels = 60.0f;
inline constexpr glm::vec4 kPictureTop{0.9f, 0.1f, 0.1f, 1.0f};
inline constexpr glm::vec4 kPictureBottom{1.0f, 1.0f, 1.0f, 1.0f};

// The same scene in which the green cube moves right by kMoveDistance in frame
// kMoveFrame and the outlines are refreshed then: the picture must show only the new ones.
inline constexpr const char* kMovedSceneName = "DemoMoved";
inline constexpr float kMoveDistance = 1.5f;
inline constexpr int kMoveFrame = 4;

// The scene with the medium post-processing preset, and with none.
inline constexpr const char* kMediumSceneName = "DemoMedium";
inline constexpr const char* kPlainSceneName = "DemoPlain";

void Register(engine::World& inputWorld);
void Build(engine::World& inputWorld);
void BuildMoved(engine::World& inputWorld);

}  // namespace game::render_demo
