/*
 * Checks the button group that lets a player leave a stage early with one or two stars: when it
 * comes up, how it slides in, and what a press does. PoorNextStage plays a stage past its start
 * with one walker known to the colour controller. From there a test earns stars through the goal,
 * and either lets the wait run out or destroys the walker to bring the group up at once. A press
 * travels from the button to MainManager, which announces and stores the stars. The last test runs
 * the tutorial's look-alike in a scene of its own.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/button.h"
#include "game/colorlayers/color_circle_controller_no_inst.h"
#include "game/colorlayers/color_model.h"
#include "game/services/preference_keys.h"
#include "game/services/stage_manager.h"
#include "game/stageplay/button_poor_next.h"
#include "game/stageplay/fake_poor_next.h"
#include "game/stageplay/goal.h"
#include "game/stageplay/main_manager.h"
#include "game/stageplay/poor_next_button_group.h"
#include "game/stageplay/ui_star_people.h"
#include "tests/game/stageplay/stage_play_test_support.h"

namespace {

using game::GameState;
using game::MainManager;
using stage_play_test::ButtonSoundsPlayed;
using stage_play_test::CountNamed;
using stage_play_test::FindAny;
using stage_play_test::FindComponent;
using stage_play_test::ScreenPointOf;
using stage_play_test::SoundsPlayed;
using stage_play_test::Tap;
using stage_play_test::Thresholds;
using testing_support::GameFixture;

// A stage with thresholds (1, 2, 3) and one walker standing somewhere on it, played past
// its start text.
struct PoorNextStage {
  explicit PoorNextStage(int inputScreenWidth = 1920, int inputScreenHeight = 1080)
      : fixture({}, inputScreenWidth, inputScreenHeight) {
    stage_play_test::OpenPlayScene(fixture, "Stage7", Thresholds({1, 2, 3}));
    walker = fixture.World().CreateObject("Stand-in Walker");
    // The controller must know the walker: while it lives it holds the group back, and without it
    // the group would come up as soon as a star was held.
    Controller().NoticeCreatePeople(*walker, *game::ColorMaterials()[4]);
    fixture.RunFor(1.5);
    // An ASSERT cannot stand in a constructor, so a failure here is recorded and the test goes on.
    EXPECT_EQ(MainManager::gameState, GameState::INGAME);
  }
  game::ColorCircleControllerNoInst& Controller() {
    return *FindComponent<game::ColorCircleControllerNoInst>(fixture.World(),
                                                             "Color Circle Controller");
  }
  game::Goal& Goal() { return *FindComponent<game::Goal>(fixture.World(), "Goal"); }
  // The group is inactive until it comes up, so the lookup has to find inactive objects too.
  engine::GameObject& Group() { return *FindAny(fixture.World(), "Poor Next Button"); }
  engine::ui::Button& Button() {
    return *FindComponent<engine::ui::Button>(fixture.World(), "Button Poor Next");
  }
  float GroupY() { return Group().GetTransform().LocalPosition().y; }
  // Steps until the group comes up; the seconds of game time that took.
  double UntilShown(double inputLimit) {
    // Returns about the limit when the group never comes up, so a caller has to check that it is
    // active. The limit is in game time and needs a time scale above 0 to be reached.
    const double start = fixture.World().GetTime().time;
    while (!Group().ActiveSelf() && fixture.World().GetTime().time - start < inputLimit)
      fixture.Step();
    return fixture.World().GetTime().time - start;
  }

  GameFixture fixture;
  // Belongs to the world; once destroyed it is removed at the end of the frame, and the pointer
  // must not be used after that.
  engine::GameObject* walker = nullptr;
};

TEST(PoorNextComesUp, FiveSecondsAfterTheLastCountedWalker) {
  PoorNextStage stage;
  stage.Goal().DecreasePeople();
  stage.fixture.RunFor(4.0);
  EXPECT_FALSE(stage.Group().ActiveSelf());
  // Another walker restarts the wait.
  stage.Goal().DecreasePeople();
  ASSERT_EQ(FindComponent<game::UIStarPeople>(stage.fixture.World(), "Star People")->starCount, 2);
  // Counted from the second walker, which came 4 s after the first; without the restart it would
  // take about 1 s. The margin is a frame and a half. The walker lives throughout, so just the
  // wait can bring the group up.
  EXPECT_NEAR(stage.UntilShown(10.0), 5.0, 1.5 / 60.0);
}

TEST(PoorNextComesUp, InTheFirstFrameNoWalkerLives) {
  PoorNextStage stage;
  stage.Goal().DecreasePeople();
  // Well short of the 5 s wait, so the walker's removal must be what shows the group.
  stage.fixture.RunFor(1.0);
  ASSERT_FALSE(stage.Group().ActiveSelf());
  stage.walker->Destroy();
  stage.fixture.Step();  // removed at the end of this frame
  stage.fixture.Step();
  EXPECT_TRUE(stage.Group().ActiveSelf());
}

TEST(PoorNextComesUp, NeverWithoutAStarOrWithThree) {
  // No walker earns no star, and three reach the last threshold, which clears the stage.
  for (int walkers : {0, 3}) {
    SCOPED_TRACE(walkers);
    PoorNextStage stage;
    for (int i = 0; i < walkers; ++i) stage.Goal().DecreasePeople();
    stage.walker->Destroy();
    // Longer than the 5 s wait and with no walker left, so both reasons to come up are given and
    // neither may work.
    stage.fixture.RunFor(7.0);
    EXPECT_FALSE(stage.Group().ActiveSelf());
  }
}

TEST(PoorNextSlide, RisesFromBelowTheEdgeAndOnlyThenTakesAPress) {
  struct Case {
    int width, height;
    float canvasHeight, from, to;
  };
  // Heights count from the middle of the canvas. The slide starts 100 below its lower edge and
  // ends 60 above it: for 720 that is -360 - 100 = -460 and -360 + 60 = -300, for 960 it is -580
  // and -420.
  for (const Case& c : {Case{1920, 1080, 720, -460, -300}, Case{1440, 1080, 960, -580, -420}}) {
    SCOPED_TRACE(c.canvasHeight);
    PoorNextStage stage(c.width, c.height);
    ASSERT_EQ(game::StageManager::canvasHeight, c.canvasHeight);
    stage.Goal().DecreasePeople();
    stage.walker->Destroy();
    stage.UntilShown(1.0);
    ASSERT_TRUE(stage.Group().ActiveSelf());
    stage.fixture.Step();  // its start
    auto& slide = *stage.Group().GetComponent<game::PoorNextButtonGroup>();
    EXPECT_FLOAT_EQ(slide._StartPositionY, c.from);
    EXPECT_FLOAT_EQ(slide.targetPositionY, c.to);
    EXPECT_GT(stage.GroupY(), c.from);
    EXPECT_LT(stage.GroupY(), c.to);
    EXPECT_EQ(stage.Group().GetTransform().LocalPosition().x, -456.0f);
    // A press while it moves goes nowhere.
    EXPECT_FALSE(stage.Button().Enabled());
    // Aims at where the button is at this moment, so it is the disabled button and not a miss that
    // makes the tap go nowhere.
    Tap(stage.fixture, ScreenPointOf(stage.Button().Object()));
    stage.fixture.Step();
    EXPECT_EQ(MainManager::gameState, GameState::INGAME);
    float last = stage.GroupY();
    int frames = 0;
    // The cap of 120 frames ends the loop if the slide never does; the final height is then
    // checked below.
    while (slide.isMoving && frames < 120) {
      stage.fixture.Step();
      EXPECT_GE(stage.GroupY(), last);
      last = stage.GroupY();
      // The button must become usable in the same frame in which the slide ends, neither before
      // nor after.
      EXPECT_EQ(stage.Button().Enabled(), !slide.isMoving);
      ++frames;
    }
    EXPECT_FLOAT_EQ(stage.GroupY(), c.to);
    EXPECT_TRUE(stage.Button().Enabled());
  }
}

TEST(PoorNextPress, LeavesWithTheStarsHeldUnderTheWhiteCover) {
  struct Case {
    int walkers;
    std::vector<int> buttonSounds;
    int sound11;  // plays of sound 11 the press adds
    const char* resultText;
    int stored;
    const char* badge;
  };
  // One star plays button sound 0; two stars play sound 11 instead and no button sound.
  for (const Case& c : {Case{1, {0}, 0, "Good Text", 1, "One Star"},
                        Case{2, {}, 1, "Great Text", 2, "Two Stars"}}) {
    SCOPED_TRACE(c.walkers);
    PoorNextStage stage;
    for (int i = 0; i < c.walkers; ++i) stage.Goal().DecreasePeople();
    stage.walker->Destroy();
    stage.UntilShown(1.0);
    stage.fixture.RunFor(1.0);  // the slide ends
    ASSERT_TRUE(stage.Button().Enabled());
    EXPECT_TRUE(FindAny(stage.fixture.World(), c.badge)->ActiveSelf());
    EXPECT_EQ(stage.Button().Object().GetComponent<game::ButtonPoorNext>()->starCount, c.walkers);

    auto count11 = [&] {
      int n = 0;
      for (int s : SoundsPlayed(stage.fixture)) n += s == 11;
      return n;
    };
    // The goal plays sound 11 too when a walker reaches a threshold, so the press is judged by the
    // difference and not by the total.
    const int before11 = count11();
    const glm::vec2 where = ScreenPointOf(stage.Button().Object());
    // Scripted here and not through Tap, so that the loop below can stop in the very frame of the
    // press.
    const int frame = stage.fixture.NextInputFrame();
    stage.fixture.Script().Tap(frame, where);
    // Step until the press has been announced.
    for (int i = 0; i < 5 && MainManager::gameState == GameState::INGAME; ++i) stage.fixture.Step();
    // The state machine takes the announcement in the frame of the press.
    EXPECT_EQ(MainManager::gameState, GameState::SAVE_STATE);
    EXPECT_EQ(FindComponent<MainManager>(stage.fixture.World(), "Main Manager")->thisStageGetStar,
              c.walkers);
    EXPECT_TRUE(FindAny(stage.fixture.World(), c.resultText)->ActiveSelf());
    EXPECT_EQ(ButtonSoundsPlayed(stage.fixture), c.buttonSounds);
    EXPECT_EQ(count11() - before11, c.sound11);
    ASSERT_EQ(CountNamed(stage.fixture.World(), "Effect White Sprite Fade In"), 1);
    EXPECT_EQ(
        FindAny(stage.fixture.World(), "Effect White Sprite Fade In")->GetTransform().Position(),
        glm::vec3(0.0f, 0.0f, -1.0f));
    // Storing takes one more step after the announcement; three leave room for the group to be
    // hidden too.
    stage.fixture.Step(3);
    EXPECT_FALSE(stage.Group().ActiveSelf());  // the announcement hides it
    // The default of -1 tells a key that was never written apart from a stored star count.
    EXPECT_EQ(stage.fixture.Store().GetInt(game::prefs::StageGetStarKey(7), -1), c.stored);
    EXPECT_EQ(game::StageManager::stageGetStar[7], c.stored);
  }
}

TEST(PoorNextBadge, SwitchesFromOneStarToTwo) {
  PoorNextStage stage;
  stage.Goal().DecreasePeople();
  stage.walker->Destroy();
  stage.UntilShown(1.0);
  stage.fixture.Step();
  EXPECT_TRUE(FindAny(stage.fixture.World(), "One Star")->ActiveSelf());
  EXPECT_FALSE(FindAny(stage.fixture.World(), "Two Stars")->ActiveSelf());
  // A second star while the group is already up: the badge has to follow within a frame, without
  // the group being shown anew.
  stage.Goal().DecreasePeople();
  stage.fixture.Step();
  EXPECT_FALSE(FindAny(stage.fixture.World(), "One Star")->ActiveSelf());
  EXPECT_TRUE(FindAny(stage.fixture.World(), "Two Stars")->ActiveSelf());
}

// The look-alike of the tutorial: the same slide, nothing to press.
TEST(FakePoorNext, SlidesLikeTheRealGroup) {
  GameFixture fixture;
  // The look-alike stands alone in its scene, so its slide depends on no stage, walker or star.
  fixture.World().RegisterScene("Stage9", [](engine::World& w) {
    engine::GameObject* fake = w.CreateObject("Fake Poor Next");
    fake->AddComponent<game::FakePoorNext>();
  });
  fixture.Load("Stage9");
  fixture.Step();
  engine::GameObject& fake = *FindAny(fixture.World(), "Fake Poor Next");
  auto& slide = *fake.GetComponent<game::FakePoorNext>();
  EXPECT_EQ(slide._StartPositionY, -460.0f);
  fixture.RunFor(1.5);
  EXPECT_FALSE(slide.isMoving);
  EXPECT_EQ(fake.GetTransform().LocalPosition(), glm::vec3(-456.0f, -300.0f, 0.0f));
  // Shown again, it slides in again from below.
  fake.SetActive(false);
  fake.SetActive(true);
  // No step lies between, so the jump back below the edge happens within SetActive itself and the
  // old place is never shown for a frame.
  EXPECT_EQ(fake.GetTransform().LocalPosition().y, -460.0f);
  EXPECT_TRUE(slide.isMoving);
}

}  // namespace
