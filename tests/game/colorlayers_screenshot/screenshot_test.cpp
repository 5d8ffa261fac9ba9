#include "tests/support/screenshot.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/png_image.h"
#include "game/colorlayers/color_model.h"
#include "game/colorlayers/color_symbols.h"
#include "game/scenes/templates/color_templates.h"
#include "tests/game/colorlayers_screenshot/color_ring_stage.h"

namespace {

using namespace color_ring_shot;

// The stage in the frame the drag reaches the red sector, drawn under a virtual display
// and read back; made once for every test of this file.
class ColorRingScreenshot : public testing_support::ScreenshotSuite<ColorRingScreenshot> {
 public:
  static testing_support::Screenshot Take() {
    return testing_support::TakeScreenshot("ring", std::string(CHROMA_COLOR_RING_SHOT) + " {png}",
                                           kWidth, kHeight);
  }

 protected:
  static glm::ivec3 At(glm::vec2 world) {
    const glm::vec2 p = ToScreen(world);
    const uint8_t* c = image_.At(int(p.x), int(p.y));
    return {c[0], c[1], c[2]};
  }
  static glm::ivec3 Colour(int index) {
    const glm::vec4 c = game::ColorValue(index);
    return {int(c.r * 255 + 0.5f), int(c.g * 255 + 0.5f), int(c.b * 255 + 0.5f)};
  }
  static ::testing::AssertionResult Near(glm::ivec3 actual, glm::ivec3 expected,
                                         int tolerance = 6) {
    if (std::abs(actual.x - expected.x) <= tolerance &&
        std::abs(actual.y - expected.y) <= tolerance &&
        std::abs(actual.z - expected.z) <= tolerance)
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x
           << ", " << expected.y << ", " << expected.z << ")";
  }
  // Offset of `radius` ring radii at `degrees` clockwise from straight up.
  static glm::vec2 OnRing(float degrees, float radius) {
    const float r = glm::radians(degrees);
    return kPress + glm::vec2(std::sin(r), std::cos(r)) * radius * game::kColorRingScale;
  }
};

TEST_F(ColorRingScreenshot, TheOpenRingShowsItsEightSectorsClockwiseFromTheTop) {
  // Nearer the hole than the middle of the band, where each sector's symbol stands.
  for (int sector = 0; sector < 8; ++sector)
    EXPECT_TRUE(Near(At(OnRing(45.0f * float(sector), 0.58f)), Colour(sector)))
        << "sector " << sector;
}

TEST_F(ColorRingScreenshot, EachSectorCarriesItsSymbolInTheMiddleOfItsBand) {
  // The shapes that cover their own centre (not the ring, not the crescent) show their
  // ink there.
  for (int sector = 1; sector <= 6; ++sector) {
    const glm::vec4 ink = game::ColorSymbolInk(sector);
    const glm::ivec3 expected{int(ink.r * 255 + 0.5f), int(ink.g * 255 + 0.5f),
                              int(ink.b * 255 + 0.5f)};
    EXPECT_TRUE(Near(At(OnRing(45.0f * float(sector), 0.75f)), expected, 12))
        << "sector " << sector;
  }
}

TEST_F(ColorRingScreenshot, ARedRippleSpreadsFromTheRingsCentreOverTheOldBackground) {
  // Inside the ring's hole and just beyond the ring: the new colour's ripple.
  EXPECT_TRUE(Near(At(kPress), Colour(1)));
  EXPECT_TRUE(Near(At(OnRing(200.0f, 1.3f)), Colour(1)));
  // Far from it the background still has its old colour.
  EXPECT_TRUE(Near(At({7.5f, 0.0f}), Colour(kInitColor)));
}

TEST_F(ColorRingScreenshot, RedVanishesAndOtherColoursStay) {
  EXPECT_TRUE(Near(At(kRedBlock), Colour(kInitColor))) << "the red block is hidden";
  EXPECT_TRUE(Near(At(kGreenBlock), Colour(4)));
  EXPECT_TRUE(Near(At({3.0f, kFloorY}), Colour(9)));
}

}  // namespace
