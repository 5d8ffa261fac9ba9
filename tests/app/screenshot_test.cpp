#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "demo/render_demo_scene.h"
#include "engine/render/png_image.h"
#include "tests/support/window_shot.h"

namespace {

namespace demo = game::render_demo;
constexpr int kWidth = 1280, kHeight = 720;

// Runs a scene at 1280 x 720 under a virtual display and reads frame 10 back.
bool Shoot(const std::string& scene, const std::string& name, engine::render::RgbaImage& image,
           std::string& path) {
  auto dir = std::filesystem::temp_directory_path() / ("chroma-shot-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  path = (dir / (name + ".png")).string();
  const std::string game = std::string(CHROMA_RENDER_DEMO) + " --scene " + scene +
                           " --screenshot " + path + " --frames 10 --prefs " +
                           (dir / "prefs.sqlite").string();
  if (testing_support::RunUnderVirtualDisplay(CHROMA_XVFB_RUN, game,
                                              (dir / (name + ".log")).string()) != 0)
    return false;
  std::string error;
  return engine::render::ReadPng(path, image, error);
}

// The demo scene, once for every test of this file.
class DemoScreenshot : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { loaded_ = Shoot(demo::kSceneName, "demo", image_, path_); }

  void SetUp() override {
    ASSERT_TRUE(loaded_) << "no picture; see the log beside " << path_;
    ASSERT_EQ(image_.width, kWidth);
    ASSERT_EQ(image_.height, kHeight);
  }

  // Screen pixel of a world point, through the demo's camera at (0, 0, -10).
  static glm::ivec2 Pixel(glm::vec2 world) {
    float unit = kHeight / (2.0f * demo::kCameraSize);
    return {int(kWidth / 2.0f + world.x * unit), int(kHeight / 2.0f + world.y * unit)};
  }
  static glm::ivec3 At(glm::ivec2 p) {
    const uint8_t* c = image_.At(p.x, p.y);
    return {c[0], c[1], c[2]};
  }
  static glm::ivec3 Expected(glm::vec4 color) {
    return {int(color.r * 255 + 0.5f), int(color.g * 255 + 0.5f), int(color.b * 255 + 0.5f)};
  }
  static bool Near(glm::ivec3 a, glm::ivec3 b, int tolerance) {
    return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance &&
           std::abs(a.z - b.z) <= tolerance;
  }

  static inline std::string path_;
  static inline bool loaded_ = false;
  static inline engine::render::RgbaImage image_;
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
  glm::ivec3 outline = Expected(glm::vec4(0.08f, 0.08f, 0.1f, 1.0f));
  bool found = false;
  for (int dx = -2; dx <= 2; ++dx) found = found || Near(At(edge + glm::ivec2(dx, 0)), outline, 12);
  EXPECT_TRUE(found) << "around " << edge.x << "," << edge.y << ": " << Text(At(edge));
  // Inside the face and beside the cube there is no outline.
  EXPECT_TRUE(Near(At(edge - glm::ivec2(12, 0)), Expected(green.color), 4))
      << Text(At(edge - glm::ivec2(12, 0)));
  EXPECT_TRUE(Near(At(edge + glm::ivec2(12, 0)), Expected(demo::kClearColor), 3))
      << Text(At(edge + glm::ivec2(12, 0)));
}

TEST_F(DemoScreenshot, ARefreshAfterAMoveShowsOnlyTheNewOutlines) {
  engine::render::RgbaImage moved;
  std::string path;
  ASSERT_TRUE(Shoot(demo::kMovedSceneName, "moved", moved, path)) << path;
  auto at = [&](glm::vec2 world) {
    glm::ivec2 p = Pixel(world);
    const uint8_t* c = moved.At(p.x, p.y);
    return glm::ivec3(c[0], c[1], c[2]);
  };
  const auto& green = demo::kCubes[1];
  float half = demo::kCubeSize / 2.0f, step = 1.0f / (kHeight / (2.0f * demo::kCameraSize));
  glm::ivec3 outline = Expected(glm::vec4(0.08f, 0.08f, 0.1f, 1.0f));
  auto outlineNear = [&](float x) {
    for (int dx = -2; dx <= 2; ++dx)
      if (Near(at({x + float(dx) * step, green.position.y}), outline, 12)) return true;
    return false;
  };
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
  auto red = [](glm::ivec3 c) { return c.x > 2 * c.y && c.x > 2 * c.z && c.x > 80; };
  auto white = [](glm::ivec3 c) { return c.y > 120 && c.z > 120 && c.y * 10 > c.x * 7; };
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
  glm::ivec2 p = centre;
  while (p.y < image.height - 5 && at(p).x > 150 && at(p).y > 150) ++p.y;
  glm::ivec3 glow = at(p + glm::ivec2(0, 4));
  return glow.x + glow.y + glow.z;
}

int CornerSum(const engine::render::RgbaImage& image) {
  const uint8_t* c = image.At(4, 4);
  return c[0] + c[1] + c[2];
}

TEST_F(DemoScreenshot, EachPresetLooksItsOwnWay) {
  engine::render::RgbaImage medium, plain;
  std::string mediumPath, plainPath;
  ASSERT_TRUE(Shoot(demo::kMediumSceneName, "medium", medium, mediumPath)) << mediumPath;
  ASSERT_TRUE(Shoot(demo::kPlainSceneName, "plain", plain, plainPath)) << plainPath;
  glm::ivec3 clear = Expected(demo::kClearColor);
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
  EXPECT_LT(corner.x + corner.y + corner.z, clearSum * 3 / 4) << "vignette: " << Text(corner);

  // The bright yellow cube glows: just above its top edge the background is lighter.
  glm::ivec2 p = Pixel(glm::vec2(demo::kCubes[3].position));
  while (p.y < kHeight - 1 && At(p).x > 150 && At(p).y > 150) ++p.y;
  glm::ivec3 glow = At(p + glm::ivec2(0, 4));
  EXPECT_GT(glow.x + glow.y + glow.z, clearSum + 15) << "bloom: " << Text(glow);
}
