#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "tests/support/screenshot.h"

namespace {

testing_support::Screenshot Shoot(const char* inputProgram, const std::string& inputMode) {
  return testing_support::TakeScreenshot(std::string("two_ways_") + inputMode,
                                         std::string(inputProgram) + " {png} " + inputMode);
}

// Pixels where the two pictures differ, with the worst difference and the first place.
std::string Differences(const testing_support::Screenshot& a, const testing_support::Screenshot& b,
                        int& differing) {
  differing = 0;
  int worst = 0, firstX = -1, firstY = -1;
  for (int y = 0; y < a.image.height; ++y)
    for (int x = 0; x < a.image.width; ++x) {
      const uint8_t* p = a.image.At(x, y);
      const uint8_t* q = b.image.At(x, y);
      int d = 0;
      for (int k = 0; k < 3; ++k) d = std::max(d, std::abs(int(p[k]) - int(q[k])));
      if (d == 0) continue;
      if (differing++ == 0) firstX = x, firstY = y;
      worst = std::max(worst, d);
    }
  return "worst difference " + std::to_string(worst) + ", first at (" + std::to_string(firstX) +
         ", " + std::to_string(firstY) + "); pictures " + a.path + " and " + b.path;
}

void ExpectTheSame(const char* inputProgram, const std::string& inputA, const std::string& inputB) {
  const testing_support::Screenshot a = Shoot(inputProgram, inputA);
  const testing_support::Screenshot b = Shoot(inputProgram, inputB);
  ASSERT_TRUE(a) << a.problem << "; see " << a.log;
  ASSERT_TRUE(b) << b.problem << "; see " << b.log;
  ASSERT_EQ(a.image.width, b.image.width);
  ASSERT_EQ(a.image.height, b.image.height);
  int differing = 0;
  const std::string where = Differences(a, b, differing);
  EXPECT_EQ(differing, 0) << where;
}

}  // namespace

// A window draws again only the parts that changed (each walker's own, the bloom round
// them, the canvas), over pictures kept from frame to frame: what it shows must be what
// drawing every frame whole shows, pixel for pixel.
TEST(RenderTwoWays, WhatAWindowDrawsInPartsIsThePictureDrawnWhole) {
  ExpectTheSame(CHROMA_KEPT_SHOT, "kept", "whole");
}

// An outline pass renders on demand with a depth texture, which a window takes from the
// depth its kept pictures are drawn with; the outlines made from it after two refreshes,
// and the scene drawn again over what that camera left, must be what whole redraws show.
TEST(RenderTwoWays, OutlinesFromAWindowsKeptPicturesAreThoseOfAPictureDrawnWhole) {
  ExpectTheSame(CHROMA_OUTLINE_SHOT, "kept", "whole");
}

// Once the scene stands still under a bloom and only the canvas changes, what lies under
// each change of the canvas is made again from what the camera keeps: it must be what
// whole redraws show.
TEST(RenderTwoWays, TheCanvasChangingAloneOverABloomLiesOnThePictureDrawnWhole) {
  ExpectTheSame(CHROMA_CANVAS_SHOT, "kept", "whole");
}

// Closed meshes leave out their faces turned away from the camera, however they are
// turned, stretched or mirrored; see-through ones draw them all.
TEST(RenderTwoWays, ClosedMeshesLookTheSameWithoutTheirHiddenFaces) {
  ExpectTheSame(CHROMA_CLOSED_SHOT, "closed", "open");
}

// Meshes one after another with one material are drawn as one mesh, each placed on the way:
// the same picture as drawing them one by one.
TEST(RenderTwoWays, MeshesOfOneMaterialDrawnAsOneLookAsDrawnOneByOne) {
  ExpectTheSame(CHROMA_CLOSED_SHOT, "shared", "closed");
}
