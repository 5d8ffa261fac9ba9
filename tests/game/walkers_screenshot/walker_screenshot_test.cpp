#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/png_image.h"
#include "game/colorlayers/color_model.h"
#include "tests/game/walkers_screenshot/walker_shot.h"
#include "tests/support/screenshot.h"

namespace {

using namespace walker_shot;
using L = testing_support::WalkerTestLayout;

// The walker test scene with its four walkers mid-run, drawn under a virtual display and
// read back once for every test of this file.
class WalkerScreenshot : public testing_support::ScreenshotSuite<WalkerScreenshot> {
 public:
  static testing_support::Screenshot Take() {
    return testing_support::TakeScreenshot("walkers", std::string(CHROMA_WALKER_SHOT) + " {png}",
                                           kWidth, kHeight);
  }

 protected:
  // A pixel of a walker of `color`: the colour's hue, lit or shaded.
  static bool IsOf(const uint8_t* p, int color) {
    const glm::vec3 c(p[0], p[1], p[2]);
    const glm::vec3 want = glm::vec3(game::ColorValue(color)) * 255.0f;
    // Shading scales the colour; compare directions, and stay clear of dark and grey.
    if (glm::length(c) < 60.0f) return false;
    const float cosine = glm::dot(glm::normalize(c), glm::normalize(want));
    return cosine > 0.995f;
  }

  struct Blob {
    int minX = 1 << 20, maxX = -1, minY = 1 << 20, maxY = -1, pixels = 0;
    int Width() const { return maxX - minX + 1; }
    int Height() const { return maxY - minY + 1; }
  };

  // The pixels of `color` in the band above the floors where the walkers run.
  static Blob Find(int color) {
    Blob b;
    const int y0 = int(ToScreen({0.0f, L::kFloorTop}).y) + 1;
    const int y1 = int(ToScreen({0.0f, L::kFloorTop + 1.5f}).y);
    for (int y = y0; y < y1; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (IsOf(image_.At(x, y), color)) {
          b.minX = std::min(b.minX, x);
          b.maxX = std::max(b.maxX, x);
          b.minY = std::min(b.minY, y);
          b.maxY = std::max(b.maxY, y);
          ++b.pixels;
        }
    return b;
  }
};

TEST_F(WalkerScreenshot, EachWalkerIsALittleUprightFigureNotABox) {
  const float unit = float(kHeight) / (2.0f * L::kCameraSize);
  for (int color : {1, 4, 3, 8}) {
    const Blob b = Find(color);
    ASSERT_GT(b.pixels, 0) << "no walker in colour " << color;
    // About as tall as the figure, standing on the floor, narrower than tall.
    EXPECT_NEAR(b.Height() / unit, 0.92f, 0.15f) << color;
    EXPECT_NEAR((b.minY - ToScreen({0.0f, L::kFloorTop}).y) / unit, 0.0f, 0.08f) << color;
    EXPECT_LT(b.Width(), b.Height() * 0.75f) << color;
    // Head, limbs and the sky between the legs: far from filling its box.
    const float fill = float(b.pixels) / float(b.Width() * b.Height());
    EXPECT_LT(fill, 0.7f) << color;
    EXPECT_GT(fill, 0.2f) << color;
  }
}

TEST_F(WalkerScreenshot, EachHasAHeadNarrowerThanItsBody) {
  const float unit = float(kHeight) / (2.0f * L::kCameraSize);
  for (int color : {1, 4, 3, 8}) {
    const Blob b = Find(color);
    ASSERT_GT(b.pixels, 0);
    auto rowWidth = [&](int y) {
      int n = 0;
      for (int x = b.minX; x <= b.maxX; ++x) n += IsOf(image_.At(x, y), color) ? 1 : 0;
      return n;
    };
    int widest = 0;
    for (int y = b.minY; y <= b.maxY; ++y) widest = std::max(widest, rowWidth(y));
    // Near the top of the head, a round head is much narrower than arms and legs spread.
    const int head = rowWidth(b.maxY - int(0.03f * unit));
    EXPECT_GT(head, 0) << color;
    EXPECT_LT(head, widest * 0.7f) << color;
  }
}

}  // namespace
