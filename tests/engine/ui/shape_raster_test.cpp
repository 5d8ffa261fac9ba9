/*
 * Rasterizes the built-in shapes into RGBA pixels and checks their coverage through the alpha
 * channel. One test probes chosen points for fully solid or fully clear, one measures how much of
 * the picture each icon fills, and one checks corner radius and smoothing on a wide rectangle.
 */
#include "engine/ui/shape_raster.h"

#include <gtest/gtest.h>

namespace ui_test {
namespace {

using engine::ui::ImageShape;
using engine::ui::RasterizeShape;
using engine::ui::ShapeImage;

// Alpha at a point given in [-1, 1] shape space (y up).
int AlphaAt(const ShapeImage& image, float x, float y) {
  // With 64 pixels, x 0.9 gives 0.95 * 64 = 60.8, so column 60. At x 1 the product equals the
  // width, hence the clamp to the last column. The row is flipped because image rows count
  // downwards. Points must not lie below -1 in x or above 1 in y, as nothing clamps that side.
  const int px = std::min(image.width - 1, int((x + 1.0f) * 0.5f * float(image.width)));
  const int py = std::min(image.height - 1, int((1.0f - y) * 0.5f * float(image.height)));
  return image.AlphaAt(px, py);
}

TEST(ShapeRaster, ShapesCoverWhereTheyShouldAndNowhereElse) {
  struct Probe {
    float x, y;
    bool inside;
  };
  struct Case {
    ImageShape shape;
    float parameter;
    std::vector<Probe> probes;
  };
  // Solid probes must read exactly 255 and clear ones exactly 0, so new points have to keep away
  // from the smoothed edges. Some also pin the orientation: the star is solid at (0, 0.8), in its
  // upper tip, but clear at (0, -0.7), between its lower ones.
  const Case cases[] = {
      {ImageShape::CIRCLE,
       0.0f,
       {{0, 0, true}, {0.9f, 0, true}, {0, -0.9f, true}, {0.8f, 0.8f, false}}},
      {ImageShape::RING,
       0.25f,
       {{0, 0, false}, {0.5f, 0, false}, {0.88f, 0, true}, {0, 0.88f, true}, {0.8f, 0.8f, false}}},
      {ImageShape::STAR,
       0.0f,
       {{0, 0, true},
        {0, 0.8f, true},
        {0.57f, 0.185f, true},
        {0.45f, 0.62f, false},
        {0, -0.7f, false}}},
      {ImageShape::ICON_PLAY,
       0.0f,
       {{0, 0, true}, {0.4f, 0, true}, {0.6f, 0.5f, false}, {-0.8f, 0, false}}},
      {ImageShape::ICON_HOME,
       0.0f,
       {{0, 0.6f, true}, {-0.5f, -0.6f, true}, {0, -0.7f, false}, {-0.85f, 0.7f, false}}},
      {ImageShape::ICON_GEAR, 0.0f, {{0, 0, false}, {0.45f, 0, true}, {0.8f, 0, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.shape));
    const ShapeImage image = RasterizeShape(c.shape, 64, 64, c.parameter);
    ASSERT_EQ(image.rgba.size(), 64u * 64u * 4u);
    for (const Probe& p : c.probes) {
      SCOPED_TRACE(testing::Message() << "at " << p.x << ", " << p.y);
      if (p.inside)
        EXPECT_EQ(AlphaAt(image, p.x, p.y), 255);
      else
        EXPECT_EQ(AlphaAt(image, p.x, p.y), 0);
    }
  }
}

TEST(ShapeRaster, EveryIconDrawsSomethingButNotEverything) {
  for (ImageShape shape : {ImageShape::ICON_WALKER, ImageShape::ICON_PLAY, ImageShape::ICON_RETRY,
                           ImageShape::ICON_HOME, ImageShape::ICON_GEAR,
                           ImageShape::ICON_FAST_FORWARD, ImageShape::ICON_LANGUAGE,
                           ImageShape::CHECKMARK, ImageShape::ICON_LOCK, ImageShape::ICON_GRID}) {
    SCOPED_TRACE(int(shape));
    const ShapeImage image = RasterizeShape(shape, 48, 48, 0.0f);
    // Sums alpha as a fraction of a full pixel, so half-covered pixels count half, and then
    // averages over the picture. The two limits catch a blank result and a filled square.
    double cover = 0.0;
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 48; ++x) cover += image.AlphaAt(x, y) / 255.0;
    cover /= 48.0 * 48.0;
    EXPECT_GT(cover, 0.08);
    EXPECT_LT(cover, 0.75);
    // Pictures are white; the image's colour tints them.
    EXPECT_EQ(image.rgba[0], 255);
  }
}

TEST(ShapeRaster, RoundedCornersKeepTheirRadiusOnAWideRectangle) {
  // The radius is given in pixels. On a 200 x 40 image it must not stretch with the width, so the
  // top edge is already solid at x 16.
  const ShapeImage image = RasterizeShape(ImageShape::ROUNDED_RECTANGLE, 200, 40, 16.0f);
  EXPECT_EQ(image.AlphaAt(0, 0), 0);  // the corner is cut
  EXPECT_EQ(image.AlphaAt(199, 39), 0);
  EXPECT_EQ(image.AlphaAt(16, 0), 255);  // the straight edge runs to the radius
  EXPECT_EQ(image.AlphaAt(0, 20), 255);
  EXPECT_EQ(image.AlphaAt(100, 20), 255);
  // Antialiased: the corner arc has partial coverage somewhere.
  bool partial = false;
  // Walks the diagonal from the corner. An arc of radius 16 crosses it at about 16 * (1 - 0.707) =
  // 4.7, well within the 16 steps.
  for (int i = 0; i < 16 && !partial; ++i) {
    const int a = image.AlphaAt(i, i);
    partial = a > 0 && a < 255;
  }
  EXPECT_TRUE(partial);
}

}  // namespace
}  // namespace ui_test
