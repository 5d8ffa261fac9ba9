#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/support/screenshot.h"

namespace {

testing_support::Screenshot Shoot(const std::string& inputMode) {
  return testing_support::TakeScreenshot("kept_" + inputMode,
                                         std::string(CHROMA_KEPT_SHOT) + " {png} " + inputMode);
}

}  // namespace

// A window draws again only the parts that changed (each walker's own, the bloom round
// them, the canvas), over pictures kept from frame to frame: what it shows must be what
// drawing every frame whole shows, pixel for pixel.
TEST(KeptPictureScreenshot, WhatAWindowDrawsInPartsIsThePictureDrawnWhole) {
  const testing_support::Screenshot kept = Shoot("kept");
  const testing_support::Screenshot whole = Shoot("whole");
  ASSERT_TRUE(kept) << kept.problem << "; see " << kept.log;
  ASSERT_TRUE(whole) << whole.problem << "; see " << whole.log;
  ASSERT_EQ(kept.image.width, whole.image.width);
  ASSERT_EQ(kept.image.height, whole.image.height);
  int differing = 0, worst = 0, firstX = -1, firstY = -1;
  for (int y = 0; y < kept.image.height; ++y)
    for (int x = 0; x < kept.image.width; ++x) {
      const uint8_t* a = kept.image.At(x, y);
      const uint8_t* b = whole.image.At(x, y);
      int d = 0;
      for (int k = 0; k < 3; ++k) d = std::max(d, std::abs(int(a[k]) - int(b[k])));
      if (d == 0) continue;
      if (differing++ == 0) firstX = x, firstY = y;
      worst = std::max(worst, d);
    }
  EXPECT_EQ(differing, 0) << "worst difference " << worst << ", first at (" << firstX << ", "
                          << firstY << "); pictures " << kept.path << " and " << whole.path;
}
