// The opening chapter points at the stage's panels and buttons one by one. What it points
// at must be where a stage really has that control, on every screen shape: the pointer's
// tip stands just off the look-alike it names, and the look-alike covers the place of the
// real control in a stage scene at the same screen size.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/ui/rect_transform.h"
#include "tests/game/tutorial/tutorial_test_support.h"
#include "tests/support/find_in_scene.h"
#include "tests/support/screen_shapes.h"

namespace {

using testing_support::FindInScene;

using engine::ui::Rect;
using game::TutorialManager;
using namespace tutorial_test;

using Screen = testing_support::ScreenShape;

// Where the director's pointer goes for each step, and what it names there.
struct Pointed {
  int state;              // the state after the tap that raised the pointer
  const char* lookAlike;  // in the tutorial (the menu button is the real one there too)
  const char* control;    // in a stage
  bool pointsUp;          // below the control, pointing up
  bool acrossOnly;        // the panels differ in height: only their width is compared
};

constexpr Pointed kPointed[] = {
    {1009, "Fake Star People/Image Base", "Star People/Image Base", false, true},
    {1010, "Fake Poor Next", "Poor Next Button", false, false},
    {1011, "Fake Speed", "Button Speed", false, false},
    {1012, "Fake Retry", "Button Retry", false, false},
    {1013, "Button Menu", "Button Menu", true, false},
};

// The screen rectangles of the stage's controls, the skip-ahead group once it has slid in.
std::map<std::string, Rect> StageControls(const Screen& inputScreen) {
  GameFixture fixture({}, inputScreen.width, inputScreen.height);
  fixture.Load("Stage1");
  fixture.Step();
  FindInScene(fixture.World(), "Poor Next Button")->SetActive(true);
  fixture.Step(120);
  std::map<std::string, Rect> out;
  for (const Pointed& p : kPointed) {
    engine::GameObject* control = FindInScene(fixture.World(), p.control);
    EXPECT_TRUE(control) << p.control;
    if (control) out[p.control] = engine::ui::ScreenRectOf(*control);
  }
  return out;
}

class TutorialPointers : public testing::TestWithParam<Screen> {};

TEST_P(TutorialPointers, EachPointsAtTheControlItNamesWhereTheStageHasIt) {
  const Screen screen = GetParam();
  const std::map<std::string, Rect> stage = StageControls(screen);

  GameFixture fixture({}, screen.width, screen.height);
  OpenTutorial(fixture);
  TutorialManager& director = *Director(fixture);
  ASSERT_TRUE(TapUntil(fixture, 1008));
  // Screen pixels per canvas unit.
  const float scale = float(screen.height) / game::StageManager::canvasHeight;
  for (const Pointed& p : kPointed) {
    SCOPED_TRACE(p.lookAlike);
    TapScreen(fixture);
    fixture.Step(90);  // the skip-ahead look-alike slides in meanwhile
    ASSERT_EQ(director.tutorialState, p.state);

    engine::GameObject* pointer = director._PointerImages[p.pointsUp ? 1 : 0].Get();
    ASSERT_TRUE(pointer && pointer->ActiveInHierarchy());
    const Rect head = engine::ui::ScreenRectOf(*pointer->FindDescendant("Head"));
    const glm::vec2 tip{head.Center().x, p.pointsUp ? head.max.y : head.min.y};
    engine::GameObject* lookAlike = FindInScene(fixture.World(), p.lookAlike);
    ASSERT_TRUE(lookAlike && lookAlike->ActiveInHierarchy());
    const Rect target = engine::ui::ScreenRectOf(*lookAlike);

    EXPECT_GE(tip.x, target.min.x);
    EXPECT_LE(tip.x, target.max.x);
    const float gap = p.pointsUp ? target.min.y - tip.y : tip.y - target.max.y;
    EXPECT_GE(gap, -1.0f) << "the pointer covers what it points at";
    EXPECT_LE(gap, 40.0f * scale) << "the pointer stands off in empty space";

    const Rect real = stage.at(p.control);
    EXPECT_NEAR(target.min.x, real.min.x, 1.0f);
    EXPECT_NEAR(target.max.x, real.max.x, 1.0f);
    if (!p.acrossOnly) {
      EXPECT_NEAR(target.min.y, real.min.y, 1.0f);
      EXPECT_NEAR(target.max.y, real.max.y, 1.0f);
    }
  }
}

// A pointer that is up when the window changes shape goes along with its control.
TEST(TutorialPointers, FollowsItsControlWhenTheWindowChangesShape) {
  GameFixture fixture;
  OpenTutorial(fixture);
  TutorialManager& director = *Director(fixture);
  ASSERT_TRUE(TapUntil(fixture, 1011));
  TapScreen(fixture);
  fixture.Step();
  ASSERT_EQ(director.tutorialState, 1012);  // the pointer over the retry look-alike
  engine::GameObject& pointer = *director._PointerImages[0];
  engine::GameObject& retry = *FindInScene(fixture.World(), "Fake Retry");
  // From the control's centre to the pointer's, in canvas units.
  auto offset = [&] {
    const float scale = float(fixture.Device().ScreenHeight()) / game::StageManager::canvasHeight;
    return (engine::ui::ScreenRectOf(pointer).Center() - engine::ui::ScreenRectOf(retry).Center()) /
           scale;
  };
  const glm::vec2 before = offset();
  for (const Screen& resized : {Screen{"4:3", 1024, 768}, Screen{"21:9", 2560, 1080}}) {
    SCOPED_TRACE(resized.name);
    fixture.Device().SetScreenSize(resized.width, resized.height);
    fixture.Step(2);
    EXPECT_NEAR(offset().x, before.x, 0.5f);
    EXPECT_NEAR(offset().y, before.y, 0.5f);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, TutorialPointers, testing_support::EveryScreenShape(),
                         testing_support::ScreenShapeName);

}  // namespace
