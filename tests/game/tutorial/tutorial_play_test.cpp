#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "game/services/preference_keys.h"
#include "game/stageplay/main_manager.h"
#include "tests/game/tutorial/tutorial_test_support.h"

namespace {

using game::GameState;
using game::MainManager;
using namespace tutorial_test;

// Appends `inputValue` unless it repeats the last one.
template <class T>
void Note(std::vector<T>& inputSeen, T inputValue) {
  if (inputSeen.empty() || inputSeen.back() != inputValue) inputSeen.push_back(inputValue);
}

// A fresh install opens the tutorial; a player taps, presses, slides and sweeps as the
// texts ask, and nothing else; the tutorial ends as a cleared stage and leads to stage 1.
TEST(TutorialPlay, GesturesAloneTakeAFreshPlayerThroughTheTutorialToStageOne) {
  GameFixture fixture;
  OpenTutorial(fixture);
  const TutorialMoments moments =
      ScriptTutorial(fixture.Script(), MapOf(fixture), fixture.NextInputFrame());
  engine::Ref<game::TutorialManager> director = Director(fixture);
  ASSERT_TRUE(director);

  std::vector<int> states;
  std::vector<GameState> stageStates;
  std::vector<int> backgrounds;
  std::vector<int> textsAtMoments;
  while (fixture.NextInputFrame() <= moments.nextStageTap &&
         fixture.World().ActiveSceneName() == "Stage0") {
    const int frame = fixture.NextInputFrame();
    fixture.Step();
    if (!director) break;
    Note(states, director->tutorialState);
    Note(stageStates, MainManager::gameState);
    Note(backgrounds, Controller(fixture).GetBackGroundColor());
    if (frame == moments.firstText || frame == moments.starPanel || frame == moments.sweepHint) {
      const std::vector<int> shown = TextsShown(fixture);
      textsAtMoments.push_back(shown.size() == 1 ? shown[0] : -1);
    }
    if (frame == moments.end) {
      EXPECT_EQ(fixture.PlaysOfSound(10), 5);  // the ring opened or closed as asked, five times
      EXPECT_EQ(fixture.PlaysOfSound(11), 2);  // orange reached, the sweep done
      EXPECT_EQ(fixture.PlaysOfSound(12), 1);  // the end
    }
  }
  fixture.Step(2);

  // Every state of the script, in order, each once.
  std::vector<int> script{1000, 1001, 1002, 1003, 1004, 1005, 10056, 1006, 10067,
                          1007, 1008, 1009, 1010, 1011, 1012, 1013,  1014};
  for (int s = 3; s <= 27; ++s) script.push_back(s);
  EXPECT_EQ(states, script);
  EXPECT_EQ(textsAtMoments, (std::vector<int>{0, 7, 22}));
  // The director's colours (black, red, green), the player's orange, then the sweep.
  EXPECT_EQ(backgrounds, (std::vector<int>{9, 0, 1, 4, 2, 0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(stageStates, (std::vector<GameState>{
                             GameState::TUTORIAL_WAIT, GameState::TUTORIAL_COLOR,
                             GameState::TUTORIAL_WAIT, GameState::PRE_CLEAR, GameState::SAVE_STATE,
                             GameState::CLEAR, GameState::NEXT_STAGE}));

  EXPECT_EQ(fixture.Store().GetInt("StageGetStar0"), 3);
  EXPECT_EQ(fixture.Store().GetInt(game::prefs::kNowPlayingStage), 1);
  EXPECT_EQ(fixture.World().ActiveSceneName(), "Stage1");
}

// Taps while the script waits on the clock are not kept for later: the welcome text, the
// return of the tap prompt after the first colour change and the fly-away all come on
// time, and each still waits for a tap of its own.
TEST(TutorialPlay, TapsDuringTheRealTimeWaitsAreNotTakenAsTheNextTap) {
  GameFixture fixture;
  OpenTutorial(fixture);
  TapScreen(fixture);  // within the first quarter of a second
  fixture.Step(20);
  EXPECT_EQ(State(fixture), 1001);
  EXPECT_EQ(TextsShown(fixture), std::vector<int>{0});

  ASSERT_TRUE(TapUntil(fixture, 1004));
  TapScreen(fixture);  // 1004: black, and 0.7 s without the prompt
  EXPECT_EQ(State(fixture), 1005);
  fixture.Step(10);
  TapScreen(fixture);
  fixture.Step(50);
  EXPECT_EQ(State(fixture), 10056);
  EXPECT_EQ(TextsShown(fixture), std::vector<int>{4});
  TapScreen(fixture);
  EXPECT_EQ(TextsShown(fixture), std::vector<int>{14});

  ASSERT_TRUE(TapUntil(fixture, 1014));
  TapScreen(fixture);  // while the decoration flies
  fixture.Step(60);
  EXPECT_EQ(State(fixture), 3);
  EXPECT_EQ(TextsShown(fixture), std::vector<int>{12});
  EXPECT_EQ(MainManager::gameState, GameState::TUTORIAL_WAIT);
}

// The practice chapter from its first tap, by gestures: a press and a release at the
// press point, then the press for the drag exercise.
void PlayToTheDragExercise(GameFixture& inputFixture) {
  ASSERT_TRUE(TapUntil(inputFixture, 3));
  TapScreen(inputFixture);
  inputFixture.Step();
  const ScreenMap map = MapOf(inputFixture);
  const glm::vec2 press = map.ToScreen(game::TutorialLayout::kPressPoint);
  inputFixture.Script().Press(inputFixture.NextInputFrame(), press);
  inputFixture.Step(5);
  inputFixture.Script().Release(inputFixture.NextInputFrame());
  inputFixture.Step(5);
  inputFixture.Script().Press(inputFixture.NextInputFrame(), press);
  inputFixture.Step(3);
  ASSERT_EQ(State(inputFixture), 10);
}

// Moves the held pointer to the ring's band at `inputDegrees` clockwise from the top.
void HoldAt(GameFixture& inputFixture, float inputDegrees) {
  const ScreenMap map = MapOf(inputFixture);
  const float a = glm::radians(inputDegrees);
  const glm::vec2 offset = glm::vec2(std::sin(a), std::cos(a)) * kRingReach;
  inputFixture.Script().Move(inputFixture.NextInputFrame(),
                             map.ToScreen(game::TutorialLayout::kPressPoint + offset));
  inputFixture.Step(3);
}

TEST(TutorialPlay, AWrongColourInTheDragExerciseLeavesItWaitingAndLettingGoStartsItAgain) {
  GameFixture fixture;
  OpenTutorial(fixture);
  PlayToTheDragExercise(fixture);
  for (float degrees : {45.0f, 180.0f, 315.0f}) {  // red, green, purple: not orange
    HoldAt(fixture, degrees);
    EXPECT_EQ(State(fixture), 10) << degrees;
    EXPECT_EQ(TextsShown(fixture), std::vector<int>{19});
  }
  EXPECT_EQ(fixture.PlaysOfSound(11), 0);

  fixture.Script().Release(fixture.NextInputFrame());
  fixture.Step(3);
  EXPECT_EQ(State(fixture), 8);  // back to "press and hold again"
  EXPECT_EQ(TextsShown(fixture), std::vector<int>{18});
  EXPECT_EQ(ActiveOf(Director(fixture)->_HintSprites), std::vector<int>{0});
}

TEST(TutorialPlay, ASweepThatSkipsAColourWaitsForItAndLettingGoStartsTheSweepAgain) {
  GameFixture fixture;
  OpenTutorial(fixture);
  PlayToTheDragExercise(fixture);
  HoldAt(fixture, 90.0f);  // orange
  fixture.Script().Release(fixture.NextInputFrame());
  fixture.Step(3);
  ASSERT_EQ(State(fixture), 14);

  const ScreenMap map = MapOf(fixture);
  const glm::vec2 press = map.ToScreen(game::TutorialLayout::kPressPoint);
  fixture.Script().Press(fixture.NextInputFrame(), press);
  fixture.Step(3);
  HoldAt(fixture, 0.0f);  // black: the sweep's first colour
  EXPECT_EQ(State(fixture), 17);
  // Back through the ring's hole and out again at orange, passing red by.
  fixture.Script().Move(fixture.NextInputFrame(), press);
  fixture.Step(2);
  HoldAt(fixture, 90.0f);
  EXPECT_EQ(Controller(fixture).GetBackGroundColor(), 2);
  EXPECT_EQ(State(fixture), 17);
  HoldAt(fixture, 45.0f);  // red comes after all
  EXPECT_EQ(State(fixture), 18);

  fixture.Script().Release(fixture.NextInputFrame());
  fixture.Step(3);
  EXPECT_EQ(State(fixture), 14);
  EXPECT_EQ(TextsShown(fixture), std::vector<int>{21});
  EXPECT_EQ(Controller(fixture).GetBackGroundColor(), 1);  // the colour reached stays
  EXPECT_EQ(fixture.PlaysOfSound(11), 1);                  // only for orange in the drag
}

}  // namespace
