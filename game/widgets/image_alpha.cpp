#include "game/widgets/image_alpha.h"

namespace game {

void ImageAlpha::Start() {
  isFadingIn = true;
  isStarted = true;
}

void ImageAlpha::OnEnable() {
  // The first enable comes before the start, which begins the first fade itself.
  if (!isStarted) return;
  Alpha = 0.0f;
  if (engine::ui::Image* image = _DarkImage.Get()) image->color = {0.0f, 0.0f, 0.0f, 0.0f};
  isFadingIn = true;
  realTime.Restart(GetTime());
}

void ImageAlpha::Update() {
  if (!isFadingIn) return;
  Alpha += realTime.Calc(GetTime()) * AlphaSpeed;
  if (Alpha >= kTargetAlpha) {
    Alpha = kTargetAlpha;
    isFadingIn = false;
  }
  if (engine::ui::Image* image = _DarkImage.Get()) image->color = {0.0f, 0.0f, 0.0f, Alpha};
}

}  // namespace game
