/*
 * Recovers a picture's transparency by comparing each pixel over black with the same pixel over
 * white, then averages squares of those pixels into a smaller picture. Colour stays multiplied by
 * coverage while it is summed and is divided out once per output pixel.
 */
#include "app/icon_image.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace app {

engine::render::RgbaImage MatteAndShrink(const engine::render::RgbaImage& inputOverBlack,
                                         const engine::render::RgbaImage& inputOverWhite,
                                         int inputFactor) {
  engine::render::RgbaImage out;
  const int width = inputOverBlack.width, height = inputOverBlack.height;
  // The factor is tested first, so the remainders further along never divide by zero. Every
  // refusal returns the picture still empty.
  if (inputFactor < 1 || width <= 0 || height <= 0 || inputOverWhite.width != width ||
      inputOverWhite.height != height || width % inputFactor != 0 || height % inputFactor != 0)
    return out;
  const size_t pixelCount = size_t(width) * size_t(height) * 4;
  // The loops index both buffers from width and height alone, so each must hold exactly four bytes
  // a pixel.
  if (inputOverBlack.pixels.size() != pixelCount || inputOverWhite.pixels.size() != pixelCount)
    return out;
  out.width = width / inputFactor;
  out.height = height / inputFactor;
  out.pixels.assign(size_t(out.width) * size_t(out.height) * 4, 0);
  const float samples = float(inputFactor * inputFactor);
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      // Premultiplied colour and coverage summed over the square.
      std::array<float, 3> color{};
      float alpha = 0.0f;
      for (int sy = 0; sy < inputFactor; ++sy) {
        for (int sx = 0; sx < inputFactor; ++sx) {
          const size_t at =
              (size_t(y * inputFactor + sy) * size_t(width) + size_t(x * inputFactor + sx)) * 4;
          const uint8_t* black = &inputOverBlack.pixels[at];
          const uint8_t* white = &inputOverWhite.pixels[at];
          float spread = 0.0f;
          for (int c = 0; c < 3; ++c) spread += float(white[c]) - float(black[c]);
          // Equal pixels give 1, black against white gives 0; a difference of 51 in each channel
          // gives 1 - 153/765 = 0.8.
          const float covered = std::clamp(1.0f - spread / (3.0f * 255.0f), 0.0f, 1.0f);
          // Over black, what shows is the scene's colour times its coverage.
          for (int c = 0; c < 3; ++c)
            color[size_t(c)] += std::min(float(black[c]) / 255.0f, covered);
          alpha += covered;
        }
      }
      uint8_t* pixel = &out.pixels[(size_t(y) * size_t(out.width) + size_t(x)) * 4];
      const float meanAlpha = alpha / samples;
      for (int c = 0; c < 3; ++c) {
        // Dividing by summed coverage, not by the sample count, keeps empty samples from darkening
        // edges: one opaque red sample among four gives red 1/1 = 255 with alpha 0.25 = 64.
        const float straight = alpha > 0.0f ? color[size_t(c)] / alpha : 0.0f;
        pixel[c] = uint8_t(std::lround(std::clamp(straight, 0.0f, 1.0f) * 255.0f));
      }
      pixel[3] = uint8_t(std::lround(meanAlpha * 255.0f));
    }
  }
  return out;
}

}  // namespace app
