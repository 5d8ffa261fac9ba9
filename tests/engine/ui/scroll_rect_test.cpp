#include "engine/ui/scroll_rect.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/scrollbar.h"
#include "tests/engine/ui/ui_fixture.h"

namespace ui_test {
namespace {

using engine::ui::Scrollbar;
using engine::ui::ScrollRect;

// A 400 x 100 view at the centre with a 1200 x 100 content whose left edge starts at the
// view's left edge: 800 units can be scrolled. A button sits on the content at x 0..100
// of the view; a scroll bar 400 wide sits below.
class ScrollTest : public UiFixture {
 protected:
  ScrollTest() {
    Build([&] {
      engine::GameObject* canvas = MakeCanvas();
      engine::GameObject* view = MakeElement("View", canvas, {0.0f, 0.0f}, {400.0f, 100.0f});
      content = MakeElement("Content", view, {-200.0f, 0.0f}, {1200.0f, 100.0f}, false);
      content->GetComponent<engine::ui::RectTransform>()->pivot = {0.0f, 0.5f};
      engine::GameObject* b = MakeElement("Button", content, {-550.0f, 0.0f}, {100.0f, 100.0f});
      b->AddComponent<engine::ui::Button>()->onClick.AddListener([this] { ++clicks; });
      engine::GameObject* barObject = MakeElement("Bar", canvas, {0.0f, -100.0f}, {400.0f, 20.0f});
      handle = MakeElement("Handle", barObject, {0.0f, 0.0f}, {10.0f, 20.0f});
      bar = barObject->AddComponent<Scrollbar>();
      bar->_HandleRect = handle->GetComponent<engine::ui::RectTransform>();
      scroll = view->AddComponent<ScrollRect>();
      scroll->_Content = content->GetComponent<engine::ui::RectTransform>();
      scroll->_HorizontalScrollbar = bar;
      scroll->onValueChanged.AddListener([this](glm::vec2 v) { changes.push_back(v); });
    });
    game.Step();
  }

  float ContentX() { return content->GetTransform().LocalPosition().x; }

  engine::GameObject* content = nullptr;
  engine::GameObject* handle = nullptr;
  ScrollRect* scroll = nullptr;
  Scrollbar* bar = nullptr;
  std::vector<glm::vec2> changes;
  int clicks = 0;
};

TEST_F(ScrollTest, NormalisedPositionsAreClampedAndReported) {
  struct Case {
    float set;
    float reported;
    float contentX;
  };
  const Case cases[] = {{0.5f, 0.5f, -600.0f},
                        {1.0f, 1.0f, -1000.0f},
                        {1.5f, 1.0f, -1000.0f},
                        {-0.25f, 0.0f, -200.0f},
                        {0.125f, 0.125f, -300.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    scroll->SetHorizontalNormalizedPosition(c.set);
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), c.reported, 1e-4f);
    EXPECT_NEAR(ContentX(), c.contentX, 1e-3f);
  }
  // The content is as tall as the view: nothing to scroll vertically.
  scroll->SetVerticalNormalizedPosition(1.0f);
  EXPECT_EQ(scroll->VerticalNormalizedPosition(), 0.0f);
}

TEST_F(ScrollTest, ValueChangedFollowsEveryFrameTheContentMoved) {
  game.Step(2);
  EXPECT_TRUE(changes.empty());
  scroll->SetHorizontalNormalizedPosition(0.25f);
  game.Step(3);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_NEAR(changes[0].x, 0.25f, 1e-4f);
  // The scroll bar shows the view's share and where it stands.
  EXPECT_NEAR(bar->Size(), 400.0f / 1200.0f, 1e-4f);
  EXPECT_NEAR(bar->Value(), 0.25f, 1e-4f);
  EXPECT_NEAR(handle->GetComponent<engine::ui::RectTransform>()->size.x, 400.0f / 3.0f, 1e-3f);
}

TEST_F(ScrollTest, DraggingMovesTheContentWithThePointerAndStopsAtTheEnds) {
  scroll->inertia = false;
  game.Script().Drag(NextFrame(), Screen(100, 0), Screen(-200, 0), 6);
  game.Step(8);
  EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 300.0f / 800.0f, 1e-3f);

  const int f = NextFrame();
  game.Script().Drag(f, Screen(150, 0), Screen(-1500, 0), 10);
  for (int i = 0; i < 12; ++i) {
    game.Step();
    EXPECT_LE(scroll->HorizontalNormalizedPosition(), 1.0f + 1e-5f);
    EXPECT_GE(ContentX(), -1000.0f - 1e-3f);
  }
  EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 1.0f, 1e-4f);
  // Back the other way past the start.
  game.Script().Drag(NextFrame(), Screen(-150, 0), Screen(1500, 0), 10);
  game.Step(12);
  EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 0.0f, 1e-4f);
}

TEST_F(ScrollTest, AFlungContentGlidesOnSlowsDownAndStaysInside) {
  game.Script().Drag(NextFrame(), Screen(150, 0), Screen(0, 0), 5);  // 30 units a frame
  game.Step(7);
  const float released = scroll->HorizontalNormalizedPosition();
  EXPECT_LT(scroll->Velocity().x, 0.0f);
  game.Step(10);
  const float gliding = scroll->HorizontalNormalizedPosition();
  EXPECT_GT(gliding, released);
  game.RunFor(5.0);
  EXPECT_EQ(scroll->Velocity().x, 0.0f);
  const float rest = scroll->HorizontalNormalizedPosition();
  EXPECT_GT(rest, gliding);
  EXPECT_LE(rest, 1.0f);
  changes.clear();
  game.Step(5);
  EXPECT_TRUE(changes.empty());
}

TEST_F(ScrollTest, AFlingIntoTheEndStopsThere) {
  game.Script().Drag(NextFrame(), Screen(150, 0), Screen(-650, 0), 4);
  game.RunFor(3.0);
  EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 1.0f, 1e-4f);
  EXPECT_EQ(scroll->Velocity().x, 0.0f);
}

TEST_F(ScrollTest, APressOnContentThatBecomesADragIsNoClick) {
  // The button covers view x -200..-100.
  game.Script().Tap(NextFrame(), Screen(-150, 0));
  game.Step(2);
  EXPECT_EQ(clicks, 1);
  game.Script().Drag(NextFrame(), Screen(-150, 0), Screen(-180, 0), 3);
  game.Step(5);
  EXPECT_EQ(clicks, 1);
  EXPECT_GT(scroll->HorizontalNormalizedPosition(), 0.0f);
}

TEST_F(ScrollTest, DraggingTheScrollBarHandleScrollsTheContent) {
  scroll->inertia = false;
  // The handle (a third of the bar) starts at the left: its centre is at x -133.3.
  const float handleCentre = -200.0f + 400.0f / 6.0f;
  game.Script().Drag(NextFrame(), Screen(handleCentre, -100),
                     Screen(handleCentre + 400.0f * 2.0f / 3.0f, -100), 5);
  game.Step(7);
  EXPECT_NEAR(bar->Value(), 1.0f, 1e-3f);
  EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 1.0f, 1e-3f);
}

TEST_F(ScrollTest, RecolouringTheHandleSticks) {
  // The game fades the handle by its colour; nothing in the scroll bar overrides it.
  auto* image = handle->GetComponent<engine::ui::Image>();
  image->color = {0.9f, 0.9f, 0.9f, 0.25f};
  scroll->SetHorizontalNormalizedPosition(0.5f);
  game.Step(3);
  EXPECT_EQ(image->DrawColor(), glm::vec4(0.9f, 0.9f, 0.9f, 0.25f));
}

}  // namespace
}  // namespace ui_test
