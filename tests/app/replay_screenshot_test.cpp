#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/png_image.h"
#include "tests/support/screenshot.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;
// Stage 1's solution turns the background red in frame 120; ten frames later the finger
// still holds the ring open in the red sector.
constexpr int kRingFrame = 130;

// The picture of frame `inputFrames` of stage 1's shipped replay, played in a window under
// a virtual display with a fresh preference store.
testing_support::Screenshot ShootReplay(int inputFrames, const std::string& inputName) {
  const std::string replay = std::string(CHROMA_SOURCE_DIR) + "/data/replays/stage01.replay";
  return testing_support::TakeScreenshot(
      inputName,
      "sh -c 'rm -f {dir}/" + inputName + ".sqlite; exec " + std::string(CHROMA_GAME) +
          " --stage 1 --replay " + replay + " --screenshot {png} --frames " +
          std::to_string(inputFrames) + " --prefs {dir}/" + inputName + ".sqlite'",
      kWidth, kHeight);
}

TEST(ReplayScreenshot, FrameNOfAReplayIsTheSamePictureOnEveryRunWithTheHeldRingInIt) {
  const testing_support::Screenshot firstShot = ShootReplay(kRingFrame, "first");
  const testing_support::Screenshot secondShot = ShootReplay(kRingFrame, "second");
  ASSERT_TRUE(firstShot) << firstShot.problem << "; see " << firstShot.log;
  ASSERT_TRUE(secondShot) << secondShot.problem << "; see " << secondShot.log;
  const engine::render::RgbaImage& first = firstShot.image;
  const engine::render::RgbaImage& second = secondShot.image;
  EXPECT_TRUE(first.pixels == second.pixels) << "two runs of frame " << kRingFrame << " differ";

  // It is the picture of that frame: the ring stands open round the middle of the screen
  // (its black sector straight above the press point) and it was not there at the start.
  // Pixels from the centre: in the ring's band (64 to 128), below the sector's symbol,
  // which stands in the band's middle.
  const int ringBand = 72;
  auto dark = [&](const engine::render::RgbaImage& inputImage) {
    const uint8_t* c = inputImage.At(kWidth / 2, kHeight / 2 + ringBand);
    return c[0] < 60 && c[1] < 60 && c[2] < 60;
  };
  EXPECT_TRUE(dark(first));
  const testing_support::Screenshot earlyShot = ShootReplay(30, "early");
  ASSERT_TRUE(earlyShot) << earlyShot.problem << "; see " << earlyShot.log;
  const engine::render::RgbaImage& early = earlyShot.image;
  EXPECT_FALSE(dark(early));
  EXPECT_FALSE(early.pixels == first.pixels);
}

}  // namespace
