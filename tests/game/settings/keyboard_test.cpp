// The keys of a stage, a stage cleared with keys alone, and the pause while the game is in
// the background.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/keys.h"
#include "engine/input/scripted_input.h"
#include "game/colorlayers/color_circle_controller_no_inst.h"
#include "game/services/stage_manager.h"
#include "game/stagedata/replay.h"
#include "game/stageplay/button_poor_next.h"
#include "game/stageplay/button_speed_toggle.h"
#include "game/stageplay/main_manager.h"
#include "game/stageplay/ui_star_people.h"
#include "tests/game/settings/settings_test_support.h"
#include "tests/game/stagedata/stage_test_support.h"

namespace {

using engine::input::DigitKey;
using engine::input::Key;
using settings_test::Group;
using settings_test::Named;
using settings_test::Slide;
using settings_test::TapOn;
using testing_support::GameFixture;

struct StageKeys : ::testing::Test {
  GameFixture fixture;
  // Leaves the count of scene loads at 1, which the tests below compare with to tell whether a key
  // loaded a scene.
  void SetUp() override {
    fixture.Load("Stage3");
    fixture.RunFor(1.5);
  }
  // The tap is set for the coming input frame and then the frames are run, so with the default of
  // one the key has been handled on return. With zero it would still be waiting.
  void Press(Key inputKey, int inputFramesAfter = 1) {
    fixture.Script().KeyTap(fixture.NextInputFrame(), inputKey);
    fixture.Step(inputFramesAfter);
  }
  std::string Scene() { return fixture.World().ActiveSceneName(); }
};

// Two different keys work one toggle: Space turns it on, and F turns the same one off again
// instead of setting the speed a second time.
TEST_F(StageKeys, SpaceAndFToggleTripleSpeedAsTheButtonDoes) {
  Press(Key::SPACE);
  EXPECT_EQ(fixture.World().TimeScale(), 3.0f);
  // The button's own flag has to follow the key, or its next press would start from the wrong
  // state.
  EXPECT_TRUE(Named(fixture, "Button Speed").GetComponent<game::ButtonSpeedToggle>()->isToggled);
  Press(Key::F);
  EXPECT_EQ(fixture.World().TimeScale(), 1.0f);
}

TEST_F(StageKeys, RRetriesAndNGoesOnAfterTheButtonsPressAnimation) {
  Press(Key::R);
  fixture.RunFor(0.5);
  EXPECT_EQ(Scene(), "Stage3");
  // The name is Stage3 before and after a retry, so only the second load proves that the scene was
  // started again.
  EXPECT_EQ(fixture.World().SceneLoadCount(), 2u);
  fixture.RunFor(1.5);
  Press(Key::N);
  fixture.RunFor(0.5);
  EXPECT_EQ(Scene(), "Stage4");
  EXPECT_EQ(game::StageManager::nowPlayingStage, 4);
}

TEST_F(StageKeys, EscapeOpensThePanelWhichTakesEveryOtherKeyAndClosesItAgain) {
  Press(Key::ESCAPE);
  EXPECT_TRUE(Group(fixture).ActiveSelf());
  EXPECT_EQ(fixture.World().TimeScale(), 0.0f);
  // Before the slide has ended the close button is not usable, nor is Escape.
  Press(Key::ESCAPE);
  // This second Escape came during the slide and must be dropped, not kept for later: the panel is
  // still open when the slide has ended.
  EXPECT_TRUE(Group(fixture).ActiveSelf());
  while (Slide(fixture).isMoving) fixture.Step();
  Press(Key::SPACE);
  Press(Key::R);
  fixture.RunFor(0.5);
  // One load, the one from SetUp: R did nothing behind the panel.
  EXPECT_EQ(fixture.World().SceneLoadCount(), 1u);
  // The credits close first, then the panel.
  TapOn(fixture, Named(fixture, "Button Credit"));
  Press(Key::ESCAPE);
  EXPECT_FALSE(Named(fixture, "Credit Panel").ActiveSelf());
  EXPECT_TRUE(Group(fixture).ActiveSelf());
  Press(Key::ESCAPE);
  fixture.RunFor(0.5);
  EXPECT_FALSE(Group(fixture).ActiveSelf());
  // A scale of 1 also shows that the Space pressed behind the panel left no triple speed behind.
  EXPECT_EQ(fixture.World().TimeScale(), 1.0f);
}

TEST_F(StageKeys, EscapeClosesAnOpenRingFirst) {
  auto* controller =
      Named(fixture, "Color Circle Controller").GetComponent<game::ColorCircleControllerNoInst>();
  fixture.Script().Tap(fixture.NextInputFrame(), {640.0f, 300.0f});
  fixture.Step(2);
  ASSERT_TRUE(controller->IsRingOpen());
  Press(Key::ESCAPE);
  EXPECT_FALSE(controller->IsRingOpen());
  // One Escape does one thing: it was spent on the ring, so the panel must not have opened with
  // it.
  EXPECT_FALSE(Group(fixture).ActiveSelf());
}

TEST_F(StageKeys, NLeavesWithTheStarsWhenTheSkipAheadIsUp) {
  // As when one star is held and nobody is coming any more.
  Named(fixture, "Star People").GetComponent<game::UIStarPeople>()->starCount = 1;
  // With this group up, N stands for its button and no longer for the plain next-stage button.
  Named(fixture, "Poor Next Button").SetActive(true);
  fixture.RunFor(1.0);  // the group slides in and its button becomes usable
  Press(Key::N);
  // Announced with its one star at once: the state machine is past the announcement.
  EXPECT_EQ(game::MainManager::gameState, game::GameState::SAVE_STATE);
  EXPECT_EQ(Named(fixture, "Main Manager").GetComponent<game::MainManager>()->thisStageGetStar, 1);
  fixture.RunFor(1.0);
  // The plain button would have reached Stage4 by now: the retry test above sees it there half a
  // second after N.
  EXPECT_EQ(Scene(), "Stage3");  // not the plain next-stage button
}

TEST(SceneKeys, EscapeOpensTheTitlesPanelAndLeavesTheClosingScenesForTheTitle) {
  {
    // The braces end this game before the loop starts the next ones, so two never live at once.
    GameFixture fixture;
    fixture.Load("TitleScene");
    fixture.Step(2);
    fixture.Script().KeyTap(fixture.NextInputFrame(), Key::ESCAPE);
    fixture.Step();
    EXPECT_TRUE(Group(fixture).ActiveSelf());
  }
  for (const char* scene : {"EndingScene", "ThankYouScene", "HowToPlayScene"}) {
    SCOPED_TRACE(scene);
    GameFixture fixture;
    fixture.Load(scene);
    fixture.Step(2);
    fixture.Script().KeyTap(fixture.NextInputFrame(), Key::ESCAPE);
    // The panel above opens in the key's own frame; a change of scene is given a second frame
    // before the active scene is read.
    fixture.Step(2);
    EXPECT_EQ(fixture.World().ActiveSceneName(), "TitleScene");
  }
}

// Stage 1's replay, played with the number keys instead of the ring: three stars.
class KeyReplay : public engine::Component {
 public:
  game::Replay replay;
  // Index of the first action not yet sent; it equals the number of keys sent so far.
  size_t next = 0;
  // Game time so far in sixtieths of a second, the unit of the actions' frames. It grows with
  // deltaTime, so it stays in step with the game at another time scale.
  double gameFrames = 0.0;
  void Update() override {
    // The cast is to a reference, so an input source that is not scripted throws std::bad_cast
    // instead of giving null.
    auto& script = dynamic_cast<engine::input::ScriptedInput&>(
        *GetWorld().Get<engine::input::Input>().Source());
    // At normal speed and 60 frames a second the step is 1. An action at frame 10 is then sent
    // when gameFrames is 9, since 9 + 1 + 0.001 reaches 10, and its key is down one frame later.
    // The 0.001 takes up rounding in the sum, which could otherwise fall just short and send the
    // key a frame late. The loop stops at the first action not yet due, so actions must be in
    // order of frame.
    const double step = double(GetTime().deltaTime) * 60.0;
    // A key scripted now is down in the next frame, when the colour changes.
    while (next < replay.actions.size() &&
           gameFrames + step + 1e-3 >= double(replay.actions[next].frame)) {
      script.KeyTap(script.Frame(), DigitKey(replay.actions[next].color + 1));
      ++next;
    }
    gameFrames += step;
  }
};

TEST(KeyboardPlay, StageOneClearedWithTheNumberKeysGetsThreeStars) {
  GameFixture fixture;
  fixture.Load("Stage1");
  game::AddReplayPlayer(fixture.World(), game::Replay{});  // for the tally only
  auto* keys = fixture.World().CreateObject("Key Replay")->AddComponent<KeyReplay>();
  // Filled in after AddComponent but before any frame runs, so the first Update already has its
  // actions.
  keys->replay = stage_data_test::ShippedReplay(1);
  ASSERT_FALSE(keys->replay.actions.empty());
  const game::StageOutcome outcome =
      game::PlayUntilFinished(fixture.World(), stage_data_test::kFrameLimit);
  // Each key was sent before the stage finished; an early end would leave next short of the size.
  EXPECT_EQ(keys->next, keys->replay.actions.size());
  EXPECT_EQ(outcome.stars, 3);
  // The keys must give the very outcome the replay player gives with the same actions, not just
  // the same stars.
  EXPECT_EQ(outcome, stage_data_test::PlayStage(1, stage_data_test::ShippedReplay(1)));
}

TEST(FocusPause, GameTimeStandsStillInTheBackgroundAndGoesOnAtItsSpeedOnReturn) {
  GameFixture fixture;
  fixture.Load("Stage2");
  fixture.RunFor(1.5);
  fixture.Script().KeyTap(fixture.NextInputFrame(), Key::SPACE);
  fixture.Step();
  ASSERT_EQ(fixture.World().TimeScale(), 3.0f);

  fixture.Device().SetInFocus(false);
  fixture.Step();
  // Taken after one frame out of focus, when the pause is already in force, so the time can be
  // compared exactly.
  const double paused = fixture.World().GetTime().time;
  fixture.RunFor(2.0);
  EXPECT_EQ(fixture.World().GetTime().time, paused);
  EXPECT_EQ(fixture.World().TimeScale(), 0.0f);
  // No colour is chosen while the game is away.
  auto* controller =
      Named(fixture, "Color Circle Controller").GetComponent<game::ColorCircleControllerNoInst>();
  const int color = controller->GetBackGroundColor();
  // The key must ask for a colour other than the present one, or the check below would prove
  // nothing. With colour 0 it is key 2, which is colour 1; with colour 3 it is key 1, which is
  // colour 0.
  fixture.Script().KeyTap(fixture.NextInputFrame(), DigitKey(color == 0 ? 2 : 1));
  fixture.Step(2);
  EXPECT_EQ(controller->GetBackGroundColor(), color);

  fixture.Device().SetInFocus(true);
  fixture.Step();
  // The speed from before the pause comes back, the tripled one, and not the plain 1.
  EXPECT_EQ(fixture.World().TimeScale(), 3.0f);
  // Time is compared only after a further frame, one that begins with the scale already restored.
  fixture.Step();
  EXPECT_GT(fixture.World().GetTime().time, paused);
}

TEST(FocusPause, AStageThatStartsInTheBackgroundWaitsToo) {
  GameFixture fixture;
  fixture.Load("TitleScene");
  fixture.Step();
  fixture.Device().SetInFocus(false);
  fixture.Step();
  fixture.World().LoadScene("Stage1");
  fixture.Step(3);
  // Starting a stage must not set the scale back to 1 while the focus is away; that waits for the
  // return.
  EXPECT_EQ(fixture.World().TimeScale(), 0.0f);
  fixture.Device().SetInFocus(true);
  fixture.Step();
  EXPECT_EQ(fixture.World().TimeScale(), 1.0f);
}

}  // namespace
