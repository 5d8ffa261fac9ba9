#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/png_image.h"
#include "tests/engine/present_screenshot/present_colors.h"
#include "tests/support/screenshot.h"

namespace {

constexpr int kWindowWidth = 320, kWindowHeight = 180;

struct PictureSize {
  const char* name;
  int width;
  int height;
};

// A part's rectangle in the window, rows from the bottom (as RgbaImage::At counts them).
struct WindowRect {
  int x0, y0, x1, y1;
  bool Holds(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

WindowRect InWindow(const PictureSize& size, const engine::render::PixelRect& part) {
  auto x = [&](int v) { return v * kWindowWidth / size.width; };
  auto y = [&](int v) { return v * kWindowHeight / size.height; };
  return {x(part.x0), y(part.y0), x(part.x1), y(part.y1)};
}

bool Near(const uint8_t* pixel, const glm::vec4& color) {
  for (int k = 0; k < 3; ++k)
    if (std::abs(int(pixel[k]) - int(color[k] * 255.0f + 0.5f)) > 1) return false;
  return true;
}

class PresentScreenshot : public testing::TestWithParam<PictureSize> {};

// The window shows the part of the screen picture it is given where that part lies, with
// the very pixels a whole showing gives there, and keeps what it showed everywhere else,
// even where the picture changed too.
TEST_P(PresentScreenshot, APartShownAloneIsWhatTheWholePictureShowsThereAndTheRestStays) {
  const PictureSize& size = GetParam();
  const std::string name = std::string("present_") + size.name;
  const testing_support::Screenshot part = testing_support::TakeScreenshot(
      name,
      std::string(CHROMA_PRESENT_SHOT) + " {png} {dir}/" + name + "-whole.png " +
          std::to_string(kWindowWidth) + " " + std::to_string(kWindowHeight) + " " +
          std::to_string(size.width) + " " + std::to_string(size.height),
      kWindowWidth, kWindowHeight);
  ASSERT_TRUE(part) << part.problem << "; see " << part.log;
  engine::render::RgbaImage whole;
  std::string error;
  const std::string wholePath = part.path.substr(0, part.path.size() - 4) + "-whole.png";
  ASSERT_TRUE(engine::render::ReadPng(wholePath, whole, error)) << error;

  const WindowRect rect = InWindow(size, present_colors::PartOf(size.width, size.height));
  const WindowRect notShown = InWindow(size, present_colors::NotShownOf(size.width, size.height));
  int differentInside = 0, changedOutside = 0, partColoured = 0, notShownInWhole = 0;
  for (int y = 0; y < kWindowHeight; ++y)
    for (int x = 0; x < kWindowWidth; ++x) {
      const uint8_t* shown = part.image.At(x, y);
      if (rect.Holds(x, y)) {
        differentInside += !std::equal(shown, shown + 4, whole.At(x, y));
        partColoured += Near(shown, present_colors::kPart);
      } else {
        changedOutside += !Near(shown, present_colors::kBefore);
      }
      notShownInWhole += notShown.Holds(x, y) && Near(whole.At(x, y), present_colors::kNotShown);
    }
  EXPECT_EQ(differentInside, 0);
  EXPECT_EQ(changedOutside, 0);
  // Away from their edges (where a stretched picture blends two colours) both parts are in
  // their own colours: the part in both pictures, the other one once the whole is shown.
  EXPECT_GE(partColoured, (rect.x1 - rect.x0 - 4) * (rect.y1 - rect.y0 - 4));
  EXPECT_GE(notShownInWhole, (notShown.x1 - notShown.x0 - 4) * (notShown.y1 - notShown.y0 - 4));
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, PresentScreenshot,
    testing::Values(PictureSize{"SameAsTheWindow", kWindowWidth, kWindowHeight},
                    PictureSize{"HalfTheWindow", kWindowWidth / 2, kWindowHeight / 2},
                    PictureSize{"ThreeQuartersOfTheWindow", kWindowWidth * 3 / 4,
                                kWindowHeight * 3 / 4}),
    [](const testing::TestParamInfo<PictureSize>& info) { return std::string(info.param.name); });

}  // namespace
