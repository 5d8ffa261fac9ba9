#include "tests/support/screenshot.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <string>

namespace {

// The list at its start with stages 0 to 5 open, in English at 1280 x 720, which is the
// canvas itself: canvas (x, y) is pixel (640 + x, 360 + y). The first column's cards stand
// at x -464 (stages 0 to 3, top to bottom at y 167, 29, -109, -247), the second's at -208.
// A picture shows 16 x 9 world units over 220 x 118.
class SelectScreenshot : public testing_support::ScreenshotSuite<SelectScreenshot> {
 public:
  static testing_support::Screenshot Take() {
    return testing_support::TakeScreenshot("select",
                                           std::string(CHROMA_SELECT_SHOT) + " {png} 0 5");
  }

 protected:
  static glm::ivec3 At(int inputX, int inputY) {
    const uint8_t* c = image_.At(640 + inputX, 360 + inputY);
    return {c[0], c[1], c[2]};
  }
};

TEST_F(SelectScreenshot, AnOpenStageShowsItsPictureDrawnFromTheStageFile) {
  // Stage 1 (second row): its red wall at world x 0.84, over its white background.
  const glm::ivec3 wall = At(-464 + 12, 29 + 5);
  EXPECT_GT(wall.r, 170) << wall.r;
  EXPECT_LT(wall.g, 110) << wall.g;
  const glm::ivec3 sky = At(-464 - 27, 29 + 39);
  EXPECT_GT(sky.r + sky.g + sky.b, 3 * 200) << "the picture's white background";
}

TEST_F(SelectScreenshot, StarsWonAreGoldAndALockedStageIsGrey) {
  // Stage 1 won three stars: the last of them, at the card's top right, is gold.
  const glm::ivec3 star = At(-464 + 62 + 29, 29 + 40);
  EXPECT_GT(star.r, 200) << star.r;
  EXPECT_GT(star.g, 150) << star.g;
  EXPECT_LT(star.b, 80) << star.b;
  // Stage 6 (second column, third row) is locked: a grey card.
  const glm::ivec3 locked = At(-208 + 90, -109 - 40);
  EXPECT_LT(locked.r, 160) << locked.r;
  EXPECT_NEAR(locked.r, locked.b, 30);
}

}  // namespace
