#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/rect_transform.h"
#include "game/scenes/strings_table.h"
#include "game/services/stage_manager.h"
#include "game/stageplay/main_manager.h"
#include "tests/game/tutorial/tutorial_test_support.h"

namespace {

using game::GameState;
using game::MainManager;
using game::TutorialManager;
using namespace tutorial_test;

glm::vec2 ScreenPointOf(GameFixture& inputFixture, const std::string& inputName) {
  engine::GameObject* object = inputFixture.World().Find(inputName);
  return engine::ui::ScreenRectOf(*object).Center();
}

TEST(TutorialDirector, StartsAtTheFirstStateWithTheFiguresRegisteredAsWalkers) {
  GameFixture fixture;
  OpenTutorial(fixture);
  TutorialManager& director = *Director(fixture);
  EXPECT_EQ(director.tutorialState, 1000);
  EXPECT_EQ(MainManager::gameState, GameState::TUTORIAL_WAIT);
  auto& controller = Controller(fixture);
  ASSERT_EQ(controller.peopleObjectLength, 2);
  EXPECT_EQ(controller.peopleObject[0].tagName, "Green");
  EXPECT_EQ(controller.peopleObject[1].tagName, "Red");
  EXPECT_EQ(controller.peopleObject[0].sceneObject.Get(), director._TitlePeople[0].Get());
  EXPECT_TRUE(TextsShown(fixture).empty());  // the texts come after a quarter of a second
}

TEST(TutorialDirector, TheDemonstrationHidesTheFiguresOfTheColourItShows) {
  GameFixture fixture;
  OpenTutorial(fixture);
  TutorialManager& director = *Director(fixture);
  auto shown = [&] {
    return std::vector<bool>{director._TitlePeople[0]->ActiveSelf(),
                             director._TitlePeople[1]->ActiveSelf()};
  };
  ASSERT_TRUE(TapUntil(fixture, 10067));  // red
  EXPECT_EQ(Controller(fixture).GetBackGroundColor(), 1);
  EXPECT_EQ(shown(), (std::vector<bool>{true, false}));
  EXPECT_FALSE(fixture.World().Find("Red Wall"));  // hidden like the red walker
  ASSERT_TRUE(TapUntil(fixture, 1008));            // green
  EXPECT_EQ(Controller(fixture).GetBackGroundColor(), 4);
  EXPECT_EQ(shown(), (std::vector<bool>{false, true}));
}

// Each look-alike comes up with the pointer over it, and all go with the last of them.
TEST(TutorialDirector, ThePointerStandsOverEachLookAlikeAsItIsExplained) {
  struct Step {
    int state;  // the state after the tap
    const char* shown;
    int pointer;
    glm::vec2 position;
  };
  GameFixture fixture;
  OpenTutorial(fixture);
  TutorialManager& director = *Director(fixture);
  ASSERT_TRUE(TapUntil(fixture, 1008));
  const float bottom = -0.5f * game::StageManager::canvasHeight;
  for (const Step& s :
       {Step{1009, "Fake Star People", 0, {-602.0f, 186.0f}},
        Step{1010, "Fake Poor Next", 0, {-456.0f, bottom + 160.0f}},
        Step{1011, "Fake Speed", 0, {0.0f, -185.0f}},
        Step{1012, "Fake Retry", 0, {580.0f, -185.0f}}, Step{1013, nullptr, 1, {580.0f, 200.0f}}}) {
    SCOPED_TRACE(s.state);
    TapScreen(fixture);
    fixture.Step();
    ASSERT_EQ(director.tutorialState, s.state);
    if (s.shown) {
      EXPECT_TRUE(fixture.World().Find(s.shown));
    }
    EXPECT_EQ(ActiveOf(director._PointerImages), std::vector<int>{s.pointer});
    const glm::vec3 at = director._PointerImages[size_t(s.pointer)]->GetTransform().LocalPosition();
    EXPECT_EQ(glm::vec2(at), s.position);
  }
  TapScreen(fixture);
  for (const char* name : {"Fake Star People", "Fake Poor Next", "Fake Speed", "Fake Retry"})
    EXPECT_FALSE(fixture.World().Find(name)) << name;
  EXPECT_TRUE(ActiveOf(director._PointerImages).empty());
}

// The canvas's buttons take their own presses; the script never sees them as taps.
TEST(TutorialDirector, ATapOnAButtonDoesNotAdvanceTheScript) {
  for (const char* button : {"Button Home", "Button Language"}) {
    SCOPED_TRACE(button);
    GameFixture fixture;
    OpenTutorial(fixture);
    fixture.Step(20);
    ASSERT_EQ(State(fixture), 1001);
    fixture.Script().Tap(fixture.NextInputFrame(), ScreenPointOf(fixture, button));
    fixture.Step(2);
    EXPECT_EQ(State(fixture), 1001);
    EXPECT_EQ(TextsShown(fixture), std::vector<int>{0});
  }
}

TEST(TutorialDirector, TheLanguageButtonRestartsTheTutorialInTheOtherLanguage) {
  GameFixture fixture;  // a device that is not Japanese: the second language
  OpenTutorial(fixture);
  ASSERT_EQ(game::StageManager::localizeLanguage, 1);
  ASSERT_TRUE(TapUntil(fixture, 1003));
  fixture.Script().Tap(fixture.NextInputFrame(), ScreenPointOf(fixture, "Button Language"));
  fixture.Step(30);
  EXPECT_EQ(game::StageManager::localizeLanguage, 0);
  EXPECT_EQ(fixture.Store().GetInt("LocalizeLanguage"), 0);
  EXPECT_EQ(fixture.World().ActiveSceneName(), "Stage0");
  EXPECT_EQ(State(fixture), 1001);
  const engine::ui::Label* welcome = Director(fixture)->_TutorialTexts[0].Get();
  EXPECT_EQ(welcome->text, game::GameStrings().Text("tutorial.0", 0));
}

TEST(TutorialDirector, TheHomeButtonLeavesForTheTitle) {
  GameFixture fixture;
  OpenTutorial(fixture);
  fixture.Step(20);
  fixture.Script().Tap(fixture.NextInputFrame(), ScreenPointOf(fixture, "Button Home"));
  fixture.Step(30);
  EXPECT_EQ(fixture.World().ActiveSceneName(), "TitleScene");
}

// The decoration rises as one: every element takes its height from the leader's.
TEST(TutorialDirector, TheDecorationLinesUpWithItsLeaderAndLeavesInOneFrame) {
  GameFixture fixture;
  OpenTutorial(fixture);
  TutorialManager& director = *Director(fixture);
  ASSERT_TRUE(TapUntil(fixture, 1013));
  director._StageObject[1]->GetTransform().SetPosition({0.0f, -3.0f, 0.0f});
  TapScreen(fixture);  // 1013: the fly-up starts in the next frame
  fixture.Step();
  auto height = [&](size_t inputIndex) {
    return director._StageObject[inputIndex]->GetTransform().Position().y;
  };
  const float step = director.realTime.realDeltaTime * 7.5f;
  const float leader = height(0);
  EXPECT_NEAR(leader, step, 1e-5f);  // from 0
  for (size_t i = 1; i < director._StageObject.size(); ++i)
    EXPECT_NEAR(height(i), leader + (leader + 1.0f) * step, 1e-5f) << i;

  int frames = 1;
  while (director.tutorialState == 1014 && frames < 120) {
    EXPECT_TRUE(director._StageObject[1]->ActiveSelf());
    fixture.Step();
    ++frames;
  }
  EXPECT_EQ(director.tutorialState, 3);
  EXPECT_GE(height(0), 20.0f);
  EXPECT_LE(frames, 30);  // well under half a second
  for (auto& element : director._StageObject) EXPECT_FALSE(element->ActiveSelf());
}

// In the drag exercise orange counts only while the ring is held open: reached and let
// go in the same frame, it plays its sound and starts the exercise again.
TEST(TutorialDirector, OrangeReachedAsTheRingClosesStillSendsTheDragBack) {
  GameFixture fixture;
  OpenTutorial(fixture);
  TutorialManager& director = *Director(fixture);
  director.tutorialState = 10;
  MainManager::gameState = GameState::TUTORIAL_COLOR;
  Controller(fixture).ChangeColorTutorial(2);
  director._ColorCircle->SetActive(false);
  fixture.Step();
  EXPECT_EQ(director.tutorialState, 7);
  EXPECT_EQ(fixture.PlaysOfSound(11), 1);
}

TEST(TutorialDirector, TheSweepPassesAColourTheBackgroundAlreadyHas) {
  GameFixture fixture;
  OpenTutorial(fixture);
  TutorialManager& director = *Director(fixture);
  director.tutorialState = 16;
  MainManager::gameState = GameState::TUTORIAL_COLOR;
  Controller(fixture).ChangeColorTutorial(0);
  director._ColorCircle->SetActive(true);
  fixture.Step();
  EXPECT_EQ(director.tutorialState, 17);
}

// The end: no ring, the last two taps, the celebration, and the stage's clear sequence.
TEST(TutorialDirector, TheEndTakesTheRingAwayAndHandsOverToTheClear) {
  GameFixture fixture;
  OpenTutorial(fixture);
  TutorialManager& director = *Director(fixture);
  director._TextGroup->SetActive(true);
  director.tutorialState = 24;
  MainManager::gameState = GameState::TUTORIAL_COLOR;
  fixture.Step();
  EXPECT_EQ(MainManager::gameState, GameState::TUTORIAL_WAIT);
  EXPECT_EQ(TextsShown(fixture), std::vector<int>{23});
  EXPECT_TRUE(ActiveOf(director._HintSprites).empty());

  // The ring stays shut.
  const glm::vec2 press = MapOf(fixture).ToScreen(game::TutorialLayout::kPressPoint);
  fixture.Script().Press(fixture.NextInputFrame(), press);
  fixture.Step(2);
  EXPECT_FALSE(director._ColorCircle->ActiveSelf());
  fixture.Script().Release(fixture.NextInputFrame());
  fixture.Step();
  EXPECT_EQ(director.tutorialState, 26);  // that press was the tap of state 25
  EXPECT_EQ(TextsShown(fixture), std::vector<int>{24});

  TapScreen(fixture);
  EXPECT_EQ(director.tutorialState, 27);
  EXPECT_FALSE(director._TextGroup->ActiveSelf());
  EXPECT_TRUE(fixture.World().Find("Effect Goal"));
  EXPECT_EQ(fixture.PlaysOfSound(12), 1);
  fixture.Step(2);  // PRE_CLEAR, then the stars are stored
  EXPECT_EQ(MainManager::gameState, GameState::CLEAR);
  EXPECT_EQ(fixture.Store().GetInt("StageGetStar0"), 3);

  // State 27 has nothing to do: more taps change nothing of the director's.
  for (int i = 0; i < 3; ++i) TapScreen(fixture);
  EXPECT_EQ(director.tutorialState, 27);
  EXPECT_EQ(fixture.PlaysOfSound(12), 1);
}

}  // namespace
