#include "tests/support/screenshot.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <string>

namespace {

// The moment the pointer stands over the star panel's look-alike, in English at 1280 x
// 720, which is the canvas itself: canvas (x, y) is pixel (640 + x, 360 + y).
class TutorialScreenshot : public testing_support::ScreenshotSuite<TutorialScreenshot> {
 public:
  static testing_support::Screenshot Take() {
    return testing_support::TakeScreenshot("star",
                                           std::string(CHROMA_TUTORIAL_SHOT) + " {png} star 1");
  }

 protected:
  static glm::ivec3 At(int inputX, int inputY) {
    const uint8_t* c = image_.At(640 + inputX, 360 + inputY);
    return {c[0], c[1], c[2]};
  }
};

TEST_F(TutorialScreenshot, ThePointerStandsGoldAboveTheStarPanelLookAlike) {
  const glm::ivec3 stem = At(-602, 200);
  EXPECT_GT(stem.r, 200) << stem.r;
  EXPECT_GT(stem.g, 160) << stem.g;
  EXPECT_LT(stem.b, 80) << stem.b;
  // The look-alike's first walker is home: a gold icon low on the bar.
  const glm::ivec3 icon = At(-590, -216);
  EXPECT_GT(icon.r, 180) << icon.r;
  EXPECT_LT(icon.b, 100) << icon.b;
}

TEST_F(TutorialScreenshot, TheTextStandsOnADarkPlate) {
  const glm::ivec3 plate = At(-380, 215);
  EXPECT_LT(plate.r + plate.g + plate.b, 200);
}

}  // namespace
