// The colour change without a drag: keys 1 to 8, and a tap that leaves the ring open for a
// second tap; and the ways an open ring is left without a change.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/input/keys.h"
#include "tests/game/colorlayers/color_stage_fixture.h"

namespace {

using colorlayers_test::ColorStage;
using engine::input::DigitKey;
using Mode = game::ColorCircleControllerNoInst::RingMode;

// A block of every colour and a walker of each ring colour, on a white background.
struct RingChoice : ColorStage {
  static constexpr int kWhite = 9;
  void SetUp() override {
    for (int color = 0; color < game::COLOR_COUNT; ++color)
      AddBlock(std::string(game::COLOR_NAMES[size_t(color)]), {-5.0f + float(color), -3.0f});
    Build(kWhite);
    for (int color = 0; color < game::RING_COLOR_COUNT; ++color)
      AddWalker(color, {-5.0f + float(color), 2.0f});
    game.Step();
  }

  // The names of the hidden blocks and the colours of the hidden walkers.
  std::set<std::string> Hidden() {
    std::set<std::string> hidden;
    for (int k = 0; k < controller->stageObjectLength; ++k) {
      engine::GameObject* o = controller->stageObject[size_t(k)].sceneObject.Get();
      if (o && !o->ActiveSelf()) hidden.insert(o->Name());
    }
    for (int k = 0; k < controller->peopleObjectLength; ++k) {
      engine::GameObject* o = controller->peopleObject[size_t(k)].sceneObject.Get();
      if (o && !o->ActiveSelf())
        hidden.insert("walker " + controller->peopleObject[size_t(k)].tagName);
    }
    return hidden;
  }

  void Tap(glm::vec2 inputWorld) {
    game.Script().Tap(Now(), Screen(inputWorld));
    game.Step(2);
  }
  void Key(int inputSector) {
    game.Script().KeyTap(Now(), DigitKey(inputSector + 1));
    game.Step();
  }
  bool RingShown() const { return pieces.colorCircle->ActiveSelf(); }
};

std::string SectorName(const ::testing::TestParamInfo<int>& inputInfo) {
  return std::string(game::COLOR_NAMES[size_t(inputInfo.param)]) + "_Key" +
         std::to_string(inputInfo.param + 1);
}

struct EveryKey : RingChoice, ::testing::WithParamInterface<int> {};

TEST_P(EveryKey, HidesWhatTheDragToItsSectorHides) {
  const int sector = GetParam();
  PressAndMove({0.0f, 0.0f}, {Toward(45.0f * float(sector), 0.75f)});
  Release();
  const std::set<std::string> byDrag = Hidden();
  ASSERT_EQ(controller->GetBackGroundColor(), sector);
  ASSERT_EQ(byDrag.size(), 2u);  // its block and its walker

  controller->ChangeColorTutorial(kWhite);
  game.Step();
  ASSERT_EQ(Hidden(), std::set<std::string>{"White Block"});
  const int soundsBefore = ColorSoundPlays(sector);
  const int ripplesBefore = LiveRipples();

  Key(sector);
  EXPECT_EQ(controller->GetBackGroundColor(), sector);
  EXPECT_EQ(Hidden(), byDrag);
  EXPECT_EQ(ColorSoundPlays(sector), soundsBefore + 1);
  EXPECT_EQ(LiveRipples(), ripplesBefore + 1);
}

INSTANTIATE_TEST_SUITE_P(RingSectors, EveryKey, ::testing::Range(0, game::RING_COLOR_COUNT),
                         SectorName);

TEST_F(RingChoice, AKeyShowsTheRingAMomentWithItsSectorFramedInTheMiddleOfTheView) {
  Key(3);
  EXPECT_TRUE(RingShown());
  ExpectNear(pieces.colorCircle->GetTransform().Position(), {0.0f, 0.0f, -1.0f});
  engine::GameObject* frame = pieces.colorCircle->FindChild("Chosen Sector");
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->ActiveSelf());
  EXPECT_FLOAT_EQ(frame->GetTransform().LocalEulerAngles().z, -135.0f);
  // The ripple starts where the ring is.
  ExpectNear(controller->colorCircleLayer[0]->GetTransform().Position(), {0.0f, 0.0f, 0.199f});
  game.RunFor(game::ColorCircleControllerNoInst::kKeyRingSeconds - 0.1);
  EXPECT_TRUE(RingShown());
  game.RunFor(0.15);
  EXPECT_FALSE(RingShown());

  // The background's own colour: the ring shows it, nothing changes.
  Key(3);
  EXPECT_TRUE(RingShown());
  EXPECT_EQ(ColorSoundPlays(3), 1);
}

TEST_F(RingChoice, KeysNineAndZeroAndKeysOutsidePlayChooseNothing) {
  game.Script().KeyTap(Now(), DigitKey(9)).KeyTap(Now() + 2, DigitKey(0));
  game.Step(4);
  EXPECT_EQ(controller->GetBackGroundColor(), kWhite);
  game::MainManager::gameState = game::GameState::PRE_CLEAR;
  Key(2);
  game::MainManager::gameState = game::GameState::INGAME;
  pieces.settingPanel->SetActive(true);
  Key(2);
  pieces.settingPanel->SetActive(false);
  game.Device().SetInFocus(false);
  Key(2);
  EXPECT_EQ(controller->GetBackGroundColor(), kWhite);
  EXPECT_EQ(AllColorSoundPlays(), 0);
  EXPECT_FALSE(RingShown());
}

TEST_F(RingChoice, AControllersShouldersStepRoundTheRing) {
  auto shoulder = [&](engine::input::Key inputKey) {
    game.Script().KeyTap(Now(), inputKey);
    game.Step();
  };
  // From white, which the ring does not offer, onto its first sector and on.
  shoulder(engine::input::Key::PAD_RIGHT_SHOULDER);
  EXPECT_EQ(controller->GetBackGroundColor(), 0);
  shoulder(engine::input::Key::PAD_RIGHT_SHOULDER);
  EXPECT_EQ(controller->GetBackGroundColor(), 1);
  shoulder(engine::input::Key::PAD_LEFT_SHOULDER);
  shoulder(engine::input::Key::PAD_LEFT_SHOULDER);
  EXPECT_EQ(controller->GetBackGroundColor(), 7);  // round past the top
  EXPECT_EQ(Hidden(), (std::set<std::string>{"Purple Block", "walker Purple"}));
  EXPECT_TRUE(RingShown());
}

TEST_F(RingChoice, AShortTapLeavesTheRingOpenAndASecondTapOnASectorChooses) {
  Tap({1.0f, 0.5f});
  EXPECT_TRUE(RingShown());
  EXPECT_EQ(controller->ringMode, Mode::OPEN);
  game.RunFor(2.0);  // it waits as long as it takes
  EXPECT_TRUE(RingShown());
  Tap(glm::vec2(1.0f, 0.5f) + Toward(90.0f, 0.75f));
  EXPECT_EQ(controller->GetBackGroundColor(), 2);
  EXPECT_EQ(Hidden(), (std::set<std::string>{"Orange Block", "walker Orange"}));
  EXPECT_FALSE(RingShown());
  EXPECT_EQ(AllColorSoundPlays(), 1);
  // The second tap opened no new ring: the next tap opens one afresh.
  Tap({-1.0f, 0.0f});
  EXPECT_EQ(controller->ringMode, Mode::OPEN);
  ExpectNear(pieces.colorCircle->GetTransform().Position(), {-1.0f, 0.0f, -1.0f});
}

// Every way of leaving an open ring without choosing changes nothing.
TEST_F(RingChoice, AnOpenRingIsLeftUnchangedByATapOutsideInItsHoleOnAControlOrByCancel) {
  struct Leave {
    const char* how;
    std::function<void()> act;
  };
  const Leave ways[] = {
      {"tap beyond the ring", [&] { Tap(Toward(0.0f, 1.4f)); }},
      {"tap in the hole", [&] { Tap(Toward(200.0f, 0.2f)); }},
      {"tap on a control",
       [&] {
         game.Script().Tap(Now(), engine::ui::ScreenRectOf(*button).Center());
         game.Step(2);
       }},
      {"cancel", [&] { EXPECT_TRUE(controller->CancelRing()); }},
  };
  for (const Leave& way : ways) {
    SCOPED_TRACE(way.how);
    Tap({0.0f, 0.0f});
    ASSERT_EQ(controller->ringMode, Mode::OPEN);
    way.act();
    game.Step();
    EXPECT_FALSE(RingShown());
    EXPECT_EQ(controller->ringMode, Mode::CLOSED);
  }
  EXPECT_FALSE(controller->CancelRing());  // nothing open
  EXPECT_EQ(controller->GetBackGroundColor(), kWhite);
  EXPECT_EQ(AllColorSoundPlays(), 0);
}

TEST_F(RingChoice, ADragLetGoInTheHoleOrAHeldPressChangesNothingAndClosesTheRing) {
  // Out of the hole past the band (no sector entered on the way) and back into the hole.
  PressAndMove({0.0f, 0.0f}, {Toward(10.0f, 0.3f), Toward(10.0f, 1.3f), Toward(180.0f, 1.3f),
                              Toward(180.0f, 0.2f)});
  Release();
  EXPECT_FALSE(RingShown());
  // A press held in the hole for a while, let go there.
  PressAndMove({0.0f, 0.0f}, {});
  game.RunFor(0.5);
  Release();
  EXPECT_FALSE(RingShown());
  EXPECT_EQ(controller->GetBackGroundColor(), kWhite);
  EXPECT_EQ(AllColorSoundPlays(), 0);
}

TEST_F(RingChoice, TheDragStillChangesAsItGoesAndClosesOnRelease) {
  PressAndMove({0.0f, 0.0f}, {Toward(0.0f, 0.75f), Toward(90.0f, 0.75f)});
  Release();
  EXPECT_EQ(controller->GetBackGroundColor(), 2);
  EXPECT_EQ(AllColorSoundPlays(), 2);
  EXPECT_FALSE(RingShown());
}

}  // namespace
