#pragma once
#include <glm/glm.hpp>

#include "engine/render/screen_draw.h"

// What the present shot paints, for the shot and for the test that looks at it.
namespace present_colors {

inline const glm::vec4 kBefore{0.2f, 0.4f, 0.8f, 1.0f};
inline const glm::vec4 kPart{0.9f, 0.6f, 0.1f, 1.0f};
inline const glm::vec4 kNotShown{0.1f, 0.8f, 0.3f, 1.0f};

// The part painted and shown alone: a quarter of the width and a third of the height, off
// every edge and nearer the bottom (rows from the bottom, as GL counts them).
inline engine::render::PixelRect PartOf(int inputWidth, int inputHeight) {
  return {inputWidth / 4, inputHeight / 6, inputWidth / 2, inputHeight / 2};
}

// A part painted too but left out of what is shown, to the part's upper right.
inline engine::render::PixelRect NotShownOf(int inputWidth, int inputHeight) {
  return {inputWidth * 5 / 8, inputHeight * 7 / 12, inputWidth * 7 / 8, inputHeight * 5 / 6};
}

}  // namespace present_colors
