#include "app/icon_image.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using engine::render::RgbaImage;
using Rgb = std::array<uint8_t, 3>;

RgbaImage Filled(int inputWidth, int inputHeight, Rgb inputColor) {
  RgbaImage image;
  image.width = inputWidth;
  image.height = inputHeight;
  image.pixels.assign(size_t(inputWidth) * size_t(inputHeight) * 4, 255);
  for (size_t at = 0; at < image.pixels.size(); at += 4)
    for (size_t c = 0; c < 3; ++c) image.pixels[at + c] = inputColor[c];
  return image;
}

std::array<int, 4> PixelOf(const RgbaImage& inputImage, int inputX, int inputY) {
  const uint8_t* p = &inputImage.pixels[size_t((inputY * inputImage.width + inputX) * 4)];
  return {p[0], p[1], p[2], p[3]};
}

// One pixel of a scene drawn over black and over white, and what the icon keeps of it.
struct MatteCase {
  std::string name;
  Rgb overBlack;
  Rgb overWhite;
  std::array<int, 4> kept;
};

class IconMatte : public ::testing::TestWithParam<MatteCase> {};

TEST_P(IconMatte, KeepsWhatCoversTheBackgroundAndHowMuch) {
  const MatteCase& c = GetParam();
  const RgbaImage icon =
      app::MatteAndShrink(Filled(1, 1, c.overBlack), Filled(1, 1, c.overWhite), 1);
  ASSERT_EQ(icon.width, 1);
  ASSERT_EQ(icon.height, 1);
  const std::array<int, 4> kept = PixelOf(icon, 0, 0);
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(kept[i], c.kept[i], 1) << "channel " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Pixels, IconMatte,
    ::testing::Values(
        // Covered: the same over both, kept as it is, opaque.
        MatteCase{"OpaqueRed", {230, 40, 50}, {230, 40, 50}, {230, 40, 50, 255}},
        MatteCase{"OpaqueBlack", {0, 0, 0}, {0, 0, 0}, {0, 0, 0, 255}},
        // Not covered: the background itself, gone.
        MatteCase{"Background", {0, 0, 0}, {255, 255, 255}, {0, 0, 0, 0}},
        // Half covered by red: half of the range apart, the red at half strength.
        MatteCase{"HalfRed", {115, 0, 0}, {243, 128, 128}, {230, 0, 0, 128}}),
    [](const ::testing::TestParamInfo<MatteCase>& info) { return info.param.name; });

TEST(IconShrink, EachPixelIsTheMeanOfItsSquareWeightedByCoverage) {
  // A 2 x 2 picture: one opaque blue pixel, the rest background.
  RgbaImage black = Filled(2, 2, {0, 0, 0});
  RgbaImage white = Filled(2, 2, {255, 255, 255});
  for (RgbaImage* image : {&black, &white}) {
    image->pixels[0] = 20;
    image->pixels[1] = 60;
    image->pixels[2] = 220;
  }
  const RgbaImage icon = app::MatteAndShrink(black, white, 2);
  ASSERT_EQ(icon.width, 1);
  ASSERT_EQ(icon.height, 1);
  // A quarter covered; the colour stays the blue, not blue darkened by the background.
  const std::array<int, 4> kept = PixelOf(icon, 0, 0);
  EXPECT_EQ(kept, (std::array<int, 4>{20, 60, 220, 64}));
}

TEST(IconShrink, PicturesThatDoNotMatchGiveNothing) {
  const RgbaImage square = Filled(4, 4, {0, 0, 0});
  EXPECT_EQ(app::MatteAndShrink(square, Filled(4, 2, {0, 0, 0}), 1).width, 0);
  EXPECT_EQ(app::MatteAndShrink(square, square, 3).width, 0);  // 4 is no multiple of 3
  EXPECT_EQ(app::MatteAndShrink(square, square, 0).width, 0);
  EXPECT_EQ(app::MatteAndShrink(RgbaImage{}, RgbaImage{}, 1).width, 0);
}

}  // namespace
