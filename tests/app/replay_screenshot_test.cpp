#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/png_image.h"
#include "tests/support/window_shot.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;
// Stage 1's solution turns the background red in frame 120; ten frames later the finger
// still holds the ring open in the red sector.
constexpr int kRingFrame = 130;

// The picture of frame `inputFrames` of stage 1's shipped replay, played in a window under
// a virtual display with a fresh preference store.
bool ShootReplay(int inputFrames, const std::string& inputName, engine::render::RgbaImage& image,
                 std::string& path) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("chroma-replay-shot-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  path = (dir / (inputName + ".png")).string();
  const auto prefs = dir / (inputName + ".sqlite");
  std::filesystem::remove(prefs);
  const std::string replay = std::string(CHROMA_SOURCE_DIR) + "/data/replays/stage01.replay";
  const std::string game = std::string(CHROMA_GAME) + " --stage 1 --replay " + replay +
                           " --screenshot " + path + " --frames " + std::to_string(inputFrames) +
                           " --prefs " + prefs.string();
  if (testing_support::RunUnderVirtualDisplay(
          CHROMA_XVFB_RUN, game, (dir / (inputName + ".log")).string(), kWidth, kHeight) != 0)
    return false;
  std::string error;
  return engine::render::ReadPng(path, image, error) && image.width == kWidth &&
         image.height == kHeight;
}

TEST(ReplayScreenshot, FrameNOfAReplayIsTheSamePictureOnEveryRunWithTheHeldRingInIt) {
  engine::render::RgbaImage first, second, early;
  std::string path;
  ASSERT_TRUE(ShootReplay(kRingFrame, "first", first, path)) << "see the log beside " << path;
  ASSERT_TRUE(ShootReplay(kRingFrame, "second", second, path)) << "see the log beside " << path;
  EXPECT_TRUE(first.pixels == second.pixels) << "two runs of frame " << kRingFrame << " differ";

  // It is the picture of that frame: the ring stands open round the middle of the screen
  // (its black sector straight above the press point) and it was not there at the start.
  const int ringBand = 96;  // pixels from the centre: the middle of the ring's band
  auto dark = [&](const engine::render::RgbaImage& inputImage) {
    const uint8_t* c = inputImage.At(kWidth / 2, kHeight / 2 + ringBand);
    return c[0] < 60 && c[1] < 60 && c[2] < 60;
  };
  EXPECT_TRUE(dark(first));
  ASSERT_TRUE(ShootReplay(30, "early", early, path)) << "see the log beside " << path;
  EXPECT_FALSE(dark(early));
  EXPECT_FALSE(early.pixels == first.pixels);
}

}  // namespace
