#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <glm/glm.hpp>
#include <string>

#include "engine/render/png_image.h"
#include "tests/game/settings_screenshot/settings_shot.h"
#include "tests/support/window_shot.h"

namespace {

// Stage 3 with its settings panel open, drawn under a virtual display and read back.
class SettingsScreenshot : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    auto dir =
        std::filesystem::temp_directory_path() / ("chroma-settings-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    path_ = (dir / "panel.png").string();
    exitCode_ = testing_support::RunUnderVirtualDisplay(
        CHROMA_XVFB_RUN, std::string(CHROMA_SETTINGS_SHOT) + " " + path_ + " Stage3 1",
        (dir / "log.txt").string());
    std::string error;
    loaded_ = engine::render::ReadPng(path_, image_, error);
  }

  void SetUp() override {
    ASSERT_EQ(exitCode_, 0) << "the shot failed; see the log beside " << path_;
    ASSERT_TRUE(loaded_) << path_;
    ASSERT_EQ(image_.width, settings_shot::kWidth);
    ASSERT_EQ(image_.height, settings_shot::kHeight);
  }

  // Brightness 0..255 of the pixel at canvas units from the screen's centre (the canvas
  // is 1280 x 720 units here, one per pixel).
  static int Brightness(float inputX, float inputY) {
    const uint8_t* c = image_.At(int(640.0f + inputX), int(360.0f + inputY));
    return (int(c[0]) + int(c[1]) + int(c[2])) / 3;
  }

  static inline std::string path_;
  static inline int exitCode_ = -1;
  static inline bool loaded_ = false;
  static inline engine::render::RgbaImage image_;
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
  // Beside the title, between it and the close button: the panel's own colour.
  EXPECT_LT(Brightness(290.0f, 288.0f), 50);
  // A chosen option (music on, the first of its row) is filled green.
  const uint8_t* on = image_.At(640 + int(-110.0f * 0.86f) - 60, 360 + int(220.0f * 0.86f));
  EXPECT_GT(on[1], on[0] + 40);
  EXPECT_GT(on[1], on[2] + 40);
}

}  // namespace
