#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

float CanvasScaler::ScaleFactorFor(glm::vec2 screenSize) const {
  if (screenSize.x <= 0.0f || screenSize.y <= 0.0f || referenceResolution.x <= 0.0f ||
      referenceResolution.y <= 0.0f)
    return 1.0f;
  const float byWidth = screenSize.x / referenceResolution.x;
  const float byHeight = screenSize.y / referenceResolution.y;
  switch (screenMatchMode) {
    case ScreenMatchMode::EXPAND:
      return std::min(byWidth, byHeight);
    case ScreenMatchMode::SHRINK:
      return std::max(byWidth, byHeight);
    case ScreenMatchMode::MATCH_WIDTH_OR_HEIGHT:
      break;
  }
  // Blend in log space, so a weight of 0.5 treats a screen twice as wide as it treats one
  // twice as tall.
  const float weight = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  const float logScale = std::log2(byWidth) * (1.0f - weight) + std::log2(byHeight) * weight;
  return std::exp2(logScale);
}

}  // namespace engine::ui
