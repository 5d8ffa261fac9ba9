/*
 * Presses the buttons of a stage through scripted taps and checks which scene opens, what the
 * store receives and how the press animation runs. A test registers the same small scene under a
 * stage's name, loads it, taps a button and then steps frames until the animation and any scene
 * change are over. The scene's name decides the outcome, so one builder serves every stage number.
 * Results are read from the world's active scene and load count, the fixture's store and the
 * static fields of StageManager.
 */
#include "game/stageplay/stage_buttons.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/label.h"
#include "game/scenes/scene_parts.h"
#include "game/scenes/templates/stage_play_templates.h"
#include "game/services/preference_keys.h"
#include "game/services/stage_manager.h"
#include "tests/game/stageplay/stage_play_test_support.h"

namespace {

using engine::store::MemoryStore;
using game::ButtonState;
using game::StageManager;
using stage_play_test::FindAny;
using stage_play_test::ScreenPointOf;
using stage_play_test::Tap;
using testing_support::GameFixture;

// A scene with nothing but the stage's buttons and its number plate.
void ButtonScene(engine::World& inputWorld) {
  game::CreateServices(inputWorld);
  engine::GameObject& canvas = *game::CreateCanvas(inputWorld);
  game::CreateStageButtons(inputWorld, canvas);
  game::CreateStageNumberPanel(inputWorld, canvas);
}

// Loads the button scene under the given name and plays its first frame, so the objects are ready
// to be looked up and tapped.
void Open(GameFixture& inputFixture, const std::string& inputScene) {
  inputFixture.World().RegisterScene(inputScene, ButtonScene);
  inputFixture.Load(inputScene);
  inputFixture.Step();
}

// The button must exist in the loaded scene, because the lookup is dereferenced directly. Just the
// frame of the press is stepped here; the caller has to run further frames to see the effect.
void TapButton(GameFixture& inputFixture, const std::string& inputName) {
  Tap(inputFixture, ScreenPointOf(*FindAny(inputFixture.World(), inputName)));
}

// Counts the writes recorded since the events were last cleared, including a write of an unchanged
// value. Clear the events just before the action under test.
int StoreWritesOf(GameFixture& inputFixture, const std::string& inputKey) {
  int n = 0;
  for (const auto& e : inputFixture.Store().Events())
    if (e.kind == MemoryStore::Kind::SET_INT && e.key == inputKey) ++n;
  return n;
}

TEST(ButtonNext, OpensTheFollowingStageOrThanksAfterTheLast) {
  struct Case {
    const char* scene;
    const char* opens;
    int nowPlayingStage;
  };
  // Stage 79 is the last stage: there is no "Stage80" to ask for.
  for (const Case& c : {Case{"Stage5", "Stage6", 6}, Case{"Stage78", "Stage79", 79},
                        Case{"Stage79", "ThankYouScene", 0}}) {
    SCOPED_TRACE(c.scene);
    // The stored 3 differs from the expected 6, 79 and 0, so a value merely read from the store
    // cannot pass.
    GameFixture fixture({{game::prefs::kNowPlayingStage, 3}});
    // An empty scene to arrive in: a store there would read the stored stage back.
    fixture.World().RegisterScene(c.opens, [](engine::World&) {});
    Open(fixture, c.scene);
    // Drops whatever opening the scene recorded, leaving just the writes caused by the press.
    fixture.Store().ClearEvents();
    TapButton(fixture, "Button Next");
    fixture.RunFor(0.5);
    EXPECT_EQ(fixture.World().ActiveSceneName(), c.opens);
    EXPECT_EQ(StageManager::nowPlayingStage, c.nowPlayingStage);
    // Set in memory only: the next clear stores it.
    EXPECT_EQ(StoreWritesOf(fixture, game::prefs::kNowPlayingStage), 0);
  }
}

TEST(ButtonNext, InTheModelStageSwellsShrinksAndStays) {
  GameFixture fixture;
  Open(fixture, "StageModel");
  // A reload of the same scene would leave the active name unchanged; the load count gives it
  // away.
  const uint64_t loads = fixture.World().SceneLoadCount();
  engine::GameObject* button = FindAny(fixture.World(), "Button Next");
  TapButton(fixture, "Button Next");
  float largest = 0.0f;
  for (int i = 0; i < 60; ++i) {
    fixture.Step();
    largest = std::max(largest, button->GetTransform().LocalScale().x);
  }
  // The scale is sampled once a frame, so a stepped frame has to land on exactly 2 for this to
  // hold.
  EXPECT_FLOAT_EQ(largest, 2.0f);
  EXPECT_FLOAT_EQ(button->GetTransform().LocalScale().x, 1.0f);
  EXPECT_EQ(button->GetComponent<game::ButtonNext>()->buttonState, ButtonState::EFFECT2);
  EXPECT_EQ(fixture.World().SceneLoadCount(), loads);
  EXPECT_EQ(fixture.World().ActiveSceneName(), "StageModel");
}

TEST(StageButtons, TwoQuickPressesActOnceAndOnlyAfterTheAnimation) {
  GameFixture fixture;
  Open(fixture, "Stage12");
  const uint64_t loads = fixture.World().SceneLoadCount();
  engine::GameObject* button = FindAny(fixture.World(), "Button Retry");
  const glm::vec2 where = ScreenPointOf(*button);
  const int first = fixture.NextInputFrame();
  // The second tap comes two frames after the first, while the button is still animating from it.
  fixture.Script().Tap(first, where).Tap(first + 2, where);
  // Swell (0.05 s) and shrink (0.1 s) come first; the scene stays until they are done.
  float largest = 0.0f;
  // At 60 frames a second these 8 frames last about 0.133 s, just short of the 0.15 s that swell
  // and shrink take together.
  for (int i = 0; i < 8; ++i) {
    fixture.Step();
    largest = std::max(largest, button->GetTransform().LocalScale().x);
    ASSERT_EQ(fixture.World().SceneLoadCount(), loads) << "frame " << i;
  }
  EXPECT_FLOAT_EQ(largest, 2.0f);
  fixture.RunFor(1.0);
  // Retry opens the scene it is in, so the count is the evidence: one more load means the second
  // tap was ignored, while two more would mean that both acted.
  EXPECT_EQ(fixture.World().SceneLoadCount(), loads + 1);
  EXPECT_EQ(fixture.World().ActiveSceneName(), "Stage12");
}

TEST(StageButtons, HomeOpensTheTitle) {
  GameFixture fixture;
  Open(fixture, "Stage3");
  TapButton(fixture, "Button Home");
  fixture.RunFor(0.5);
  EXPECT_EQ(fixture.World().ActiveSceneName(), "TitleScene");
}

TEST(ButtonLanguage, SwitchesStoresAndRestartsInTheOtherLanguage) {
  GameFixture fixture({{game::prefs::kLocalizeLanguage, 0}});
  Open(fixture, "Stage5");
  // Looks the label up afresh on each call, because every press reloads the scene and replaces its
  // objects.
  auto stageText = [&] {
    return FindAny(fixture.World(), "Stage Number")->GetComponent<engine::ui::Label>()->text;
  };
  const std::string japanese = stageText();
  // Two presses go from language 0 to 1 and back to 0, which also shows that the button works in
  // the reloaded scene.
  for (int expected : {1, 0}) {
    SCOPED_TRACE(expected);
    const uint64_t loads = fixture.World().SceneLoadCount();
    fixture.Store().ClearEvents();
    TapButton(fixture, "Button Language");
    fixture.RunFor(0.5);
    EXPECT_EQ(StageManager::localizeLanguage, expected);
    EXPECT_EQ(fixture.Store().GetInt(game::prefs::kLocalizeLanguage, -1), expected);
    EXPECT_EQ(StoreWritesOf(fixture, game::prefs::kLocalizeLanguage), 1);
    EXPECT_TRUE(fixture.Store().EveryWriteFlushed());
    EXPECT_EQ(fixture.World().SceneLoadCount(), loads + 1);
    EXPECT_EQ(fixture.World().ActiveSceneName(), "Stage5");
    if (expected == 1) {
      EXPECT_EQ(stageText(), "STAGE 5");
    } else {
      EXPECT_EQ(stageText(), japanese);
    }
  }
  // Without this, a label that reads the same in both languages would pass the loop.
  EXPECT_NE(japanese, "STAGE 5");
}

TEST(StageButtons, EveryControlIsBigEnoughForAThumb) {
  GameFixture fixture;
  Open(fixture, "Stage5");
  for (const char* name :
       {"Button Next", "Button Retry", "Button Home", "Button Language", "Button Speed"}) {
    SCOPED_TRACE(name);
    // The size is taken from the element's local rectangle, not from its pixels on the screen, so
    // the limit of 48 does not depend on the screen's resolution.
    const glm::vec2 size = engine::ui::LocalRectOf(*FindAny(fixture.World(), name)).Size();
    EXPECT_GE(size.x, 48.0f);
    EXPECT_GE(size.y, 48.0f);
  }
}

}  // namespace
