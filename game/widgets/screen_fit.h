#pragma once
#include <glm/glm.hpp>

namespace engine {
class World;
}

namespace game {

// The screen as the layout helpers see it, and what follows from the store's layout
// figures (`canvasHeight`, `angleOfView`, worked out once at start-up).

// The screen's width and height in pixels.
glm::vec2 ScreenPixels(const engine::World& inputWorld);

// The whole canvas in canvas units: (`canvasHeight` x W / H, `canvasHeight`). A screen of
// no size gives the 1280 x 720 reference.
glm::vec2 FullCanvasSize(const engine::World& inputWorld);

// Screens narrower than this (width / height) are held to be upright, which the game does
// not lay out for: a phone held this way is asked to turn.
inline constexpr float kPortraitAspect = 1.0f;
bool IsPortraitScreen(const engine::World& inputWorld);

}  // namespace game
