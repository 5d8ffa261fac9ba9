#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"

namespace game {

class ColorCircleControllerNoInst;
class Entrance;
class UIStarPeople;

// A stage can run into a dead end: every walker has been released, none is left alive,
// and fewer have left than the first star needs. Nothing would happen any more, so this
// shows a short message and makes the retry button stand out (a gold face and a slow
// pulse) for as long as the scene lasts. It looks only while the stage is in play
// (START, INGAME); with one or two stars the skip-ahead controls come up instead.
class DeadEndNotice : public engine::Component {
 public:
  static constexpr glm::vec4 kRetryFace{1.0f, 0.8279877f, 0.0f, 1.0f};
  static constexpr glm::vec4 kRetryIcon{0.12f, 0.12f, 0.15f, 1.0f};
  static constexpr float kPulseSeconds = 1.0f;  // one swell and back, in real time
  static constexpr float kPulseScale = 0.15f;   // the swell, over the button's own size

  engine::Ref<Entrance> _Entrance;
  engine::Ref<ColorCircleControllerNoInst> _ColorCircleControllerNoInst;
  engine::Ref<UIStarPeople> _UIStarPeople;
  engine::Ref<engine::GameObject> _Message;      // inactive until the dead end
  engine::Ref<engine::GameObject> _ButtonRetry;  // its image is the face
  engine::Ref<engine::ui::Image> _RetryIconImage;

  bool isShown = false;
  float pulseTimeElapsed = 0.0f;

  void Update() override;

  // True while the stage is in play and no walker is left that could still reach the goal.
  bool IsDeadEnd() const;

 private:
  void Show();
  void Pulse();
};

}  // namespace game
