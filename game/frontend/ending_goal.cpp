/*
 * Each frame paints the goal in the current hue, then advances it, starting over at 0 past 1.
 */
#include "game/frontend/ending_goal.h"

#include "engine/render/material.h"

namespace game {

void EndingGoal::ChangeColor() {
  if (engine::render::MeshRenderer* renderer = _Renderer.Get())
    renderer->Material()->SetColor(engine::render::HsvToRgb(colorH, colorS, colorV));
  colorH += kHueStep;
  if (colorH > 1.0f) colorH = 0.0f;
}

}  // namespace game
