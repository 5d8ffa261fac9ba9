#pragma once
#include <glm/glm.hpp>

#include "engine/input/scripted_input.h"

namespace engine {
class World;
}

namespace color_ring_shot {

// The picture: a 1280 x 720 screen, the camera's half-height 4.5 (80 pixels a unit).
inline constexpr int kWidth = 1280, kHeight = 720;
inline constexpr float kCameraSize = 4.5f;
inline constexpr int kInitColor = 5;  // Cyan
inline constexpr glm::vec2 kPress{-2.0f, 0.5f};
inline constexpr glm::vec2 kRedBlock{5.5f, 2.5f};     // hidden by the change to red
inline constexpr glm::vec2 kGreenBlock{5.5f, -2.5f};  // stays
inline constexpr float kFloorY = -3.75f;              // a white floor across the screen
// The press, then a drag into the red sector reached on the last frame.
inline constexpr int kFrames = 8;

glm::vec2 ToScreen(glm::vec2 world);
// The drag's end: three quarters out into the ring at 45 degrees (the red sector).
glm::vec2 DragEnd();

// A small stage in play: services, camera, canvas, "Stage Data" and the colour pieces.
void BuildStage(engine::World& inputWorld);
void ScriptDrag(engine::input::ScriptedInput& inputScript);

}  // namespace color_ring_shot
