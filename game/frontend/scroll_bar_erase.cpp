/*
 * Two flags and one shared timer make the handle hidden, shown or fading: a scroll event shows it,
 * and Update moves it on to the fade and then to hidden.
 */
#include "game/frontend/scroll_bar_erase.h"

#include <algorithm>

namespace game {

void ScrollBarErase::SetAlpha(float inputAlpha) {
  if (engine::ui::Image* handle = _HandleImage.Get()) handle->color = {kHandleGrey, inputAlpha};
}

void ScrollBarErase::Start() {
  SetAlpha(0.0f);
}

void ScrollBarErase::EnableScrollBar() {
  if (isScrollBarEnabled) return;
  isScrollBarEnabled = true;
  isScrollBarFading = false;
  SetAlpha(1.0f);
  timeElapsed = 0.0f;
}

void ScrollBarErase::Update() {
  const float step = realTime.Calc(GetTime());
  if (isScrollBarEnabled) {
    timeElapsed += step;
    if (timeElapsed >= kShowTime) {
      timeElapsed = 0.0f;
      isScrollBarEnabled = false;
      isScrollBarFading = true;
    }
  } else if (isScrollBarFading) {
    timeElapsed += step;
    FadeScrollBar();
    if (timeElapsed >= fadeTime) isScrollBarFading = false;
  }
}

void ScrollBarErase::FadeScrollBar() {
  // With fadeTime 0.5 and 0.2 s elapsed, alpha is 0.6; overshoot clamps to 0, and a zero fadeTime
  // avoids the division.
  SetAlpha(fadeTime > 0.0f ? std::max(0.0f, (fadeTime - timeElapsed) / fadeTime) : 0.0f);
}

}  // namespace game
