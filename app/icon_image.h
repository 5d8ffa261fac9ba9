#pragma once
#include "engine/render/png_image.h"

namespace app {

// A picture with a transparent background from two opaque ones of the same scene, drawn
// once over black and once over white: where the scene covers the background both agree,
// where it does not they differ by the whole range, and between (edges, see-through
// parts) by how little it covers. The result, straight RGBA, is `inputFactor` times
// smaller each way, each pixel the mean of a square of pixels (premultiplied), which
// smooths the edges of a picture drawn that much larger. Empty when the two pictures do
// not match in size or their size is not a multiple of the factor.
engine::render::RgbaImage MatteAndShrink(const engine::render::RgbaImage& inputOverBlack,
                                         const engine::render::RgbaImage& inputOverWhite,
                                         int inputFactor);

}  // namespace app
