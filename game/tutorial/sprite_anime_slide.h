#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/render/renderer.h"
#include "game/widgets/real_time_step.h"

namespace game {

// A hint sprite that shows the drag into one sector: while the colour ring is open it
// slides from the press point to the right and jumps back, over and over. Its origin is
// the press point of the first opening after it was enabled. Real time.
class SpriteAnimeSlide : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _ColorCircle;
  // The sprite's own renderer; taken at start unless the scene gave it.
  engine::Ref<engine::render::Renderer> _SpriteView;
  RealTimeStep realTime;
  float timeElapsed = 0.0f;
  glm::vec3 orientPosition{0.0f};
  float Speed = 1.8f;
  float Distance = 1.8f;
  bool isColorCircleON = false;
  bool isEnable = false;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 private:
  engine::render::Renderer* View();
};

}  // namespace game
