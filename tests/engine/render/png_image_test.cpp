/*
 * Writes a small drawing to a PNG file in each packing and reads it back, expecting the same size
 * and the same bytes. The same test body runs once per packing case, and each case uses its own
 * file in the temporary directory.
 */
#include "engine/render/png_image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using engine::render::PngPacking;
using engine::render::RgbaImage;

// Flat colours with a soft edge and some see-through pixels, as a drawing has.
RgbaImage Drawing() {
  RgbaImage image;
  image.width = 40;
  image.height = 24;
  image.pixels.resize(size_t(image.width) * size_t(image.height) * 4);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      // Four bytes per pixel, rows from y = 0 without padding: pixel (3, 1) starts at byte (40 +
      // 3) * 4 = 172.
      uint8_t* p = &image.pixels[(size_t(y) * size_t(image.width) + size_t(x)) * 4];
      const bool block = x > 10 && x < 30 && y > 6;
      p[0] = block ? 230 : 250;
      // In the block x runs from 11 to 29, so green runs from 61 to 79 and the block is not one
      // flat colour.
      p[1] = block ? uint8_t(50 + x) : 250;
      p[2] = block ? 60 : 248;
      // The clear top row keeps its colour values, so the comparison also covers colour under zero
      // alpha.
      p[3] = y == 0 ? 0 : (x == 0 ? 128 : 255);
    }
  }
  return image;
}

fs::path FileNamed(const std::string& inputName) {
  return fs::path(testing::TempDir()) / ("chromawalk-png-" + inputName + ".png");
}

// The name serves as part of the file name and as the test's suffix, where GoogleTest accepts only
// letters, digits and underscores.
struct PackingCase {
  const char* name;
  PngPacking packing;
};

class PngPackings : public testing::TestWithParam<PackingCase> {};

TEST_P(PngPackings, ReadBackEveryPixelAsWritten) {
  const fs::path file = FileNamed(GetParam().name);
  const RgbaImage drawing = Drawing();
  std::string error;
  ASSERT_TRUE(engine::render::WritePng(file.string(), drawing, error, GetParam().packing)) << error;
  RgbaImage read;
  ASSERT_TRUE(engine::render::ReadPng(file.string(), read, error)) << error;
  EXPECT_EQ(read.width, drawing.width);
  EXPECT_EQ(read.height, drawing.height);
  EXPECT_EQ(read.pixels, drawing.pixels);
  // The limit counts pixels: 40 * 24 is 960, and 920 is one row short. This comes after the
  // comparisons because the call is given the same output image.
  EXPECT_FALSE(engine::render::ReadPng(file.string(), read, error, 40 * 23))
      << "a picture larger than asked for is refused";
  fs::remove(file);
}

INSTANTIATE_TEST_SUITE_P(Png, PngPackings,
                         testing::Values(PackingCase{"Small", PngPacking::SMALL},
                                         PackingCase{"QuickToRead", PngPacking::QUICK_TO_READ}),
                         [](const testing::TestParamInfo<PackingCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
