#include <gtest/gtest.h>

#include "tests/game/colorlayers/color_stage_fixture.h"

namespace {

using colorlayers_test::ColorStage;
using game::RingSectorAt;

struct SectorCase {
  float degrees;  // clockwise from straight up
  float radius;   // in ring radii
  int expected;   // colour index, -1 for none
};

TEST(RingSector, DirectionsAndBandPickTheSector) {
  const float s = 1.6f;
  const SectorCase cases[] = {
      {0.0f, 0.75f, 0},
      {90.0f, 0.75f, 2},
      {180.0f, 0.75f, 4},
      {270.0f, 0.75f, 6},
      {45.0f, 0.75f, 1},
      {135.0f, 0.75f, 3},
      {225.0f, 0.75f, 5},
      {315.0f, 0.75f, 7},
      // Top sector spans +-22.5 degrees: the single-precision constants keep both exact
      // boundary lines inside it, and a hair further falls to the neighbours.
      {22.5f, 0.75f, 0},
      {-22.5f, 0.75f, 0},
      {22.6f, 0.75f, 1},
      {-22.6f, 0.75f, 7},
      {67.4f, 0.75f, 1},
      {67.6f, 0.75f, 2},
      {202.4f, 0.75f, 4},
      {202.6f, 0.75f, 5},
      // The band: half the radius and the full radius count, inside or outside not.
      {0.0f, 0.5f, 0},
      {0.0f, 1.0f, 0},
      {0.0f, 0.49f, -1},
      {0.0f, 1.01f, -1},
      {90.0f, 0.0f, -1},
      {270.0f, 3.0f, -1},
  };
  for (const auto& c : cases) {
    const float r = glm::radians(c.degrees);
    const glm::vec2 offset = glm::vec2(std::sin(r), std::cos(r)) * c.radius * s;
    EXPECT_EQ(RingSectorAt(offset, s, 10), c.expected) << c.degrees << " degrees at " << c.radius;
  }
}

TEST(RingSector, OnlyTheRingsColoursAndTheConfiguredOnes) {
  // Every direction round the ring, with ten materials: never Pink or White.
  for (int step = 0; step < 3600; ++step) {
    const float r = glm::radians(float(step) * 0.1f);
    const int sector = RingSectorAt(glm::vec2(std::sin(r), std::cos(r)) * 0.75f, 1.0f, 10);
    ASSERT_GE(sector, 0) << step;
    ASSERT_LT(sector, 8) << step;
  }
  // With fewer materials the sectors beyond them change nothing.
  EXPECT_EQ(RingSectorAt({0.0f, -0.75f}, 1.0f, 3), -1);
  EXPECT_EQ(RingSectorAt({0.75f, 0.0f}, 1.0f, 3), 2);
}

struct RingInput : ColorStage {
  void SetUp() override { Build(colorlayers_test::kBlue); }
};

TEST_F(RingInput, ADragIntoASectorChangesTheColourWithSoundAndRipple) {
  const glm::vec2 at{1.0f, -0.5f};
  PressAndMove(at, {Toward(0.0f, 0.75f)});
  EXPECT_TRUE(pieces.colorCircle->ActiveSelf());
  ExpectNear(pieces.colorCircle->GetTransform().Position(), {at, -1.0f});
  ExpectNear(controller->mouseButtonDownWorldPosition, {at, -1.0f});
  EXPECT_EQ(controller->GetBackGroundColor(), 0);
  EXPECT_EQ(ColorSoundPlays(0), 1);
  ASSERT_EQ(LiveRipples(), 1);
  ExpectNear(controller->colorCircleLayer[0]->GetTransform().Position(), {at, 0.199f});

  // The right, down and left sectors through the pointer, as the table says.
  const std::pair<float, int> turns[] = {
      {90.0f, 2}, {180.0f, 4}, {270.0f, colorlayers_test::kBlue}, {90.0f, 2}};
  for (auto [degrees, color] : turns) {
    game.Script().Move(Now(), Screen(at + Toward(degrees, 0.75f)));
    game.Step();
    EXPECT_EQ(controller->GetBackGroundColor(), color) << degrees;
  }
  // PlayOneSound: the right-hand sound, still ringing, is stopped and started afresh.
  EXPECT_EQ(ColorSoundPlays(2), 2);
  const auto key =
      engine::audio::AudioSystem::KeyOf(*game::AudioManager::instance->soundSources[2]);
  int stops = 0;
  for (const auto& e : game.Audio().Recorder()->Events())
    stops += e.source == key && e.kind == engine::audio::NullAudioBackend::EventKind::STOP;
  EXPECT_EQ(stops, 1);
}

TEST_F(RingInput, OutsideTheBandNothingChanges) {
  PressAndMove({0.0f, 0.0f}, {Toward(90.0f, 0.3f), Toward(90.0f, 0.45f), Toward(90.0f, 1.2f),
                              Toward(0.0f, 2.0f)});
  EXPECT_TRUE(pieces.colorCircle->ActiveSelf());
  EXPECT_EQ(controller->GetBackGroundColor(), colorlayers_test::kBlue);
  EXPECT_EQ(AllColorSoundPlays(), 0);
  EXPECT_EQ(LiveRipples(), 0);
}

TEST_F(RingInput, TheCurrentColoursSectorDoesNothing) {
  PressAndMove({0.0f, 0.0f}, {Toward(270.0f, 0.75f), Toward(265.0f, 0.9f), Toward(275.0f, 0.6f)});
  EXPECT_EQ(controller->GetBackGroundColor(), colorlayers_test::kBlue);
  EXPECT_EQ(AllColorSoundPlays(), 0);
  EXPECT_EQ(LiveRipples(), 0);
}

TEST_F(RingInput, ASweepChangesOncePerSectorEntered) {
  // Clockwise from the blue (left) sector round to the top and on to orange, lingering
  // in every sector for several frames.
  std::vector<glm::vec2> path;
  for (float degrees = 270.0f; degrees <= 450.0f; degrees += 5.0f)
    path.push_back(Toward(degrees, 0.75f));
  PressAndMove({0.5f, 0.5f}, path);
  // Entered: purple, black, red, orange.
  EXPECT_EQ(controller->GetBackGroundColor(), colorlayers_test::kOrange);
  for (int color : {7, 0, 1, 2}) EXPECT_EQ(ColorSoundPlays(color), 1) << color;
  EXPECT_EQ(AllColorSoundPlays(), 4);
  EXPECT_EQ(LiveRipples(), 4);
  EXPECT_EQ(CountObjects("Effect Circle"), 4);
}

TEST_F(RingInput, APressOverAControlOpensNoRingAndAReleaseAnywhereClosesIt) {
  const glm::vec2 overButton = camera->ScreenToWorldPoint({160.0f, 620.0f, 0.0f});
  PressAndMove(overButton, {Toward(180.0f, 0.75f)});
  EXPECT_FALSE(pieces.colorCircle->ActiveSelf());
  EXPECT_EQ(controller->GetBackGroundColor(), colorlayers_test::kBlue);
  Release();

  // Opened on the playfield, released over the button: closed all the same.
  PressAndMove({1.0f, 1.0f}, {});
  EXPECT_TRUE(pieces.colorCircle->ActiveSelf());
  game.Script().Move(Now(), Screen(overButton));
  game.Script().Release(Now() + 1);
  game.Step(2);
  EXPECT_FALSE(pieces.colorCircle->ActiveSelf());
  EXPECT_EQ(AllColorSoundPlays(), 0);
}

TEST_F(RingInput, TheSettingsPanelClosesTheRingAndBlocksPresses) {
  PressAndMove({0.0f, 0.0f}, {});
  ASSERT_TRUE(pieces.colorCircle->ActiveSelf());
  pieces.settingPanel->SetActive(true);
  game.Step();
  EXPECT_FALSE(pieces.colorCircle->ActiveSelf());
  // Still held: dragging into a sector now changes nothing.
  game.Script().Move(Now(), Screen(Toward(0.0f, 0.75f)));
  game.Step();
  Release();
  PressAndMove({0.0f, 0.0f}, {Toward(0.0f, 0.75f)});
  EXPECT_FALSE(pieces.colorCircle->ActiveSelf());
  EXPECT_EQ(controller->GetBackGroundColor(), colorlayers_test::kBlue);
  Release();

  pieces.settingPanel->SetActive(false);
  PressAndMove({0.0f, 0.0f}, {Toward(0.0f, 0.75f)});
  EXPECT_EQ(controller->GetBackGroundColor(), 0);
}

TEST_F(RingInput, OnlyThePlayStatesTakeInput) {
  using game::GameState;
  for (int value = 0; value <= int(GameState::TUTORIAL_COLOR); ++value) {
    const auto state = GameState(value);
    const bool allowed = state == GameState::START || state == GameState::INGAME ||
                         state == GameState::TUTORIAL_COLOR;
    game::MainManager::gameState = state;
    PressAndMove({0.0f, 0.0f}, {});
    EXPECT_EQ(pieces.colorCircle->ActiveSelf(), allowed) << game::GameStateName(state);
    // Leaving play closes an open ring at the next frame.
    game::MainManager::gameState = GameState::PRE_CLEAR;
    game.Step();
    EXPECT_FALSE(pieces.colorCircle->ActiveSelf());
    Release();
  }
  EXPECT_EQ(AllColorSoundPlays(), 0);
}

TEST_F(RingInput, EveryChangeRefreshesTheOutlinesOnce) {
  const auto edgeRenders = [&] {
    int n = 0;
    for (const auto& r : backend->CameraRenders()) n += r.objectName == "Edge Camera";
    return n;
  };
  game.Step(3);
  EXPECT_EQ(edgeRenders(), 0);
  EXPECT_FALSE(pieces.edgeImage->ActiveSelf());
  controller->ChangeColorTutorial(colorlayers_test::kRed);
  EXPECT_EQ(edgeRenders(), 1);
  EXPECT_FALSE(pieces.edgeCamera->GetComponent<engine::render::Camera>()->Enabled());
  EXPECT_TRUE(pieces.edgeImage->ActiveSelf());
  controller->ChangeColorTutorial(colorlayers_test::kRed);  // already red: nothing
  EXPECT_EQ(edgeRenders(), 1);

  // Outlines off: the picture is still refreshed, but the image is not brought back.
  pieces.edgeImage->SetActive(false);
  game::StageManager::edgeEnable = 1;
  controller->ChangeColorTutorial(colorlayers_test::kGreen);
  EXPECT_EQ(edgeRenders(), 2);
  EXPECT_FALSE(pieces.edgeImage->ActiveSelf());
}

}  // namespace
