/*
 * Toggles the enabled flag of one image each time the accumulated real time reaches kBlinkTime,
 * with isStopped gating Update and StartImage beginning a fresh interval.
 */
#include "game/tutorial/image_blink.h"

#include "engine/core/game_object.h"

namespace game {

engine::ui::Image* ImageBlink::BlinkImage() {
  // Looked up on demand, so StopImage and StartImage also work before Start has run.
  if (!_BlinkImage) _BlinkImage = Object().GetComponent<engine::ui::Image>();
  return _BlinkImage.Get();
}

void ImageBlink::Start() {
  BlinkImage();
}

void ImageBlink::StopImage() {
  if (engine::ui::Image* image = BlinkImage()) image->SetEnabled(false);
  isStopped = true;
}

void ImageBlink::StartImage() {
  if (engine::ui::Image* image = BlinkImage()) image->SetEnabled(true);
  timeElapsed = 0.0f;
  isStopped = false;
  // The time spent stopped must not count towards the first switch.
  realTime = RealTimeStep{};
}

void ImageBlink::Update() {
  if (isStopped) return;
  realTime.Calc(GetTime());
  timeElapsed += realTime.realDeltaTime;
  if (timeElapsed >= kBlinkTime) {
    if (engine::ui::Image* image = BlinkImage()) image->SetEnabled(!image->Enabled());
    // The overshoot is dropped, so one long frame causes just one switch.
    timeElapsed = 0.0f;
  }
}

}  // namespace game
