/*
 * Runs the title scene frame by frame in a scripted game and checks what the player sees and hears
 * there. Time drives most of it: figures arrive at intervals, taps count after a second, and the
 * intro gives way to the loop. An accepted tap sets the manager's flag, plays a sound and starts
 * the white flash, which then opens the current stage. The tests therefore step past the first
 * second before tapping, and look again before or after the flash has had time to finish.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/frontend/effect_select_white.h"
#include "game/frontend/title_manager.h"
#include "game/frontend/title_people.h"
#include "game/scenes/strings_table.h"
#include "game/services/preference_keys.h"
#include "game/services/stage_manager.h"
#include "tests/game/frontend/front_fixture.h"

namespace {

using front_test::FrontGame;
using game::StageManager;
using game::TitleManager;

// Looks the object up on each call and follows the result unchecked, so the title scene must still
// be loaded.
TitleManager& Manager(FrontGame& game) {
  return *game.World().Find("Title Manager")->GetComponent<TitleManager>();
}
game::EffectSelectWhite& Flash(FrontGame& game) {
  return *game.World().Find("Image White Flash")->GetComponent<game::EffectSelectWhite>();
}
bool FlashShown(FrontGame& game) {
  return game.World().Find("Image White Flash")->GetComponent<engine::ui::Image>()->Enabled();
}

TEST(Title, TheFirstFigureComesOnTheFirstFrameThenOneEvery133SecondsUpToNine) {
  FrontGame game;
  game.Open("TitleScene");
  EXPECT_EQ(game.Count("Title People"), 1);
  std::vector<int> arrivals;  // the frame each later figure came in
  int count = 1;
  // Opening the scene has already run frame 1, so counting goes on from 2, up to 3600 frames or
  // one minute.
  for (int frame = 2; frame <= 60 * 60; ++frame) {
    game.Step();
    const int now = game.Count("Title People");
    if (now != count) arrivals.push_back(frame);
    count = now;
  }
  ASSERT_EQ(arrivals.size(), 8u) << "nine in all, however long the title stays open";
  // 1.33 s is 79.8 frames, so the wait ends on the 80th. Counted from frame 1, the later figures
  // come in frames 81, 161 and so on up to 641.
  for (size_t i = 0; i < arrivals.size(); ++i)
    EXPECT_EQ(arrivals[i], 1 + 80 * int(i + 1)) << "1.33 s is 80 frames at 60 a second";
  EXPECT_EQ(Manager(game).PeopleCreateCount, 9);
}

TEST(Title, FiguresDropInRunAcrossAndAreDroppedAgainEveryTwelveSeconds) {
  FrontGame game;
  game.Open("TitleScene");
  // Taken while there is just one figure. Later ones share the name, so the pointer is kept
  // instead of searching again.
  engine::GameObject* first = game.World().Find("Title People");
  ASSERT_NE(first, nullptr);
  const glm::vec3 release = game::TitlePeople::kReleasePoint;
  EXPECT_NEAR(first->GetTransform().Position().x, release.x, 1e-4f);
  game.RunFor(0.9);
  EXPECT_NEAR(first->GetTransform().Position().x, release.x, 1e-3f) << "straight down at first";
  EXPECT_LT(first->GetTransform().Position().y, release.y);
  game.RunFor(10.0);
  const glm::vec3 running = first->GetTransform().Position();
  EXPECT_GT(running.x, 8.0f) << "run across and off the right of the screen";
  EXPECT_NEAR(running.y, -1.6f, 0.05f) << "on the floor, never fallen off";
  // 0.9 + 10.0 + 1.2 makes 12.1 s, a tenth of a second after the new drop: the figure is still
  // high up and has hardly moved sideways.
  game.RunFor(1.2);  // past 12 s
  EXPECT_LT(first->GetTransform().Position().x, release.x + 0.5f) << "dropped in again";
  EXPECT_GT(first->GetTransform().Position().y, 5.0f);
  EXPECT_EQ(game.PlaysOfSound(9), 0) << "no figure ever dies on the title";
}

TEST(Title, ATapCountsOnlyAfterASecondWhenThePromptIsShown) {
  FrontGame game;
  game.Open("TitleScene");
  engine::GameObject* prompt = game.World().Find("Canvas")->FindDescendant("Text Tap");
  ASSERT_NE(prompt, nullptr);
  EXPECT_FALSE(prompt->ActiveSelf());
  game.TapAt();
  // 40 frames are two thirds of a second, and the 20 below complete the second.
  game.Step(40);
  EXPECT_FALSE(Manager(game).isTouched) << "a tap in the first second is ignored";
  EXPECT_FALSE(FlashShown(game));
  EXPECT_EQ(game.PlaysOfSound(TitleManager::kTapSound), 0);
  game.Step(20);
  EXPECT_TRUE(prompt->ActiveSelf()) << "the prompt comes after a second";
  game.TapAt();
  game.Step(2);
  EXPECT_TRUE(Manager(game).isTouched);
  EXPECT_TRUE(FlashShown(game));
  // One play after two taps: the early one was dropped, not held back until taps count.
  EXPECT_EQ(game.PlaysOfSound(TitleManager::kTapSound), 1);
}

struct OpenCase {
  const char* name;
  // The preferences as they stand before the game starts; an empty map is a fresh install.
  std::map<std::string, int> stored;
  const char* scene;
  int stored_after;
};

class TitleOpens : public testing::TestWithParam<OpenCase> {};

TEST_P(TitleOpens, TheFlashOpensTheCurrentStageAndStoresIt) {
  FrontGame game(GetParam().stored);
  game.Open("TitleScene");
  game.RunFor(1.1);
  game.TapAt();
  game.Step(2);
  // Only two frames after the tap, so a scene change made directly by the tap would show here. The
  // 0.4 s below outlast the flash.
  EXPECT_EQ(game.Scene(), "TitleScene") << "the flash takes a third of a second";
  game.RunFor(0.4);
  EXPECT_EQ(game.Scene(), GetParam().scene);
  // The running value and the stored one are checked separately, since either could be left behind
  // without the other.
  EXPECT_EQ(StageManager::nowPlayingStage, GetParam().stored_after);
  EXPECT_EQ(game.Store().GetInt(game::prefs::kNowPlayingStage), GetParam().stored_after);
}

// With nothing stored the current stage is 0, the tutorial. The names become part of the test
// names, so they hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Progress, TitleOpens,
    testing::Values(OpenCase{"FreshInstallOpensTheTutorial", {}, "Stage0", 0},
                    OpenCase{
                        "CurrentStage12", {{game::prefs::kNowPlayingStage, 12}}, "Stage12", 12}),
    [](const testing::TestParamInfo<OpenCase>& info) { return std::string(info.param.name); });

TEST(Title, ATapWhileTheSettingsPanelIsOpenDoesNothing) {
  FrontGame game;
  game.Open("TitleScene");
  game.RunFor(1.1);
  engine::GameObject* panel = Manager(game)._SettingPanel.Get();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->Name(), "Setting Panel");
  game.TapAt(game.CanvasPointOf("Button Setting"));  // the gear opens it
  game.Step(3);
  ASSERT_TRUE(panel->ActiveSelf());
  game.TapAt();
  // Half a second is longer than the flash takes, so a start that was merely delayed would be
  // noticed too.
  game.Step(30);
  EXPECT_FALSE(Manager(game).isTouched);
  EXPECT_FALSE(FlashShown(game));
  EXPECT_EQ(game.PlaysOfSound(TitleManager::kTapSound), 0);

  // Even a press that reaches no control of the panel is no tap while it is open.
  for (engine::GameObject* child : panel->Children()) child->SetActive(false);
  game.TapAt();
  game.Step(3);
  EXPECT_FALSE(Manager(game).isTouched);

  // The counter-check: the same tap works once the panel is closed, so the refusals above came
  // from the panel and not from the timing.
  panel->SetActive(false);
  game.TapAt();
  game.Step(2);
  EXPECT_TRUE(Manager(game).isTouched) << "closed again, a tap counts";
}

TEST(Title, ATapOnAButtonIsNoTapOnTheTitle) {
  FrontGame game;
  game.Open("TitleScene");
  game.RunFor(1.1);
  game.TapAt(game.CanvasPointOf("Button Setting"));
  game.Step(3);
  EXPECT_FALSE(Manager(game).isTouched);
  game.TapAt(game.CanvasPointOf("Button Go To Select"));
  // A single frame, because Manager needs the title scene to be there still.
  game.Step();
  EXPECT_FALSE(Manager(game).isTouched);
  EXPECT_EQ(game.PlaysOfSound(TitleManager::kTapSound), 0);
}

TEST(Title, TheIntroPlaysOnceThenTheLoopStartsOnceAndNeverAfterATap) {
  {
    FrontGame game;
    game.Open("TitleScene");
    EXPECT_EQ(game.TakeMusicEvents(), (std::vector<std::string>{"bgm0_title_intro"}));
    game.RunFor(12.0);  // the intro is about 5.5 s
    // Taking the events also empties the list, so this holds only what came after the intro began.
    EXPECT_EQ(game.TakeMusicEvents(), (std::vector<std::string>{"bgm1_title_loop (loop)"}));
    game.RunFor(40.0);
    EXPECT_TRUE(game.TakeMusicEvents().empty()) << "started once, never again";
    EXPECT_TRUE(Manager(game).isLoopIn);
  }
  {
    FrontGame game;
    game.Open("TitleScene");
    game.RunFor(1.1);
    game.TapAt();
    game.Step(2);
    // Stopping game time must not hold up the flash, or the player would be stuck on a half-white
    // title.
    game.World().SetTimeScale(0.0f);  // whatever happens to game time, the flash goes on
    game.RunFor(0.4);
    EXPECT_EQ(game.Scene(), "Stage0");
    // Read once for the whole visit, so the order counts as well: the intro, then the stop, with
    // no loop in between.
    EXPECT_EQ(game.TakeMusicEvents(), (std::vector<std::string>{"bgm0_title_intro", "stop"}))
        << "the flash stops the intro and the loop never came";
  }
}

TEST(Title, ASecondTapBeforeTheSceneChangesSendsTheFlashToTheSameStage) {
  FrontGame game({{game::prefs::kNowPlayingStage, 4}});
  game.Open("TitleScene");
  game.RunFor(1.1);
  game.TapAt();
  // Four frames, then two more after the second tap, are a tenth of a second in all, well within
  // the flash, so the title is still open for both.
  game.Step(4);
  const float alpha =
      game.World().Find("Image White Flash")->GetComponent<engine::ui::Image>()->color.a;
  game.TapAt();
  game.Step(2);
  EXPECT_EQ(game.PlaysOfSound(TitleManager::kTapSound), 2);
  // Had the second tap begun the flash anew, two frames of it would be fainter than the four
  // frames measured before.
  EXPECT_GT(game.World().Find("Image White Flash")->GetComponent<engine::ui::Image>()->color.a,
            alpha)
      << "the flash goes on from where it was";
  EXPECT_EQ(Flash(game).stageNumber, 4);
  game.RunFor(0.4);
  EXPECT_EQ(game.Scene(), "Stage4");
}

TEST(Title, ATitleReachedFromAStageAtTripleSpeedRunsAtNormalSpeed) {
  FrontGame game;
  game.Open("Stage1");
  game.World().SetTimeScale(3.0f);
  // Loads the scene through the world while the triple speed is still set, so the title itself has
  // to put the time scale back.
  game.World().LoadScene("TitleScene");
  game.Step(2);
  EXPECT_EQ(game.World().TimeScale(), 1.0f);
  // At normal speed 0.9 s is short of the second after which taps count; at triple speed 2.7 s
  // would have passed and the flag would be set.
  game.RunFor(0.9);
  EXPECT_FALSE(Manager(game).isCanTouch);
}

TEST(Title, ItsTextsFollowALanguageChosenOnItAtOnce) {
  FrontGame game({{game::prefs::kLocalizeLanguage, 1}});
  game.Open("TitleScene");
  // Past the first second the tap prompt is shown, so its text can be checked along with the
  // buttons'.
  game.RunFor(1.1);
  const auto text = [&](const char* button) {
    return game.World().Find(button)->FindChild("Label")->GetComponent<engine::ui::Label>()->text;
  };
  EXPECT_EQ(text("Button Go To Select"), game::GameStrings().Text("title.select", 1));
  StageManager::localizeLanguage = 0;  // as the settings panel's language toggle does
  // One frame is all the texts get to follow the new language, with no reload of the scene.
  game.Step();
  EXPECT_EQ(text("Button Go To Select"), game::GameStrings().Text("title.select", 0));
  EXPECT_EQ(text("Button How To Play"), game::GameStrings().Text("title.how_to_play", 0));
  EXPECT_EQ(game.World().Find("Text Tap")->GetComponent<engine::ui::Label>()->text,
            game::GameStrings().Text("title.tap", 0));
}

TEST(Title, TheWayToHowToPlayIsOfferedWhileTheTutorialIsTheCurrentStage) {
  // Stage 0 should show the button and stage 6 should hide it; the trace names the stage in a
  // failure message.
  for (int current : {0, 6}) {
    SCOPED_TRACE(current);
    FrontGame game({{game::prefs::kNowPlayingStage, current}});
    game.Open("TitleScene");
    game.Step();
    engine::GameObject* button = game.World().Find("Canvas")->FindDescendant("Button How To Play");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->ActiveSelf(), current == 0);
    // With the button hidden there is nothing to tap, so only the tutorial case goes on to the
    // scene it opens.
    if (current != 0) continue;
    game.TapAt(game.CanvasPointOf("Button How To Play"));
    game.Step(3);
    EXPECT_EQ(game.Scene(), "HowToPlayScene");
  }
}

}  // namespace
