#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/test_names.h"

namespace ui_test {
namespace {

using engine::ui::CanvasScaler;
using Mode = CanvasScaler::ScreenMatchMode;

struct CanvasCase {
  int width;
  int height;
  Mode mode;
  float weight;
  float expectedHeight;
  float expectedWidth;
};

class CanvasSize : public UiFixture, public ::testing::WithParamInterface<CanvasCase> {};

// The game matches the height on screens of 16:9 or wider and the width on narrower ones;
// EXPAND reaches the same without switching.
INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasSize,
    ::testing::Values(CanvasCase{1920, 1080, Mode::MATCH_WIDTH_OR_HEIGHT, 1.0f, 720.0f, 1280.0f},
                      CanvasCase{1024, 768, Mode::MATCH_WIDTH_OR_HEIGHT, 0.0f, 960.0f, 1280.0f},
                      CanvasCase{1280, 800, Mode::MATCH_WIDTH_OR_HEIGHT, 0.0f, 800.0f, 1280.0f},
                      CanvasCase{2400, 1080, Mode::MATCH_WIDTH_OR_HEIGHT, 1.0f, 720.0f, 1600.0f},
                      CanvasCase{1920, 1080, Mode::EXPAND, 0.0f, 720.0f, 1280.0f},
                      CanvasCase{1024, 768, Mode::EXPAND, 0.0f, 960.0f, 1280.0f},
                      CanvasCase{1280, 800, Mode::EXPAND, 0.0f, 800.0f, 1280.0f},
                      // Matching the height on a narrow screen cuts the width instead.
                      CanvasCase{1024, 768, Mode::MATCH_WIDTH_OR_HEIGHT, 1.0f, 720.0f, 960.0f}),
    [](const ::testing::TestParamInfo<CanvasCase>& inputInfo) {
      const CanvasCase& c = inputInfo.param;
      return std::to_string(c.width) + "x" + std::to_string(c.height) +
             (c.mode == Mode::EXPAND ? std::string("_Expand")
                                     : "_MatchWeight" + testing_support::NamePart(c.weight));
    });

TEST_P(CanvasSize, FollowsTheScreenAndTheScaler) {
  const CanvasCase c = GetParam();
  game.Device().SetScreenSize(c.width, c.height);
  engine::GameObject* canvasObject = nullptr;
  Build([&] { canvasObject = MakeCanvas(); });
  auto* scaler = canvasObject->GetComponent<CanvasScaler>();
  scaler->screenMatchMode = c.mode;
  scaler->matchWidthOrHeight = c.weight;
  auto* canvas = canvasObject->GetComponent<engine::ui::Canvas>();
  EXPECT_NEAR(canvas->Size().y, c.expectedHeight, 0.01f);
  EXPECT_NEAR(canvas->Size().x, c.expectedWidth, 0.01f);
  // The canvas object's own rectangle follows, for children that read it.
  game.Step();
  EXPECT_NEAR(canvasObject->GetComponent<engine::ui::RectTransform>()->size.y, c.expectedHeight,
              0.01f);
}

TEST(CanvasScaler, HalfWeightBlendsWidthAndHeightGeometrically) {
  // Twice as wide as the reference and as tall: halfway between 2 and 1 in log space.
  CanvasScaler scaler;
  scaler.matchWidthOrHeight = 0.5f;
  EXPECT_NEAR(scaler.ScaleFactorFor({2560.0f, 720.0f}), std::sqrt(2.0f), 1e-5f);
}

TEST_F(UiFixture, ElementRectanglesFollowPositionPivotScaleAndParents) {
  game.Device().SetScreenSize(1920, 1080);  // 1.5 pixels per canvas unit
  engine::GameObject *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
  Build([&] {
    engine::GameObject* canvas = MakeCanvas();
    canvas->GetComponent<CanvasScaler>()->matchWidthOrHeight = 1.0f;
    a = MakeElement("A", canvas, {100.0f, 50.0f}, {200.0f, 100.0f});
    // Pivot at the bottom-left: the local position is where that corner stands.
    b = MakeElement("B", canvas, {0.0f, 0.0f}, {200.0f, 100.0f});
    b->GetComponent<engine::ui::RectTransform>()->pivot = {0.0f, 0.0f};
    // Children are placed from the parent's centre, not from its pivot.
    c = MakeElement("C", b, {0.0f, 0.0f}, {20.0f, 20.0f});
    // A parent's rotation and scale carry over.
    engine::GameObject* turned = MakeElement("Turned", canvas, {0.0f, 0.0f}, {10.0f, 10.0f});
    turned->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    turned->GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    d = MakeElement("D", turned, {50.0f, 0.0f}, {40.0f, 20.0f});
  });
  const auto near = [](glm::vec2 got, glm::vec2 want) {
    EXPECT_NEAR(got.x, want.x, 0.01f);
    EXPECT_NEAR(got.y, want.y, 0.01f);
  };
  const engine::ui::Rect ra = engine::ui::ScreenRectOf(*a);
  near(ra.Center(), {960.0f + 150.0f, 540.0f + 75.0f});
  near(ra.Size(), {300.0f, 150.0f});
  const engine::ui::Rect rb = engine::ui::ScreenRectOf(*b);
  near(rb.min, {960.0f, 540.0f});
  near(rb.max, {960.0f + 300.0f, 540.0f + 150.0f});
  near(engine::ui::ScreenRectOf(*c).Center(), {960.0f + 150.0f, 540.0f + 75.0f});
  const engine::ui::Rect rd = engine::ui::ScreenRectOf(*d);
  near(rd.Center(), {960.0f, 540.0f + 150.0f});  // (50, 0) turned up, doubled, at 1.5 px
  near(rd.Size(), {60.0f, 120.0f});              // 40 x 20 turned a quarter, doubled
}

}  // namespace
}  // namespace ui_test
