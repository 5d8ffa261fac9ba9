/*
 * Plays the ending, thank-you and how-to-play scenes through FrontGame and tries the plain retry
 * and select buttons. Where a tap is tested, Open loads the scene and plays a frame, TapAt
 * schedules the tap, and stepping the game plays it out. The scene name, button sounds and music
 * events are read afterwards. TakeMusicEvents hands out only what came since its last call, so
 * where it is called decides what a later call sees.
 */
#include "game/scenes/closing_scenes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/ui/button.h"
#include "game/frontend/button_back_to_title.h"
#include "game/frontend/button_go_to_select.h"
#include "game/frontend/button_retry_simple.h"
#include "game/frontend/ending_goal.h"
#include "game/frontend/ending_people.h"
#include "game/services/preference_keys.h"
#include "game/services/stage_manager.h"
#include "tests/game/frontend/front_fixture.h"

namespace {

using front_test::FrontGame;
using game::StageManager;

// ---- the ending

TEST(Ending, PlaysItsMusicAndATapGoesBackToTheTitleWithTheBackSound) {
  FrontGame game;
  game.Open("EndingScene");
  // Taking the events here also clears them. Otherwise the list read after the tap would begin
  // with this start and not with the stop.
  EXPECT_EQ(game.TakeMusicEvents(), (std::vector<std::string>{"bgm2_ending_loop (loop)"}));
  EXPECT_EQ(game.Count("Ending People"), 8);
  game.TapAt();  // taps count from the first frame
  // A tap takes two frames, one for the press and one for the release.
  game.Step(2);
  EXPECT_EQ(game.Scene(), "TitleScene");
  EXPECT_EQ(game.ButtonSounds(), (std::vector<std::string>{"se_button_5"}));
  const std::vector<std::string> music = game.TakeMusicEvents();
  ASSERT_GE(music.size(), 1u);
  EXPECT_EQ(music.front(), "stop");
}

TEST(Ending, EachFigureLeavesAsThroughTheGoalAtTwelveSecondsAndComesInAgainFromTheLeft) {
  FrontGame game;
  game.Open("EndingScene");
  game::EndingPeople* first = nullptr;
  // The figures are at different points of their cycles; one still under 0.1 s after the first
  // frame has only just begun. Should several match, the last one is taken.
  for (engine::GameObject* root : game.World().RootObjects())
    if (auto* p = root->GetComponent<game::EndingPeople>(); p && p->timeElapsed < 0.1f) first = p;
  ASSERT_NE(first, nullptr) << "one figure starts its cycle with the scene";
  engine::Transform& t = first->GetTransform();
  // Together with the frame Open played, this stops just short of the twelve seconds.
  game.RunFor(11.9);
  EXPECT_FALSE(first->isGoal);
  EXPECT_NEAR(t.Position().x, game::EndingLayout::kGoalX, 0.6f) << "it has run to the goal";
  while (!first->isGoal) game.Step();
  EXPECT_NEAR(game.World().GetTime().realtimeSinceStartup, 12.0, 0.05);
  int frames = 0;
  bool stretched = false, thinned = false;
  // The stretched and thinned shapes each last only part of the way, so the flags hold on to them
  // once seen. The loop ends in the frame the figure starts over, which is why its time can be
  // compared with exactly 0.
  while (first->isGoal && frames < 120) {
    stretched = stretched || t.LocalScale().y > 1.2f;
    thinned = thinned || t.LocalScale().z < 0.8f;
    game.Step();
    ++frames;
  }
  EXPECT_TRUE(stretched) << "it stretches up";
  EXPECT_TRUE(thinned) << "and thins out";
  EXPECT_NEAR(frames, 28, 2) << "about 28 frames at 60 a second";
  EXPECT_EQ(t.LocalScale(), glm::vec3(1.0f));
  EXPECT_NEAR(t.Position().x, game::EndingPeople::kRestartPoint.x, 0.05f);
  EXPECT_EQ(first->timeElapsed, 0.0f);
  EXPECT_EQ(game.PlaysOfSound(9), 0) << "no figure ever dies in the ending";
}

TEST(Ending, AFigureSetPastTwelveSecondsStretchesInItsFirstFrame) {
  FrontGame game;
  game.Open("EndingScene");
  engine::GameObject* figure = game.World().Find("Ending People");
  auto* people = figure->GetComponent<game::EndingPeople>();
  // Stepping over twelve seconds shows that the goal is reached by passing the mark, not by
  // hitting it exactly.
  people->timeElapsed = 12.5f;
  game.Step();
  EXPECT_TRUE(people->isGoal);
}

TEST(EndingGoal, RunsRoundTheHuesInAboutAThousandFramesFromAHalfBrightRed) {
  FrontGame game;
  game.Open("EndingScene");
  auto* goal = game.World().Find("Ending Goal")->GetComponent<game::EndingGoal>();
  auto* renderer = goal->Object().GetComponent<engine::render::MeshRenderer>();
  // The scene has already played a frame, so the hue is put back to the start of its round.
  goal->colorH = 0.0f;
  goal->ChangeColor();
  // The colour comes from the hue as it was before the step. One step of about 0.001 would already
  // lift green to 0.5 * 6 * 0.001 = 0.003, well outside the tolerance.
  const glm::vec4 red = renderer->Material()->Color();
  EXPECT_NEAR(red.r, 0.5f, 1e-4f);
  EXPECT_NEAR(red.g, 0.0f, 1e-4f);
  EXPECT_NEAR(red.b, 0.0f, 1e-4f);
  EXPECT_EQ(renderer->SharedMaterial()->Name(), "Ending Goal (Instance)")
      << "the goal colours its own material";
  // Starts at 1 for the ChangeColor call above; the loop then runs until the hue wraps back to 0.
  int steps = 1;
  while (goal->colorH > 0.0f && steps < 2000) {
    goal->ChangeColor();
    ++steps;
  }
  EXPECT_NEAR(steps, 1001, 2);
}

// ---- thank you

TEST(ThankYou, ATapGoesBackToTheTitleAtOnceWithoutASound) {
  FrontGame game;
  game.Open("ThankYouScene");
  EXPECT_GE(game.Count("Title People"), 9);
  game.TapAt();
  // One frame plays only the press, so the scene has to change without waiting for the release.
  game.Step();
  EXPECT_EQ(game.Scene(), "TitleScene");
  EXPECT_TRUE(game.ButtonSounds().empty());
}

// ---- how to play

TEST(HowToPlay, TheFirstSecondIgnoresTapsThenTheStageAfterTheCurrentOneOpens) {
  FrontGame game({{game::prefs::kNowPlayingStage, 3}});
  game.Open("HowToPlayScene");
  engine::GameObject* prompt = game.World().Find("Canvas")->FindDescendant("Text Tap");
  ASSERT_NE(prompt, nullptr);
  game.TapAt();
  // Plays the whole tap and stays near half a second, inside the time in which taps are ignored.
  game.Step(30);
  EXPECT_EQ(game.Scene(), "HowToPlayScene");
  EXPECT_FALSE(prompt->ActiveSelf());
  // Brings the total to about 1.1 s, just past the first second.
  game.RunFor(0.6);
  EXPECT_TRUE(prompt->ActiveSelf());
  game.TapAt();
  game.Step(2);
  EXPECT_EQ(game.Scene(), "Stage4");
  EXPECT_EQ(StageManager::nowPlayingStage, 3) << "the current stage is left alone";
}

TEST(HowToPlay, AfterTheLastStageATapGoesToTheTitleForThereIsNoNextStage) {
  FrontGame game({{game::prefs::kNowPlayingStage, game::kLastStage}});
  game.Open("HowToPlayScene");
  game.RunFor(1.1);
  game.TapAt();
  game.Step(2);
  EXPECT_EQ(game.Scene(), "TitleScene");
}

TEST(HowToPlay, TheHomeButtonGoesBackToTheTitleAndTheMusicPlaysOn) {
  FrontGame game;
  game.Open("HowToPlayScene");
  // Drops the events of the opening, so a stop found later can only come from leaving.
  game.TakeMusicEvents();
  // This tap falls within the first second, so the button works while taps elsewhere are still
  // ignored.
  game.TapAt(game.CanvasPointOf("Button Back To Title"));
  game.Step(3);
  EXPECT_EQ(game.Scene(), "TitleScene");
  EXPECT_EQ(game.ButtonSounds(), (std::vector<std::string>{"se_button_5"}));
  const std::vector<std::string> music = game.TakeMusicEvents();
  EXPECT_TRUE(std::find(music.begin(), music.end(), "stop") == music.end());
}

// ---- the plain buttons

TEST(ButtonRetrySimple, ReloadsTheSceneItStandsInAfresh) {
  FrontGame game;
  game.Open("Stage2");
  game.RunFor(3.0);
  // The test adds this object itself, so a freshly built Stage2 cannot contain it.
  auto* retry = game.World().CreateObject("Retry")->AddComponent<game::ButtonRetrySimple>();
  const uint64_t loads = game.World().SceneLoadCount();
  retry->OnClick();
  game.Step();
  EXPECT_EQ(game.Scene(), "Stage2");
  EXPECT_EQ(game.World().SceneLoadCount(), loads + 1);
  EXPECT_EQ(game.World().Find("Retry"), nullptr) << "a fresh scene";
  EXPECT_EQ(game.ButtonSounds(), (std::vector<std::string>{"se_button_4"}));
}

TEST(ButtonGoToSelect, ReMapCarriesAValueBetweenRanges) {
  using game::ButtonGoToSelect;
  EXPECT_FLOAT_EQ(ButtonGoToSelect::ReMap(5, 0, 20, 0.0f, 1.0f), 0.25f);
  // Integer division comes first: 37 / 4 is 9 and 80 / 4 is 20, giving 9 / 20 = 0.45. Undivided,
  // 37 / 80 would give 0.4625.
  EXPECT_FLOAT_EQ(ButtonGoToSelect::ReMap(37 / 4, 0, 80 / 4, 0.0f, 1.0f), 0.45f);
  // A range that does not start at 0: 3 lies halfway between 2 and 4, so the result lies halfway
  // between 10 and 20.
  EXPECT_FLOAT_EQ(ButtonGoToSelect::ReMap(3, 2, 4, 10.0f, 20.0f), 15.0f);
}

TEST(ButtonGoToSelect, RemembersTheColumnOfTheCurrentStageAndOpensTheList) {
  struct Case {
    int current;
    float position;
  };
  // Four stages share a column, so 3 is still in column 0, while 79 is in column 19 and gives 19 /
  // 20 = 0.95.
  for (const Case& c : {Case{0, 0.0f}, Case{3, 0.0f}, Case{37, 0.45f}, Case{79, 0.95f}}) {
    SCOPED_TRACE(c.current);
    FrontGame game({{game::prefs::kNowPlayingStage, c.current}});
    game.Open("TitleScene");
    game.TapAt(game.CanvasPointOf("Button Go To Select"));
    game.Step(2);
    EXPECT_FLOAT_EQ(StageManager::selectHorizontalNormalizedPosition, c.position);
    EXPECT_EQ(game.ButtonSounds(), (std::vector<std::string>{"se_button_5"}));
    EXPECT_TRUE(game.World().GetLog().Contains("SelectScene") || game.Scene() == "SelectScene");
  }
}

}  // namespace
