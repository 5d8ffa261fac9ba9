#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/render/renderer.h"
#include "game/widgets/real_time_step.h"

namespace game {

// A hint sprite that shows the sweep through the ring's colours: while the colour ring is
// open it rises from the press point to the ring's band, travels clockwise round the
// press point through 315 degrees, pauses, jumps back and starts again. Real time.
class SpriteAnimeCircle : public engine::Component {
 public:
  static constexpr float kHalfPi = 1.5707964f;
  static constexpr float kEndAngle = -2.3561945f;  // Theta + pi/2 at the end of the path
  static constexpr float kPauseTime = 0.25f;

  engine::Ref<engine::GameObject> _ColorCircle;
  // The sprite's own renderer; taken at start unless the scene gave it.
  engine::Ref<engine::render::Renderer> _SpriteView;
  RealTimeStep realTime;
  float timeElapsed = 0.0f;
  glm::vec3 orientPosition{0.0f};
  float Speed = 1.8f;
  float Distance = 1.8f;
  bool isColorCircleON = false;
  float Theta = kHalfPi;
  int spriteState = 0;  // 0 rising, 1 circling, 2 pausing
  bool isEnable = false;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 private:
  engine::render::Renderer* View();
};

}  // namespace game
