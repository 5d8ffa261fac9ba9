/*
 * Plays the settings panel frame by frame through scripted taps and checks how it opens, holds the
 * game still and closes. A test loads a scene, opens the panel with its button, then looks up
 * scene objects by name to read the slide's position, the backdrop's opacity, the time scale and
 * the button sounds. TapOn runs two frames and the click falls in the second, so a frame count
 * started after it begins at 1. The close button takes no click until the slide has ended, so a
 * test has to wait for that before closing.
 */
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/colorlayers/color_circle_controller_no_inst.h"
#include "game/services/preference_keys.h"
#include "game/settings/button_close_setting.h"
#include "game/stageplay/entrance.h"
#include "game/stageplay/main_manager.h"
#include "game/widgets/image_alpha.h"
#include "tests/game/settings/settings_test_support.h"

namespace {

using settings_test::Group;
using settings_test::Named;
using settings_test::OpenButton;
using settings_test::OpenPanel;
using settings_test::Slide;
using settings_test::TapOn;
using stage_play_test::ButtonSoundsPlayed;
using testing_support::GameFixture;

// Height of the panel against its anchor: 0 at rest, positive while it is still above its resting
// place, kClosedY once it has closed.
float PanelY(GameFixture& inputFixture) {
  return Named(inputFixture, "Panel")
      .GetComponent<engine::ui::RectTransform>()
      ->AnchoredPosition()
      .y;
}

float BackdropAlpha(GameFixture& inputFixture) {
  return Named(inputFixture, "Image Dark").GetComponent<engine::ui::Image>()->color.a;
}

engine::GameObject& CloseButton(GameFixture& inputFixture) {
  return Named(inputFixture, "Button Close Setting");
}

// A stage that is being played: past its start, walkers on their way.
struct StagePanel : ::testing::Test {
  GameFixture fixture;
  void SetUp() override {
    fixture.Load("Stage1");
    fixture.RunFor(2.0);
  }
  // Scaled time, which stops at time scale 0 and so shows whether the stage is paused.
  double GameTime() { return fixture.World().GetTime().time; }
};

TEST_F(StagePanel, GameTimeStandsStillWhileOpenAndTheSlideStillEnds) {
  ASSERT_EQ(game::MainManager::gameState, game::GameState::INGAME);
  TapOn(fixture, OpenButton(fixture));
  EXPECT_TRUE(Group(fixture).ActiveSelf());
  EXPECT_EQ(ButtonSoundsPlayed(fixture), std::vector<int>{0});
  EXPECT_EQ(fixture.World().TimeScale(), 0.0f);

  const double paused = GameTime();
  const int entered = Named(fixture, "Entrance").GetComponent<game::Entrance>()->enterPeopleCount;
  // Three seconds' worth of frames pass here while game time stands still, so the slide and the
  // fade can end only if they do not run on game time.
  fixture.RunFor(3.0);
  EXPECT_EQ(GameTime(), paused);
  EXPECT_EQ(Named(fixture, "Entrance").GetComponent<game::Entrance>()->enterPeopleCount, entered);
  EXPECT_FALSE(Slide(fixture).isMoving);
  EXPECT_EQ(PanelY(fixture), 0.0f);
  EXPECT_EQ(BackdropAlpha(fixture), 0.5f);

  TapOn(fixture, CloseButton(fixture));
  fixture.RunFor(0.5);
  EXPECT_FALSE(Group(fixture).ActiveSelf());
  EXPECT_EQ(fixture.World().TimeScale(), 1.0f);
  const double resumed = GameTime();
  fixture.RunFor(1.0);
  EXPECT_GT(GameTime(), resumed + 0.9);
}

// Closing has to bring back the scale that was in force on opening, here 3, and not simply set 1.
TEST_F(StagePanel, TripleSpeedGoesOnAfterThePanelCloses) {
  TapOn(fixture, Named(fixture, "Button Speed"));
  ASSERT_EQ(fixture.World().TimeScale(), 3.0f);
  OpenPanel(fixture);
  EXPECT_EQ(fixture.World().TimeScale(), 0.0f);
  TapOn(fixture, CloseButton(fixture));
  fixture.RunFor(0.5);
  EXPECT_EQ(fixture.World().TimeScale(), 3.0f);
}

TEST_F(StagePanel, TheCloseButtonCannotBeUsedBeforeTheSlideHasEnded) {
  TapOn(fixture, OpenButton(fixture));
  auto& close = *CloseButton(fixture).GetComponent<engine::ui::Button>();
  EXPECT_FALSE(close.interactable);
  EXPECT_GT(PanelY(fixture), 0.0f);

  // A tap on the close button while the panel is still coming in does nothing.
  TapOn(fixture, CloseButton(fixture));
  EXPECT_TRUE(Group(fixture).ActiveSelf());
  EXPECT_EQ(ButtonSoundsPlayed(fixture), std::vector<int>{0});
  EXPECT_FALSE(CloseButton(fixture).GetComponent<game::ButtonCloseSetting>()->isClicked);

  while (Slide(fixture).isMoving) fixture.Step();
  EXPECT_TRUE(close.interactable);
  TapOn(fixture, CloseButton(fixture));
  EXPECT_EQ(ButtonSoundsPlayed(fixture), (std::vector<int>{0, 1}));
  EXPECT_FALSE(close.interactable);
}

TEST_F(StagePanel, ClosingRisesOutOfSightInThirteenFramesAndASecondClickIsIgnored) {
  OpenPanel(fixture);
  auto* closer = CloseButton(fixture).GetComponent<game::ButtonCloseSetting>();
  TapOn(fixture, CloseButton(fixture));  // clicked in the second of the two frames
  int frames = 1;
  // Calling the handler directly goes round the button and its interactable flag, so the component
  // itself has to refuse the second click.
  closer->OnClick();  // a second click while closing, as a quick double tap gives
  while (Group(fixture).ActiveSelf()) {
    fixture.Step();
    ++frames;
  }
  EXPECT_EQ(frames, 13);
  EXPECT_EQ(ButtonSoundsPlayed(fixture), (std::vector<int>{0, 1}));
  EXPECT_EQ(BackdropAlpha(fixture), 0.0f);
  EXPECT_EQ(PanelY(fixture), game::ButtonCloseSetting::kClosedY);
}

TEST_F(StagePanel, OpeningAgainAfterALongTimeStartsTheSlideAfresh) {
  OpenPanel(fixture);
  TapOn(fixture, CloseButton(fixture));
  fixture.RunFor(5.0);
  ASSERT_FALSE(Group(fixture).ActiveSelf());

  TapOn(fixture, OpenButton(fixture));  // the click frame is the slide's first
  // One step of a sixtieth of a second from 720, not five seconds' worth to the end.
  const float first = 720.0f - (720.0f + 5.0f) * 25.0f / 60.0f;
  // The step covers 25/60 of the way from 720 to -5, about 302.1, which leaves the panel near
  // 417.9.
  EXPECT_NEAR(PanelY(fixture), first, 0.5f);
  EXPECT_FALSE(CloseButton(fixture).GetComponent<engine::ui::Button>()->interactable);
  EXPECT_LT(BackdropAlpha(fixture), 0.1f);
  int frames = 1;
  while (Slide(fixture).isMoving) {
    fixture.Step();
    ++frames;
  }
  // Aiming at -5 rather than 0 lets the slide pass its resting place in a finite number of frames.
  // With each frame leaving 35/60 of the distance, 725 shrinks to about 5.7 after nine frames and
  // 3.3 after ten, so height 0 is first passed in the tenth.
  EXPECT_EQ(frames, 10);
}

TEST_F(StagePanel, ThePressesOfThePanelNeverReachTheColourRing) {
  OpenPanel(fixture);
  auto* controller =
      Named(fixture, "Color Circle Controller").GetComponent<game::ColorCircleControllerNoInst>();
  const int before = controller->GetBackGroundColor();
  fixture.Script().Drag(fixture.NextInputFrame(), {400.0f, 300.0f}, {400.0f, 420.0f}, 6);
  fixture.Step(10);
  EXPECT_EQ(controller->GetBackGroundColor(), before);
  EXPECT_FALSE(Named(fixture, "Color Circle").ActiveSelf());
}

TEST_F(StagePanel, TheCreditsOpenOverThePanelAndATapClosesThem) {
  OpenPanel(fixture);
  TapOn(fixture, Named(fixture, "Button Credit"));
  engine::GameObject& credits = Named(fixture, "Credit Panel");
  EXPECT_TRUE(credits.ActiveInHierarchy());
  TapOn(fixture, credits);
  EXPECT_FALSE(credits.ActiveSelf());
  EXPECT_TRUE(Group(fixture).ActiveSelf());
  // Sound 0 comes twice, for the settings button and the credits button, and the single 1 is the
  // credits closing.
  EXPECT_EQ(ButtonSoundsPlayed(fixture), (std::vector<int>{0, 0, 1}));
}

// At 30 frames a second the backdrop's fades take four frames each way.
TEST(SettingPanel, AtThirtyFramesASecondTheBackdropFadesInAndOutInFourFrames) {
  testing_support::GameFixture fixture;
  // Set before the scene loads, so that every frame of the test lasts a thirtieth of a second.
  fixture.Game().Clock().SetStep(1.0 / 30.0);
  fixture.Load("TitleScene");
  fixture.Step(2);
  OpenPanel(fixture);
  TapOn(fixture, CloseButton(fixture));
  fixture.RunFor(1.0);
  ASSERT_FALSE(Group(fixture).ActiveSelf());

  TapOn(fixture, OpenButton(fixture));
  auto* fade = Named(fixture, "Image Dark").GetComponent<game::ImageAlpha>();
  int frames = 1;
  // The cap turns a fade that never ends into a failed count instead of an endless loop.
  while (fade->isFadingIn && frames < 20) {
    fixture.Step();
    ++frames;
  }
  EXPECT_EQ(frames, 4);
  EXPECT_EQ(BackdropAlpha(fixture), 0.5f);

  while (Slide(fixture).isMoving) fixture.Step();
  TapOn(fixture, CloseButton(fixture));
  auto* closer = CloseButton(fixture).GetComponent<game::ButtonCloseSetting>();
  frames = 1;
  while (closer->isFadingOut && frames < 20) {
    fixture.Step();
    ++frames;
  }
  EXPECT_EQ(frames, 4);
  EXPECT_EQ(BackdropAlpha(fixture), 0.0f);
}

}  // namespace
