/*
 * Checks the diagnostic read-outs, the records panel and the two camera movers by running real
 * scenes on a fixture with a simulated device, store and clock. Most tests open the overlay ahead
 * of a scene, advance time and compare label texts or the camera's transform with expected values.
 * The last test takes the opposite path: it loads scenes without creating the overlay and walks
 * their objects to show that none of these components is there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/label.h"
#include "game/diagnostics/button_system.h"
#include "game/diagnostics/camera_move.h"
#include "game/diagnostics/camera_slide.h"
#include "game/diagnostics/fps.h"
#include "game/diagnostics/quality_test.h"
#include "game/diagnostics/screen_info.h"
#include "game/scenes/diagnostics_overlay.h"
#include "game/scenes/strings_table.h"
#include "game/services/preference_keys.h"
#include "tests/support/game_fixture.h"

namespace {

using testing_support::GameFixture;

// Searches by root: a root's own name is compared before its descendants, and the first match
// wins. This reaches objects whichever root they hang under; an unknown name gives nullptr.
engine::GameObject* FindAny(engine::World& inputWorld, const std::string& inputName) {
  for (auto* root : inputWorld.RootObjects()) {
    if (root->Name() == inputName) return root;
    if (auto* found = root->FindDescendant(inputName)) return found;
  }
  return nullptr;
}

// Precondition: an object of that name exists and carries a Label, since both lookups are
// dereferenced directly.
std::string Text(GameFixture& inputFixture, const char* inputName) {
  return FindAny(inputFixture.World(), inputName)->GetComponent<engine::ui::Label>()->text;
}

// The game as `--diagnostics` starts it: the read-outs first, then the scene.
struct Overlay : ::testing::Test {
  // The size given here is what the screen read-out is expected to print as "1920, 1080".
  GameFixture fixture{{}, 1920, 1080};
  void Open(const std::string& inputScene,
            game::DiagnosticsCamera inputCamera = game::DiagnosticsCamera::NONE) {
    game::CreateDiagnosticsOverlay(fixture.World(), inputCamera);
    fixture.Load(inputScene);
    // One frame lets the components run before a test reads them.
    fixture.Step();
  }
};

TEST_F(Overlay, TheFrameRateIsShownTwiceASecondAndCountsOnWhileThePanelPausesTheGame) {
  Open("Stage1");
  fixture.RunFor(0.4);
  EXPECT_EQ(Text(fixture, "FPS"), "");
  // 0.4 s plus 0.2 s crosses the half-second mark, so the first text appears between the two
  // checks.
  fixture.RunFor(0.2);
  EXPECT_EQ(Text(fixture, "FPS"), "60fps");
  fixture.World().SetTimeScale(0.0f);
  auto* fps = FindAny(fixture.World(), "Read-outs")->GetComponent<game::FPS>();
  const float refreshed = fps->prevTime;
  // 0.55 s is longer than one half-second interval, so a refresh must fall inside it even though
  // the time scale is zero. The text alone could not show this, because it reads 60fps before and
  // after; prevTime does.
  fixture.RunFor(0.55);
  EXPECT_GT(fps->prevTime, refreshed);
  EXPECT_EQ(Text(fixture, "FPS"), "60fps");
}

TEST_F(Overlay, QualityAndScreenReadOutsFollowTheDevice) {
  Open("Stage1");
  EXPECT_EQ(Text(fixture, "Quality Level"), "4");
  EXPECT_EQ(Text(fixture, "Screen Size"), "1920, 1080");
  // The level changes while the scene is running, so a read-out that sampled it once at start
  // would still show 4.
  fixture.Device().SetQualityLevel(2);
  fixture.Step();
  EXPECT_EQ(Text(fixture, "Quality Level"), "2");
}

TEST_F(Overlay, TheRecordsButtonShowsFreshCountersAndHidesThemAgain) {
  Open("TitleScene");
  auto* system = FindAny(fixture.World(), "Button System")->GetComponent<game::ButtonSystem>();
  engine::GameObject& records = *FindAny(fixture.World(), "Records");
  const std::string stage1 = game::GameStrings().Text("diag.stage1_clears", 1);
  const std::string last = game::GameStrings().Text("diag.last_clears", 1);
  const std::string times = game::GameStrings().Text("diag.times", 1);

  system->Onclick();  // a fresh store: nobody has written the counters
  EXPECT_TRUE(records.ActiveSelf());
  // Counters that were never written are shown as -1, which keeps them apart from a real count of
  // 0.
  EXPECT_EQ(Text(fixture, "Records"), stage1 + "-1" + times + "\n" + last + "-1" + times);
  system->Onclick();
  EXPECT_FALSE(records.ActiveSelf());

  // Written while the panel is hidden, so the next click has to read the store again rather than
  // show the earlier text.
  fixture.Store().SetInt(game::prefs::kStage1LoadCount, 4);
  fixture.Store().SetInt(game::prefs::kStageLastLoadCount, 1);
  system->Onclick();
  EXPECT_TRUE(records.ActiveSelf());
  EXPECT_EQ(Text(fixture, "Records"), stage1 + "4" + times + "\n" + last + "1" + times);
}

TEST_F(Overlay, ItOutlivesSceneLoadsAndGivesEachMainCameraItsMover) {
  Open("Stage1", game::DiagnosticsCamera::SLIDE);
  fixture.Step();
  engine::GameObject* camera = fixture.World().FindWithTag("MainCamera");
  ASSERT_NE(camera->GetComponent<game::CameraSlide>(), nullptr);
  fixture.World().LoadScene("Stage2");
  fixture.Step(2);
  // Looked up again because the scene load brings in another main camera; the pointer from Stage1
  // must not be used after it.
  camera = fixture.World().FindWithTag("MainCamera");
  EXPECT_NE(camera->GetComponent<game::CameraSlide>(), nullptr);
  EXPECT_NE(FindAny(fixture.World(), "FPS"), nullptr);
  const float x = camera->GetTransform().Position().x;
  fixture.Step(10);
  // Ten frames move the camera 0.1 units, or 0.01 a frame, along x alone; the next two checks hold
  // y and z still.
  EXPECT_NEAR(camera->GetTransform().Position().x, x + 0.1f, 1e-4f);
  EXPECT_EQ(camera->GetTransform().Position().y, 0.0f);
  EXPECT_EQ(camera->GetTransform().Position().z, -10.0f);
}

TEST_F(Overlay, TheSwayFollowsGameTimeAndStopsWhileTheGameIsPaused) {
  Open("Stage1", game::DiagnosticsCamera::MOVE);
  fixture.Step();
  engine::GameObject* camera = fixture.World().FindWithTag("MainCamera");
  auto* move = camera->GetComponent<game::CameraMove>();
  ASSERT_NE(move, nullptr);
  fixture.RunFor(2.0);
  const float phase = move->timeElapsed;
  // Two seconds of game time advance the phase by about 0.4, or 0.2 a second. The tolerance leaves
  // room for the few frames that ran before.
  EXPECT_NEAR(phase, 0.4f, 0.02f);
  const glm::vec3 euler = camera->GetTransform().LocalEulerAngles();
  // The expected angles use the phase just read, not the nominal 0.4, so that slack does not leak
  // into them. At 0.4 they are about 1.17 degrees for x and, at twice the phase, 2.15 for y.
  EXPECT_NEAR(euler.x, std::sin(phase) * 3.0f, 1e-3f);
  EXPECT_NEAR(euler.y, std::sin(2.0f * phase) * 3.0f, 1e-3f);
  fixture.World().SetTimeScale(0.0f);
  fixture.RunFor(1.0);
  EXPECT_EQ(move->timeElapsed, phase);
}

// Normal play has no read-out and no camera mover in any scene.
TEST(Diagnostics, NoSceneOfTheGameHoldsThemWithoutTheCommandLine) {
  for (const char* scene : {"TitleScene", "Stage0", "Stage1", "Stage12", "EndingScene"}) {
    SCOPED_TRACE(scene);
    // A new fixture for each scene keeps objects that outlive a scene load from carrying over into
    // the next check.
    GameFixture fixture;
    fixture.Load(scene);
    fixture.Step(2);
    // Depth-first walk with an explicit stack: an object's children are pushed before it is
    // checked, so nested objects are covered as well as roots.
    std::vector<engine::GameObject*> stack = fixture.World().RootObjects();
    while (!stack.empty()) {
      engine::GameObject* object = stack.back();
      stack.pop_back();
      for (auto* child : object->Children()) stack.push_back(child);
      EXPECT_EQ(object->GetComponent<game::FPS>(), nullptr);
      EXPECT_EQ(object->GetComponent<game::QualityTest>(), nullptr);
      EXPECT_EQ(object->GetComponent<game::ScreenInfo>(), nullptr);
      EXPECT_EQ(object->GetComponent<game::ButtonSystem>(), nullptr);
      EXPECT_EQ(object->GetComponent<game::CameraMove>(), nullptr);
      EXPECT_EQ(object->GetComponent<game::CameraSlide>(), nullptr);
    }
  }
}

}  // namespace
