/*
 * Renders scenes of the demo program to pictures and checks single pixels against the colours and
 * positions the demo declares. The DemoScreenshot tests share one picture, image_, which comes
 * from Take; tests that need another scene call Shoot themselves and stop if it failed. Pixel
 * turns world points into screen pixels, Expected turns colours into bytes, and Near compares the
 * two with a tolerance chosen by each check.
 */
#include "tests/support/screenshot.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "demo/render_demo_scene.h"
#include "engine/render/png_image.h"

namespace {

namespace demo = game::render_demo;
constexpr int kWidth = 1280, kHeight = 720;

// A scene of the render demo at 1280 x 720 under a virtual display: frame 10.
testing_support::Screenshot Shoot(const std::string& inputScene, const std::string& inputName) {
  // The preference store is named after the shot, so shots with different names do not share
  // settings.
  return testing_support::TakeScreenshot(inputName, std::string(CHROMA_RENDER_DEMO) + " --scene " +
                                                        inputScene +
                                                        " --screenshot {png} --frames 10 --prefs "
                                                        "{dir}/" +
                                                        inputName + ".sqlite");
}

// The demo scene, once for every test of this file.
class DemoScreenshot : public testing_support::ScreenshotSuite<DemoScreenshot> {
 public:
  static testing_support::Screenshot Take() { return Shoot(demo::kSceneName, "demo"); }

 protected:
  // Screen pixel of a world point, through the demo's camera at (0, 0, -10).
  static glm::ivec2 Pixel(glm::vec2 world) {
    // Pixels per world unit. The camera size is half the visible height, so a size of 5 would give
    // 720 / 10 = 72.
    float unit = kHeight / (2.0f * demo::kCameraSize);
    // The picture's rows count upwards as world y does, so y is added; world (0, 0) lands on (640,
    // 360).
    return {int(kWidth / 2.0f + world.x * unit), int(kHeight / 2.0f + world.y * unit)};
  }
  static glm::ivec3 At(glm::ivec2 p) {
    const uint8_t* c = image_.At(p.x, p.y);
    return {c[0], c[1], c[2]};
  }
  static glm::ivec3 Expected(glm::vec4 color) {
    // Adding 0.5 before the cut to int rounds to the nearest byte: 0.08 gives 20.4, then 20.9,
    // then 20.
    return {int(color.r * 255 + 0.5f), int(color.g * 255 + 0.5f), int(color.b * 255 + 0.5f)};
  }
  static bool Near(glm::ivec3 a, glm::ivec3 b, int tolerance) {
    return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance &&
           std::abs(a.z - b.z) <= tolerance;
  }
};

std::string Text(glm::ivec3 c) {
  return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ", " + std::to_string(c.z) + ")";
}

}  // namespace

TEST_F(DemoScreenshot, ClearColourWhereNothingIsDrawn) {
  // Between the top row of cubes and the yellow one, near the middle where the vignette
  // does not reach.
  glm::ivec2 p = Pixel({2.0f, -0.2f});
  EXPECT_TRUE(Near(At(p), Expected(demo::kClearColor), 3)) << Text(At(p));
}

TEST_F(DemoScreenshot, ACubeShowsItsColourFaceOn) {
  // Only the first three cubes are compared; the fourth is the bright yellow one the bloom checks
  // use.
  for (int i = 0; i < 3; ++i) {
    const auto& cube = demo::kCubes[i];
    glm::ivec2 p = Pixel(glm::vec2(cube.position));
    EXPECT_TRUE(Near(At(p), Expected(cube.color), 4)) << cube.name << " " << Text(At(p));
  }
}

TEST_F(DemoScreenshot, TheOutlineLiesOnACubeEdgeAfterARefresh) {
  const auto& green = demo::kCubes[1];
  float half = demo::kCubeSize / 2.0f;
  glm::ivec2 edge = Pixel({green.position.x + half, green.position.y});
  // The moved-scene test repeats this colour; both have to match the outline as it is drawn.
  glm::ivec3 outline = Expected(glm::vec4(0.08f, 0.08f, 0.1f, 1.0f));
  bool found = false;
  // Pixel cuts to whole pixels, so the line may fall beside the computed edge: two pixels either
  // way are searched as well.
  for (int dx = -2; dx <= 2; ++dx) found = found || Near(At(edge + glm::ivec2(dx, 0)), outline, 12);
  EXPECT_TRUE(found) << "around " << edge.x << "," << edge.y << ": " << Text(At(edge));
  // Inside the face and beside the cube there is no outline.
  EXPECT_TRUE(Near(At(edge - glm::ivec2(12, 0)), Expected(green.color), 4))
      << Text(At(edge - glm::ivec2(12, 0)));
  EXPECT_TRUE(Near(At(edge + glm::ivec2(12, 0)), Expected(demo::kClearColor), 3))
      << Text(At(edge + glm::ivec2(12, 0)));
}

TEST_F(DemoScreenshot, ARefreshAfterAMoveShowsOnlyTheNewOutlines) {
  const testing_support::Screenshot shot = Shoot(demo::kMovedSceneName, "moved");
  // The reads below need a picture, so a failed shot ends the test here.
  ASSERT_TRUE(shot) << shot.problem << "; see " << shot.log;
  const engine::render::RgbaImage& moved = shot.image;
  auto at = [&](glm::vec2 world) {
    glm::ivec2 p = Pixel(world);
    const uint8_t* c = moved.At(p.x, p.y);
    return glm::ivec3(c[0], c[1], c[2]);
  };
  const auto& green = demo::kCubes[1];
  // step is one pixel in world units, so outlineNear searches the same five pixels as the test
  // above, but from a world position.
  float half = demo::kCubeSize / 2.0f, step = 1.0f / (kHeight / (2.0f * demo::kCameraSize));
  glm::ivec3 outline = Expected(glm::vec4(0.08f, 0.08f, 0.1f, 1.0f));
  auto outlineNear = [&](float x) {
    for (int dx = -2; dx <= 2; ++dx)
      if (Near(at({x + float(dx) * step, green.position.y}), outline, 12)) return true;
    return false;
  };
  // These checks hold only while kMoveDistance is larger than the few pixels searched and smaller
  // than kCubeSize: the old left edge is then left behind, and the old right edge lies within the
  // moved face.
  float oldLeft = green.position.x - half, oldRight = green.position.x + half;
  float newRight = oldRight + demo::kMoveDistance;
  EXPECT_TRUE(outlineNear(newRight)) << "the new right edge is outlined";
  EXPECT_FALSE(outlineNear(oldLeft))
      << "the old left edge is gone: " << Text(at({oldLeft, green.position.y}));
  EXPECT_FALSE(outlineNear(oldRight)) << "the old right edge, now inside the cube, is gone";
  EXPECT_TRUE(Near(at({oldRight, green.position.y}), Expected(green.color), 4))
      << Text(at({oldRight, green.position.y}));
}

TEST_F(DemoScreenshot, PicturesStandUprightAsSpritesAndCanvasImages) {
  // Sprites are judged by the balance of their channels, not by exact values as the canvas image
  // is: (200, 60, 50) is red because 200 is more than twice 60.
  auto red = [](glm::ivec3 c) { return c.x > 2 * c.y && c.x > 2 * c.z && c.x > 80; };
  // The last test wants green above 70% of red, in whole numbers: (220, 160, 160) passes with 1600
  // over 1540.
  auto white = [](glm::ivec3 c) { return c.y > 120 && c.z > 120 && c.y * 10 > c.x * 7; };
  // A quarter of the size from the centre is the middle of the upper or lower half, so a picture
  // drawn upside down fails both checks.
  float quarter = demo::kSpriteSize / 4.0f;
  glm::vec2 sprite(demo::kSpritePosition);
  glm::ivec3 top = At(Pixel(sprite + glm::vec2(0, quarter))),
             bottom = At(Pixel(sprite - glm::vec2(0, quarter)));
  EXPECT_TRUE(red(top)) << "sprite top " << Text(top);
  EXPECT_TRUE(white(bottom)) << "sprite bottom " << Text(bottom);
  glm::vec2 image = demo::kImageCenterPixels;
  float q = demo::kImageSizePixels / 4.0f;
  top = At(glm::ivec2(image + glm::vec2(0, q)));
  bottom = At(glm::ivec2(image - glm::vec2(0, q)));
  EXPECT_TRUE(Near(top, Expected(demo::kPictureTop), 6)) << "image top " << Text(top);
  EXPECT_TRUE(Near(bottom, Expected(demo::kPictureBottom), 6)) << "image bottom " << Text(bottom);
}

// Brightness just above the bright yellow cube's top edge, where bloom shows.
int GlowAboveYellow(const engine::render::RgbaImage& image, glm::ivec2 centre) {
  auto at = [&](glm::ivec2 p) {
    const uint8_t* c = image.At(p.x, p.y);
    return glm::ivec3(c[0], c[1], c[2]);
  };
  // Climbs from the cube's centre while red and green both stay above 150, which tells the yellow
  // face from the background. The bound leaves room for the reading four rows higher: in a picture
  // of 720 rows the climb ends at row 715 at the latest, and row 719 is the last.
  glm::ivec2 p = centre;
  while (p.y < image.height - 5 && at(p).x > 150 && at(p).y > 150) ++p.y;
  glm::ivec3 glow = at(p + glm::ivec2(0, 4));
  return glow.x + glow.y + glow.z;
}

// Channel sum close to a corner, where a vignette darkens the picture most.
int CornerSum(const engine::render::RgbaImage& image) {
  const uint8_t* c = image.At(4, 4);
  return c[0] + c[1] + c[2];
}

TEST_F(DemoScreenshot, EachPresetLooksItsOwnWay) {
  // Two scenes are shot here; the high preset is the shared image_.
  const testing_support::Screenshot mediumShot = Shoot(demo::kMediumSceneName, "medium");
  const testing_support::Screenshot plainShot = Shoot(demo::kPlainSceneName, "plain");
  ASSERT_TRUE(mediumShot) << mediumShot.problem << "; see " << mediumShot.log;
  ASSERT_TRUE(plainShot) << plainShot.problem << "; see " << plainShot.log;
  const engine::render::RgbaImage& medium = mediumShot.image;
  const engine::render::RgbaImage& plain = plainShot.image;
  glm::ivec3 clear = Expected(demo::kClearColor);
  // Baseline for the channel sums below: an allowance of 9 in a sum is 3 a channel, as in the
  // clear-colour test.
  int clearSum = clear.x + clear.y + clear.z;
  glm::ivec2 yellow = Pixel(glm::vec2(demo::kCubes[3].position));

  // Off: the clear colour reaches the corners and nothing glows.
  EXPECT_NEAR(CornerSum(plain), clearSum, 9);
  EXPECT_NEAR(GlowAboveYellow(plain, yellow), clearSum, 9);
  // Medium: a lighter bloom than high, and no vignette.
  EXPECT_NEAR(CornerSum(medium), clearSum, 9);
  int mediumGlow = GlowAboveYellow(medium, yellow), highGlow = GlowAboveYellow(image_, yellow);
  EXPECT_GT(mediumGlow, clearSum + 6);
  EXPECT_LT(mediumGlow, highGlow);
}

TEST_F(DemoScreenshot, HighPostProcessingShowsAVignetteAndBloom) {
  glm::ivec3 clear = Expected(demo::kClearColor);
  int clearSum = clear.x + clear.y + clear.z;
  glm::ivec3 corner = At({4, 4});
  // The corner must lose over a quarter of its brightness: a clear sum of 120 would need a corner
  // below 90.
  EXPECT_LT(corner.x + corner.y + corner.z, clearSum * 3 / 4) << "vignette: " << Text(corner);

  // The bright yellow cube glows: just above its top edge the background is lighter.
  glm::ivec2 p = Pixel(glm::vec2(demo::kCubes[3].position));
  while (p.y < kHeight - 1 && At(p).x > 150 && At(p).y > 150) ++p.y;
  glm::ivec3 glow = At(p + glm::ivec2(0, 4));
  // The glow must exceed the clear colour by more than 15 in the sum, clearly beyond the 9 that
  // the plain scene may differ by.
  EXPECT_GT(glow.x + glow.y + glow.z, clearSum + 15) << "bloom: " << Text(glow);
}
