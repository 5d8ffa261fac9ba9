#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "game/widgets/real_time_step.h"

namespace game {

// A user-interface image that blinks, 0.75 s on and 0.75 s off, on the real clock, until
// it is stopped. The tutorial director starts and stops it where the script waits for a
// tap.
class ImageBlink : public engine::Component {
 public:
  static constexpr float kBlinkTime = 0.75f;

  // The image of its own object; taken at start unless the scene gave it.
  engine::Ref<engine::ui::Image> _BlinkImage;
  RealTimeStep realTime;
  float timeElapsed = 0.0f;
  bool isStopped = false;

  void Start() override;
  void Update() override;

  // Hides the image at once and stops the blinking.
  void StopImage();
  // Shows the image for a full blink time, then blinks on.
  void StartImage();

 private:
  engine::ui::Image* BlinkImage();
};

}  // namespace game
