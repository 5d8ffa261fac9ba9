/*
 * Counts frames until half a second of real time has passed, then writes frames divided by elapsed
 * time and begins a new window.
 */
#include "game/diagnostics/fps.h"

#include <sstream>

#include "engine/core/time.h"

namespace game {

void FPS::Start() {
  frameCount = 0;
  prevTime = 0.0f;
}

void FPS::Update() {
  ++frameCount;
  const float now = float(GetTime().realtimeSinceStartup);
  const float elapsed = now - prevTime;
  if (elapsed < kRefreshSeconds) return;
  std::ostringstream text;
  text.precision(7);  // a float's default form: up to seven significant digits
  // 30 frames in 0.5 s read "60fps".
  text << float(frameCount) / elapsed << "fps";
  if (engine::ui::Label* label = _Label.Get()) label->text = text.str();
  frameCount = 0;
  prevTime = now;
}

}  // namespace game
