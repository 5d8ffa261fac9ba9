/*
 * Takes x once at the start, then counts it up itself, overwriting any position set elsewhere.
 */
#include "game/diagnostics/camera_slide.h"

#include "engine/core/game_object.h"

namespace game {

void CameraSlide::Start() {
  cameraX = GetTransform().Position().x;
}

void CameraSlide::Update() {
  GetTransform().SetPosition({cameraX, 0.0f, -10.0f});
  cameraX += kStep;
}

}  // namespace game
