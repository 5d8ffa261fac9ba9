/*
 * Checks three things that change how fast the game runs: a toggle for triple speed, a button that
 * speeds up while held, and a menu panel that pauses. They share a single value, the world's time
 * scale, so the last test also checks that the panel gives back what the toggle had set. The
 * fixture loads one scene holding all three and steps once, which lets the toggle start and put
 * the speed back to 1. Input goes through scripted taps and presses, while the panel is opened and
 * closed directly.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_event.h"
#include "game/scenes/scene_parts.h"
#include "game/scenes/templates/stage_play_templates.h"
#include "game/stageplay/button_speed.h"
#include "game/stageplay/button_speed_toggle.h"
#include "game/stageplay/menu_panel_time.h"
#include "tests/game/stageplay/stage_play_test_support.h"

namespace {

using game::ButtonSpeedToggle;
using stage_play_test::ButtonSoundsPlayed;
using stage_play_test::FindAny;
using stage_play_test::ScreenPointOf;
using stage_play_test::Tap;
using testing_support::GameFixture;

// The stage's buttons, a hold-to-speed button and a closed menu panel that pauses.
void SpeedScene(engine::World& inputWorld) {
  game::CreateServices(inputWorld);
  engine::GameObject& canvas = *game::CreateCanvas(inputWorld);
  game::CreateStageButtons(inputWorld, canvas);

  engine::GameObject* hold = inputWorld.CreateObject("Button Hold Speed", &canvas);
  hold->AddComponent<engine::ui::RectTransform>()->SetSize(100.0f, 100.0f);
  hold->GetTransform().SetLocalPosition({-300.0f, 0.0f, 0.0f});  // clear of the stage buttons
  hold->AddComponent<engine::ui::Image>();
  auto* button = hold->AddComponent<engine::ui::Button>();
  auto* speed = hold->AddComponent<game::ButtonSpeed>();
  // The button reports the press and the release as two separate events, and ButtonSpeed needs
  // both: without the second the game would stay fast.
  button->onPointerDown.AddListener(engine::ui::Bind(speed, &game::ButtonSpeed::PointerDown));
  button->onPointerUp.AddListener(engine::ui::Bind(speed, &game::ButtonSpeed::PointerUp));

  engine::GameObject* panel = inputWorld.CreateObject("Setting Panel", &canvas);
  panel->AddComponent<engine::ui::RectTransform>()->SetSize(400.0f, 300.0f);
  panel->AddComponent<game::MenuPanelTime>();
  // Starts closed, because an active panel sets the time scale to 0 and the game would begin
  // paused.
  panel->SetActive(false);
}

struct SpeedFixture : ::testing::Test {
  GameFixture fixture;
  void SetUp() override {
    fixture.World().RegisterScene("Stage4", SpeedScene);
    fixture.World().SetTimeScale(3.0f);  // left over from somewhere else
    fixture.Load("Stage4");
    fixture.Step();
  }
  // Also reaches the closed panel, which is inactive.
  engine::GameObject& Object(const char* inputName) { return *FindAny(fixture.World(), inputName); }
  float TimeScale() { return fixture.World().TimeScale(); }
};

TEST_F(SpeedFixture, ToggleSwitchesTripleSpeedOnAndOffWithItsSoundAndColour) {
  EXPECT_EQ(TimeScale(), 1.0f);  // the toggle's start
  auto* toggle = Object("Button Speed").GetComponent<ButtonSpeedToggle>();
  struct Step {
    bool toggled;
    glm::vec4 color;
    float timeScale;
  };
  for (const Step& s : {Step{true, ButtonSpeedToggle::kFastColor, 3.0f},
                        Step{false, ButtonSpeedToggle::kNormalColor, 1.0f}}) {
    Tap(fixture, ScreenPointOf(Object("Button Speed")));
    fixture.Step();
    EXPECT_EQ(toggle->isToggled, s.toggled);
    EXPECT_EQ(toggle->_Image->color, s.color);
    EXPECT_EQ(TimeScale(), s.timeScale);
  }
  // Both directions play the same sound, one play for each tap.
  EXPECT_EQ(ButtonSoundsPlayed(fixture), (std::vector<int>{2, 2}));
  // Checked by its numbers, because the loop above compares against the constant itself and would
  // not notice if it changed.
  EXPECT_EQ(ButtonSpeedToggle::kFastColor, glm::vec4(0.07199998f, 0.9f, 0.2099998f, 1.0f));
}

TEST_F(SpeedFixture, HoldingRunsTheGameThreeTimesAsFastUntilReleased) {
  engine::GameObject& hold = Object("Button Hold Speed");
  const glm::vec2 where = ScreenPointOf(hold);
  const int press = fixture.NextInputFrame();
  // The press falls on the first step below and the release on the 31st: 1 + 20 + 10 steps.
  fixture.Script().Press(press, where).Release(press + 30, where);
  fixture.Step();
  // Taken after the step that carries the press, so that the 20 steps measured run at triple speed
  // throughout: 3 x 20 / 60 = 1 s of game time.
  const double start = fixture.World().GetTime().time;
  fixture.Step(20);
  EXPECT_EQ(TimeScale(), 3.0f);
  EXPECT_NEAR(fixture.World().GetTime().time - start, 3.0 * 20.0 / 60.0, 1e-4);
  EXPECT_FLOAT_EQ(hold.GetTransform().LocalScale().x, 1.2f);
  fixture.Step(10);  // released
  EXPECT_EQ(TimeScale(), 1.0f);
  // The speed is back at once, but the button takes some frames to shrink from 1.2 to its normal
  // size.
  fixture.Step(10);
  EXPECT_FLOAT_EQ(hold.GetTransform().LocalScale().x, 1.0f);
  EXPECT_FALSE(hold.GetComponent<game::ButtonSpeed>()->isButtonSizeChange);
}

TEST_F(SpeedFixture, AnOpenPanelPausesAndClosingResumesTheSpeedItFound) {
  Tap(fixture, ScreenPointOf(Object("Button Speed")));
  fixture.Step();
  ASSERT_EQ(TimeScale(), 3.0f);
  engine::GameObject& panel = Object("Setting Panel");
  panel.SetActive(true);
  // Checked without a step: opening the panel stops time immediately.
  EXPECT_EQ(TimeScale(), 0.0f);
  const double pausedAt = fixture.World().GetTime().time;
  fixture.Step(30);
  // Exact equality is right here, as 30 paused frames add nothing at all to the time.
  EXPECT_EQ(fixture.World().GetTime().time, pausedAt);
  panel.SetActive(false);
  // Back to 3 and not to 1: the panel restores the speed that was set when it opened.
  EXPECT_EQ(TimeScale(), 3.0f);
}

}  // namespace
