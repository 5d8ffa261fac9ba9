/*
 * Puts the layout widgets on a canvas for screens of different shapes and compares the resulting
 * sizes and positions with the canvas the scaler produces. The Screen helper sets the device size,
 * works out the class-wide layout figures from it, and then builds a canvas with a 1280 by 720
 * reference. Widgets are given one step to do their work before they are read. The anchor and the
 * portrait notice are also tested against a screen that changes shape while the game runs.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/services/stage_manager.h"
#include "game/widgets/canvas_resize.h"
#include "game/widgets/image_expand.h"
#include "game/widgets/image_resize.h"
#include "game/widgets/portrait_notice.h"
#include "game/widgets/screen_edge_anchor.h"
#include "game/widgets/scroll_content_resize.h"
#include "game/widgets/scroll_view_resize.h"
#include "tests/support/headless_game.h"

namespace {

using game::StageManager;
namespace ui = engine::ui;
using Match = ui::CanvasScaler::ScreenMatchMode;

// A headless game on a screen of the given size, with the store's layout figures worked
// out for it as the first scene's set-up does, and the game's canvas.
class Screen {
 public:
  // The order matters: CalcLayoutFigures takes no arguments and works from the class-wide
  // resolution, so that must be set first, and the figures must be ready before a widget starts.
  Screen(int width, int height) {
    game_.Device().SetScreenSize(width, height);
    StageManager::screenResolutionMaster = {width, height};
    StageManager::CalcLayoutFigures();
    canvas_ = World().CreateObject("Canvas");
    canvas_->AddComponent<ui::Canvas>();
    scaler_ = canvas_->AddComponent<ui::CanvasScaler>();
    scaler_->referenceResolution = {1280.0f, 720.0f};
    scaler_->screenMatchMode = Match::EXPAND;
  }
  // The layout figures are static, so they are reset here to keep one screen's values out of the
  // next test.
  ~Screen() { StageManager::ResetClassWideState(); }

  engine::World& World() { return game_.World(); }
  testing_support::HeadlessGame& Game() { return game_; }
  engine::GameObject& Canvas() { return *canvas_; }
  ui::CanvasScaler& Scaler() { return *scaler_; }

  // An element of the given size with component T, started.
  template <class T>
  ui::RectTransform* Fit(glm::vec2 size) {
    // Each call adds another element to the same canvas and leaves it there. The step lets T
    // start, so the returned rect already has its final size; it belongs to the world and is valid
    // only while this Screen lives.
    engine::GameObject* object = World().CreateObject("Element", canvas_);
    auto* rect = object->AddComponent<ui::RectTransform>();
    rect->SetSize(size);
    object->AddComponent<T>();
    game_.Step();
    return rect;
  }

 private:
  testing_support::HeadlessGame game_;
  engine::GameObject* canvas_ = nullptr;
  ui::CanvasScaler* scaler_ = nullptr;
};

// One screen and what is expected on it. At 1024x768 the width sets the scale, 1024 / 1280 = 0.8,
// and the canvas is 768 / 0.8 = 960 high. At 2560x1080 the height sets it, 1080 / 720 = 1.5, and
// the canvas is 2560 / 1.5 = 1706.67 wide. The width is matched on screens narrower than 16:9.
struct FitCase {
  std::string name;
  int width, height;
  glm::vec2 fullCanvas;  // ImageResize and ScrollViewResize
  bool widthMatched;     // CanvasResize
};

class ScreenFit : public testing::TestWithParam<FitCase> {};

TEST_P(ScreenFit, FullScreenElementsCoverTheCanvasAndTheScalerFollowsNarrowScreens) {
  const FitCase& c = GetParam();
  Screen screen(c.width, c.height);
  const glm::vec2 image = screen.Fit<game::ImageResize>({10.0f, 10.0f})->size;
  EXPECT_NEAR(image.x, c.fullCanvas.x, 0.01f);
  EXPECT_NEAR(image.y, c.fullCanvas.y, 0.01f);
  EXPECT_EQ(screen.Fit<game::ScrollViewResize>({10.0f, 10.0f})->size, image);
  // What the canvas really is on that screen: the full-screen elements cover it exactly.
  const glm::vec2 canvas = screen.Canvas().GetComponent<ui::Canvas>()->Size();
  EXPECT_NEAR(canvas.x, image.x, 0.5f);
  EXPECT_NEAR(canvas.y, image.y, 0.5f);

  // Only the height is fitted here: 500 becomes the canvas height while the 3400 stays.
  const glm::vec2 content = screen.Fit<game::ScrollContentResize>({3400.0f, 500.0f})->size;
  EXPECT_EQ(content, glm::vec2(3400.0f, c.fullCanvas.y)) << "keeps the width it was given";

  // CanvasResize is added last, so the sizes above are measured with the scaler still in EXPAND
  // mode, as the constructor left it.
  screen.Canvas().AddComponent<game::CanvasResize>();
  screen.Game().Step();
  EXPECT_EQ(screen.Scaler().screenMatchMode,
            c.widthMatched ? Match::MATCH_WIDTH_OR_HEIGHT : Match::EXPAND);
  if (c.widthMatched) {
    // At 0 the width alone sets the scale, which keeps the canvas 1280 units across.
    EXPECT_EQ(screen.Scaler().matchWidthOrHeight, 0.0f);
  }
  // Either way the canvas keeps 1280 units across and at least 720 up.
  EXPECT_GE(screen.Canvas().GetComponent<ui::Canvas>()->Size().x, 1279.5f);
  EXPECT_GE(screen.Canvas().GetComponent<ui::Canvas>()->Size().y, 719.5f);
}

// The last argument names each case after its first field. The names must be unique and free of
// dots, hence 19_5x9.
INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenFit,
    testing::Values(FitCase{"Wide16x9", 1920, 1080, {1280.0f, 720.0f}, false},
                    FitCase{"Classic4x3", 1024, 768, {1280.0f, 960.0f}, true},
                    FitCase{"Cinema21x9", 2560, 1080, {1706.67f, 720.0f}, false},
                    FitCase{"Phone19_5x9", 2340, 1080, {1560.0f, 720.0f}, false},
                    FitCase{"Laptop16x10", 1280, 800, {1280.0f, 800.0f}, true}),
    [](const testing::TestParamInfo<FitCase>& info) { return info.param.name; });

// The height goes from 300 to 720, a factor of 2.4, and the width follows from 400 to 960. A
// height of 0 gives no ratio to scale by, so that element must keep its size.
TEST(ImageExpand, ScalesToTheCanvasHeightKeepingTheAspect) {
  Screen screen(1920, 1080);
  const glm::vec2 expanded = screen.Fit<game::ImageExpand>({400.0f, 300.0f})->size;
  EXPECT_NEAR(expanded.x, 960.0f, 0.001f);
  EXPECT_EQ(expanded.y, 720.0f);
  EXPECT_EQ(screen.Fit<game::ImageExpand>({400.0f, 0.0f})->size, glm::vec2(400.0f, 0.0f))
      << "nothing to keep the aspect of";
}

TEST(ScreenEdgeAnchor, KeepsACornerPlaceOnEveryScreenShapeAndAfterAResize) {
  Screen screen(1920, 1080);
  engine::GameObject* object = screen.World().CreateObject("Button", &screen.Canvas());
  auto* rect = object->AddComponent<ui::RectTransform>();
  auto* anchor = object->AddComponent<game::ScreenEdgeAnchor>();
  anchor->anchor = {1.0f, 1.0f};
  anchor->offset = {-60.0f, -60.0f};
  screen.Game().Step();
  // The canvas is 1280 by 720 with its origin in the middle, so the top right corner is at (640,
  // 360) and the offset of -60 gives (580, 300).
  EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(580.0f, 300.0f));
  screen.Game().Device().SetScreenSize(1024, 768);  // the window is made squarer
  screen.Game().Step();
  // The canvas is now 1280 by 960: half of 960 is 480, less 60 is 420, while the horizontal place
  // does not change.
  EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(580.0f, 420.0f));
  screen.Game().Device().SetScreenSize(2560, 1080);
  screen.Game().Step();
  EXPECT_NEAR(rect->AnchoredPosition().x, 853.33f - 60.0f, 0.01f);
  EXPECT_NEAR(rect->AnchoredPosition().y, 300.0f, 0.01f);
}

TEST(PortraitNotice, AnUprightScreenIsCoveredAndAskedToTurnUntilItIsTurnedBack) {
  Screen screen(1920, 1080);
  engine::World& world = screen.World();
  world.BeginBuild();
  engine::GameObject* guard = world.CreateObject("Portrait Notice", &screen.Canvas());
  guard->AddComponent<ui::RectTransform>();
  // The component sits on the parent of the content it hides, so it stays active itself and can
  // bring the content back.
  auto* notice = guard->AddComponent<game::PortraitNotice>();
  engine::GameObject* content = world.CreateObject("Content", guard);
  content->AddComponent<ui::RectTransform>();
  engine::GameObject* backdrop = world.CreateObject("Backdrop", content);
  auto* backdropRect = backdrop->AddComponent<ui::RectTransform>();
  backdrop->AddComponent<ui::Image>();
  notice->_Content = content;
  notice->_Backdrop = backdropRect;
  world.EndBuild();
  screen.Game().Step();
  EXPECT_FALSE(content->ActiveSelf()) << "nothing in the way sideways";
  // The middle of the screen is tested because the hidden backdrop must not catch presses meant
  // for the game.
  EXPECT_FALSE(world.Get<ui::UiSystem>().IsOverControl({960.0f, 540.0f}));

  screen.Game().Device().SetScreenSize(1080, 1920);
  screen.Game().Step();
  EXPECT_TRUE(content->ActiveSelf());
  // In EXPAND mode the smaller scale wins, 1080 / 1280 = 0.84375, so the upright canvas is 1280 by
  // about 2275.6 units, far higher than the reference.
  const glm::vec2 canvas = screen.Canvas().GetComponent<ui::Canvas>()->Size();
  EXPECT_EQ(backdropRect->size, canvas) << "covers the upright canvas";
  EXPECT_TRUE(world.Get<ui::UiSystem>().IsOverControl({540.0f, 100.0f}))
      << "a press anywhere lands on the cover";

  // Turning back must hide the cover again within one step, without a restart of the component.
  screen.Game().Device().SetScreenSize(1920, 1080);
  screen.Game().Step();
  EXPECT_FALSE(content->ActiveSelf());
}

}  // namespace
