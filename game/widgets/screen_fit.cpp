/*
 * Derives the canvas size and the upright test from one source, the screen size the interface
 * system reports.
 */
#include "game/widgets/screen_fit.h"

#include "engine/core/world.h"
#include "engine/ui/ui_system.h"
#include "game/services/stage_manager.h"

namespace game {

glm::vec2 ScreenPixels(const engine::World& inputWorld) {
  return engine::ui::UiSystem::ScreenSize(inputWorld);
}

glm::vec2 FullCanvasSize(const engine::World& inputWorld) {
  const glm::vec2 screen = ScreenPixels(inputWorld);
  if (screen.x <= 0.0f || screen.y <= 0.0f) return {1280.0f, 720.0f};
  const float height = StageManager::canvasHeight;
  // With a canvasHeight of 720, a 1600 x 900 screen gives a width of 1280.
  return {height * screen.x / screen.y, height};
}

bool IsPortraitScreen(const engine::World& inputWorld) {
  const glm::vec2 screen = ScreenPixels(inputWorld);
  // Testing the height first avoids a division by zero; such a screen counts as not upright.
  return screen.y > 0.0f && screen.x / screen.y < kPortraitAspect;
}

}  // namespace game
