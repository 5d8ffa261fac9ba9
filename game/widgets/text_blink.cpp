/*
 * Runs the label's alpha through a cycle of three states. Each state advances alpha or the timer
 * by the real-time step and, as it ends, prepares what the next one needs.
 */
#include "game/widgets/text_blink.h"

#include "engine/core/game_object.h"

namespace game {

void TextBlink::Start() {
  _Label = Object().GetComponent<engine::ui::Label>();
  if (engine::ui::Label* label = _Label.Get()) label->color.a = 0.0f;
  alpha = 0.0f;
  alphaAdder = 2.0f;
  timeElapsed = 0.0f;
  timeOut = 1.0f;
  alphaState = FADING_IN;
}

void TextBlink::Update() {
  const float step = realTime.Calc(GetTime());
  switch (alphaState) {
    case FADING_IN:
      alpha += alphaAdder * step;
      if (alpha > 1.0f) {
        alpha = 1.0f;
        // The hold does not use this rate; it is set now so that the fade-out starts with it.
        alphaAdder = -1.0f;
        alphaState = HOLDING;
      }
      break;
    case HOLDING:
      timeElapsed += step;
      if (timeElapsed >= timeOut) {
        timeElapsed = 0.0f;
        alphaState = FADING_OUT;
      }
      break;
    case FADING_OUT:
      alpha += alphaAdder * step;
      if (alpha < 0.0f) {
        // Clamping drops the overshoot, so the next fade starts from exactly 0.
        alpha = 0.0f;
        alphaAdder = 2.0f;
        alphaState = FADING_IN;
      }
      break;
    default:
      break;
  }
  if (engine::ui::Label* label = _Label.Get()) label->color.a = alpha;
}

}  // namespace game
