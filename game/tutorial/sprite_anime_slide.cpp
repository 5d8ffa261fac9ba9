/*
 * Moves a sprite sideways from an anchored origin in a loop. Update waits for the ring, then takes
 * the origin from it and shows the sprite; isColorCircleON stays set until the next OnEnable, so
 * that anchoring is done once.
 */
#include "game/tutorial/sprite_anime_slide.h"

#include <cmath>

#include "engine/core/transform.h"

namespace game {

engine::render::Renderer* SpriteAnimeSlide::View() {
  if (!_SpriteView) _SpriteView = Object().GetComponent<engine::render::Renderer>();
  return _SpriteView.Get();
}

void SpriteAnimeSlide::OnEnable() {
  realTime = RealTimeStep{};  // the next step restarts from then
  timeElapsed = 0.0f;
  isColorCircleON = false;
  isEnable = true;
}

void SpriteAnimeSlide::OnDisable() {
  if (auto* view = View()) view->SetEnabled(false);
  isEnable = false;
}

void SpriteAnimeSlide::Start() {
  View();
}

void SpriteAnimeSlide::Update() {
  engine::GameObject* ring = _ColorCircle.Get();
  if (!isEnable || !ring || !ring->ActiveInHierarchy()) return;
  realTime.Calc(GetTime());

  engine::Transform& transform = GetTransform();
  glm::vec3 position = transform.Position();
  if (!isColorCircleON) {
    const glm::vec3 ringPosition = ring->GetTransform().Position();
    position = {ringPosition.x, ringPosition.y, position.z};
    transform.SetPosition(position);
    orientPosition = position;
    isColorCircleON = true;
    if (auto* view = View()) view->SetEnabled(true);
  }
  float x = position.x + Speed * realTime.realDeltaTime;
  // At the default speed the distance is covered in one second, then the sprite restarts at the
  // origin. Testing the absolute offset lets a negative Speed slide left the same way.
  if (std::abs(x - orientPosition.x) >= Distance) x = orientPosition.x;
  transform.SetPosition({x, position.y, position.z});
}

}  // namespace game
