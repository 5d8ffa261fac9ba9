/*
 * Counts out a hold in real time, then lowers the label's alpha to 0 and switches the object off.
 */
#include "game/widgets/tmp_fade.h"

#include "engine/core/game_object.h"

namespace game {

void TMPFade::Start() {
  _Label = Object().GetComponent<engine::ui::Label>();
  timeElapsed = 0.0f;
  timeOut = 1.0f;
  alpha = 1.0f;
  alphaState = HOLDING;
}

void TMPFade::Update() {
  const float step = realTime.Calc(GetTime());
  if (alphaState == HOLDING) {
    timeElapsed += step;
    if (timeElapsed >= timeOut) {
      timeElapsed = 0.0f;
      // The fade begins with the next frame's step; time beyond timeOut is not carried over.
      alphaState = FADING_OUT;
    }
    return;
  }
  engine::ui::Label* label = _Label.Get();
  alpha -= 2.0f * step;
  if (alpha < 0.0f) {
    alpha = 0.0f;
    if (label) label->color.a = 0.0f;
    Object().SetActive(false);
  }
  if (label) label->color.a = alpha;
}

}  // namespace game
