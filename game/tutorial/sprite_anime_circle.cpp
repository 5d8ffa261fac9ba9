/*
 * Runs a looping path for a sprite around the point where the colour ring stands. OnEnable resets
 * the cycle. Update waits until the ring is active, anchors orientPosition to it once per opening,
 * shows the sprite and steps spriteState through rise, circle and pause.
 */
#include "game/tutorial/sprite_anime_circle.h"

#include <cmath>

#include "engine/core/transform.h"

namespace game {

engine::render::Renderer* SpriteAnimeCircle::View() {
  if (!_SpriteView) _SpriteView = Object().GetComponent<engine::render::Renderer>();
  return _SpriteView.Get();
}

void SpriteAnimeCircle::OnEnable() {
  realTime = RealTimeStep{};  // the next step restarts from then
  timeElapsed = 0.0f;
  isColorCircleON = false;
  isEnable = true;
  Theta = kHalfPi;
  spriteState = 0;
}

void SpriteAnimeCircle::OnDisable() {
  // Update turns the renderer on again only after moving the sprite to the ring, so it does not
  // reappear at its old place.
  if (auto* view = View()) view->SetEnabled(false);
  isEnable = false;
}

void SpriteAnimeCircle::Start() {
  View();
}

void SpriteAnimeCircle::Update() {
  if (!isEnable) return;
  engine::GameObject* ring = _ColorCircle.Get();
  if (!ring || !ring->ActiveInHierarchy()) {
    isColorCircleON = false;
    return;
  }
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

  switch (spriteState) {
    case 0: {
      float y = position.y + Speed * realTime.realDeltaTime;
      if (std::abs(y - orientPosition.y) >= Distance) {
        Theta = kHalfPi;
        spriteState = 1;
        // Snapping to the exact radius puts the sprite where the circle begins: at Theta = pi/2
        // the cosine is 0 and the sine 1. At the default speed the rise takes one second.
        y = orientPosition.y + Distance;
      }
      transform.SetPosition({position.x, y, position.z});
      break;
    }
    case 1: {
      // One radian a second, clockwise.
      Theta -= realTime.realDeltaTime;
      const glm::vec3 next{orientPosition.x + Distance * std::cos(Theta),
                           orientPosition.y + Distance * std::sin(Theta), position.z};
      // Theta runs from pi/2 down to about -3.927, a turn of 5.498 radians, so the circling lasts
      // about 5.5 seconds.
      if (Theta + kHalfPi <= kEndAngle) {
        timeElapsed = 0.0f;
        spriteState = 2;
      }
      transform.SetPosition(next);
      break;
    }
    case 2:
      timeElapsed += realTime.realDeltaTime;
      if (timeElapsed >= kPauseTime) {
        transform.SetPosition(orientPosition);
        timeElapsed = 0.0f;
        spriteState = 0;
      }
      break;
    default:
      break;
  }
}

}  // namespace game
