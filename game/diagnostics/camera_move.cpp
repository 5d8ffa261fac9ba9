/*
 * Swings an object twice about y for each swing about x, both from one running angle.
 */
#include "game/diagnostics/camera_move.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace game {

void CameraMove::Update() {
  timeElapsed += GetTime().deltaTime * Speed;
  // Both sines repeat after 2π, so this wrap causes no jump.
  if (timeElapsed > kTwoPi) timeElapsed -= kTwoPi;
  GetTransform().SetLocalEulerAngles(
      {std::sin(timeElapsed) * MoveWidth, std::sin(2.0f * timeElapsed) * MoveWidth, 0.0f});
}

}  // namespace game
