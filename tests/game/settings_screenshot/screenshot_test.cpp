#include "tests/support/screenshot.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <glm/glm.hpp>
#include <string>

#include "engine/render/png_image.h"
#include "tests/game/settings_screenshot/settings_shot.h"

namespace {

// Stage 3 with its settings panel open, drawn under a virtual display and read back.
class SettingsScreenshot : public testing_support::ScreenshotSuite<SettingsScreenshot> {
 public:
  static testing_support::Screenshot Take() {
    return testing_support::TakeScreenshot("panel",
                                           std::string(CHROMA_SETTINGS_SHOT) + " {png} Stage3 1",
                                           settings_shot::kWidth, settings_shot::kHeight);
  }

 protected:
  // Brightness 0..255 of the pixel at canvas units from the screen's centre (the canvas
  // is 1280 x 720 units here, one per pixel).
  static int Brightness(float inputX, float inputY) {
    const uint8_t* c = image_.At(int(640.0f + inputX), int(360.0f + inputY));
    return (int(c[0]) + int(c[1]) + int(c[2])) / 3;
  }
};

TEST_F(SettingsScreenshot, TheBackdropDimsTheStageToHalfAroundTheOpenPanel) {
  // The stage's light background in the corners, under black at half opacity.
  for (glm::vec2 corner : {glm::vec2(-630.0f, -350.0f), glm::vec2(630.0f, -350.0f)}) {
    const int brightness = Brightness(corner.x, corner.y);
    EXPECT_GT(brightness, 90) << corner.x;
    EXPECT_LT(brightness, 150) << corner.x;
  }
}

TEST_F(SettingsScreenshot, ThePanelRestsInTheMiddleWithItsDarkFaceAndLightOptions) {
  // Beside the title, between it and the close button: the panel's own colour (the panel
  // is drawn at 0.8 of its own units).
  EXPECT_LT(Brightness(340.0f * 0.8f, 375.0f * 0.8f), 50);
  // A chosen option (music on, the first of its row) is filled green.
  const uint8_t* on = image_.At(640 + int(-110.0f * 0.8f) - 50, 360 + int(262.0f * 0.8f));
  EXPECT_GT(on[1], on[0] + 40);
  EXPECT_GT(on[1], on[2] + 40);
}

// The title, resized from 16:9 to 21:9 part-way, with its panel opened after: the
// backdrop covers the wider screen to its edges.
TEST(SettingsResizedScreenshot, TheBackdropCoversTheWholeWindowAfterAResize) {
  const testing_support::Screenshot shot = testing_support::TakeScreenshot(
      "resized",
      std::string(CHROMA_SETTINGS_SHOT) + " {png} TitleScene 1 1280 720 resize 2560 1080", 2560,
      1080);
  ASSERT_TRUE(shot) << shot.problem << "; see " << shot.log;
  const engine::render::RgbaImage& image = shot.image;
  auto brightness = [&](int inputX, int inputY) {
    const uint8_t* c = image.At(inputX, inputY);
    return (int(c[0]) + int(c[1]) + int(c[2])) / 3;
  };
  // The title's light backdrop, dimmed to about half at the far corners too.
  for (int x : {8, 2551}) {
    EXPECT_LT(brightness(x, 540), 160) << x;
    EXPECT_GT(brightness(x, 540), 60) << x;
  }
  // The panel in the middle, at the 720-unit canvas's size: 0.8 of 880 units tall.
  EXPECT_LT(brightness(1280 + 340 * 1080 / 720 * 8 / 10, 540 + 375 * 1080 / 720 * 8 / 10), 50);
}

}  // namespace
