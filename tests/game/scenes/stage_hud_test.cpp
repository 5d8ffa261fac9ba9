// A stage's panels and buttons on every screen shape: each stands whole on the screen,
// none covers another, and each keeps to its edges or corner, at the same distance from
// them as on a 16:9 screen.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "game/services/stage_manager.h"
#include "tests/support/find_in_scene.h"
#include "tests/support/game_fixture.h"
#include "tests/support/screen_shapes.h"

namespace {

using testing_support::FindInScene;

using engine::ui::Rect;
using testing_support::GameFixture;

using Screen = testing_support::ScreenShape;

// What a player sees of the stage's controls while it is played; the skip-ahead group
// at rest, after its slide.
const std::vector<std::string> kControls = {
    "Panel Stage Number",  "Enter People Count", "Star People/Image Base",
    "Poor Next Button",    "Button Speed",       "Button Retry",
    "Button Menu",         "Button Home",        "Button Language",
    "Button Go To Select", "Button Next"};

// How far a rectangle stands from the screen's edges, in canvas units: left, right,
// bottom, top.
struct EdgeDistances {
  float left, right, bottom, top;
};

struct Hud {
  glm::vec2 canvas;                   // canvas units
  std::map<std::string, Rect> rects;  // canvas units, origin at the bottom left
  EdgeDistances Of(const std::string& inputName) const {
    const Rect& r = rects.at(inputName);
    return {r.min.x, canvas.x - r.max.x, r.min.y, canvas.y - r.max.y};
  }
};

Hud HudOf(const Screen& inputScreen) {
  GameFixture fixture({}, inputScreen.width, inputScreen.height);
  fixture.Load("Stage1");
  fixture.Step();
  FindInScene(fixture.World(), "Poor Next Button")->SetActive(true);
  fixture.Step(120);
  Hud hud;
  const float scale = float(inputScreen.height) / game::StageManager::canvasHeight;
  hud.canvas = glm::vec2(float(inputScreen.width), float(inputScreen.height)) / scale;
  for (const std::string& name : kControls) {
    engine::GameObject* control = FindInScene(fixture.World(), name);
    EXPECT_TRUE(control) << name;
    if (!control) continue;
    const Rect pixels = engine::ui::ScreenRectOf(*control);
    hud.rects[name] = Rect{pixels.min / scale, pixels.max / scale};
  }
  return hud;
}

bool Overlap(const Rect& inputA, const Rect& inputB) {
  return inputA.min.x < inputB.max.x && inputB.min.x < inputA.max.x &&
         inputA.min.y < inputB.max.y && inputB.min.y < inputA.max.y;
}

class StageHud : public testing::TestWithParam<Screen> {};

TEST_P(StageHud, EveryControlStandsWholeOnTheScreenAndNoneCoversAnother) {
  const Hud hud = HudOf(GetParam());
  for (const auto& [name, rect] : hud.rects) {
    SCOPED_TRACE(name);
    EXPECT_GE(rect.min.x, 0.0f);
    EXPECT_GE(rect.min.y, 0.0f);
    EXPECT_LE(rect.max.x, hud.canvas.x);
    EXPECT_LE(rect.max.y, hud.canvas.y);
    for (const auto& [other, otherRect] : hud.rects) {
      if (other >= name) continue;
      EXPECT_FALSE(Overlap(rect, otherRect)) << "covers " << other;
    }
  }
}

// Each control keeps the distances to its two nearest edges (on a 16:9 screen) that it
// has there; one that stands in the middle of an edge keeps to the middle.
TEST_P(StageHud, EveryControlKeepsToItsEdgesAsOnA16x9Screen) {
  const Hud wide = HudOf(Screen{"Wide16x9", 1920, 1080});
  const Hud hud = HudOf(GetParam());
  for (const std::string& name : kControls) {
    SCOPED_TRACE(name);
    const EdgeDistances at16x9 = wide.Of(name);
    const EdgeDistances here = hud.Of(name);
    if (std::abs(at16x9.left - at16x9.right) < 1.0f)
      EXPECT_NEAR(here.left, here.right, 1.0f) << "in the middle";
    else if (at16x9.left < at16x9.right)
      EXPECT_NEAR(here.left, at16x9.left, 1.0f);
    else
      EXPECT_NEAR(here.right, at16x9.right, 1.0f);
    if (at16x9.bottom < at16x9.top)
      EXPECT_NEAR(here.bottom, at16x9.bottom, 1.0f);
    else
      EXPECT_NEAR(here.top, at16x9.top, 1.0f);
  }
}

// The messages a stage may show at once: the dead end, a result text or the prompt for
// the next stage, and the save notice over them all when saving fails. None covers
// another, nor a control.
TEST_P(StageHud, TheSaveNoticeCoversNoMessageAndNoControl) {
  const Screen screen = GetParam();
  const Hud hud = HudOf(screen);
  GameFixture fixture({}, screen.width, screen.height);
  fixture.Store().SetWritesFail(true);  // the first start cannot be saved
  fixture.Load("Stage1");
  fixture.Step();
  engine::GameObject* notice = FindInScene(fixture.World(), "Save Notice Plate");
  ASSERT_TRUE(notice && notice->ActiveInHierarchy());
  const float scale = float(screen.height) / game::StageManager::canvasHeight;
  auto rectOf = [&](const engine::GameObject& inputObject) {
    const Rect pixels = engine::ui::ScreenRectOf(inputObject);
    return Rect{pixels.min / scale, pixels.max / scale};
  };
  const Rect plate = rectOf(*notice);
  EXPECT_GE(plate.min.y, 0.0f);
  EXPECT_LE(plate.max.y, hud.canvas.y);
  for (const char* message : {"Dead End Message", "Clear Text", "Next Text"}) {
    engine::GameObject* object = FindInScene(fixture.World(), message);
    ASSERT_TRUE(object) << message;
    object->SetActive(true);
    EXPECT_FALSE(Overlap(plate, rectOf(*object))) << message;
  }
  for (const auto& [name, rect] : hud.rects) EXPECT_FALSE(Overlap(plate, rect)) << name;
}

INSTANTIATE_TEST_SUITE_P(Screens, StageHud, testing_support::EveryScreenShape(),
                         testing_support::ScreenShapeName);

}  // namespace
