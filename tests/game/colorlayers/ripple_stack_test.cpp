#include <gtest/gtest.h>

#include "tests/game/colorlayers/color_stage_fixture.h"

namespace {

using colorlayers_test::ColorStage;
using colorlayers_test::kBlue;
using colorlayers_test::kGreen;
using colorlayers_test::kRed;

struct RippleStack : ColorStage {
  engine::GameObject* redBlock = nullptr;
  void SetUp() override {
    redBlock = AddBlock("Red", {0.0f, 0.0f});
    Build(kBlue);
  }
  // Alternates red and green, so every call is a real change.
  void Changes(int count) {
    for (int i = 0; i < count; ++i)
      controller->ChangeColorTutorial(controller->GetBackGroundColor() == kRed ? kGreen : kRed);
  }
  float DepthOf(int slot) const {
    return controller->colorCircleLayer[size_t(slot)]->GetTransform().Position().z;
  }
};

TEST_F(RippleStack, ThirtyTwoLiveRipplesAndTheNextChangeMakesNone) {
  Changes(32);
  EXPECT_EQ(LiveRipples(), 32);
  for (int k = 0; k < 32; ++k) EXPECT_FLOAT_EQ(DepthOf(k), 0.199f - 0.0002f * float(k)) << k;
  EXPECT_EQ(controller->GetBackGroundColor(), kGreen);
  EXPECT_TRUE(redBlock->ActiveSelf());

  // The 33rd still hides, plays and refreshes; it only has no ripple.
  const int plays = ColorSoundPlays(kRed);
  controller->ChangeColorTutorial(kRed);
  EXPECT_EQ(controller->GetBackGroundColor(), kRed);
  EXPECT_FALSE(redBlock->ActiveSelf());
  EXPECT_EQ(ColorSoundPlays(kRed), plays + 1);
  EXPECT_EQ(CountObjects("Effect Circle"), 32);
}

TEST_F(RippleStack, FinishedRipplesAreCompactedAwayOldestFirst) {
  controller->ChangeColorTutorial(kRed);  // A, slot 0
  game.RunFor(0.4);
  controller->ChangeColorTutorial(kGreen);  // B, slot 1
  engine::GameObject* b = controller->colorCircleLayer[1].Get();
  ASSERT_TRUE(b);
  EXPECT_FLOAT_EQ(DepthOf(1), 0.1988f);
  game.RunFor(0.5);  // A has repainted the background and gone
  EXPECT_EQ(BackgroundName(), "Red");
  EXPECT_EQ(controller->CheckColorCircleExist(), 1);

  controller->ChangeColorTutorial(kRed);  // C: B moves down to slot 0, C takes slot 1
  EXPECT_EQ(controller->colorCircleLayer[0].Get(), b);
  EXPECT_FLOAT_EQ(DepthOf(0), 0.199f);
  EXPECT_FLOAT_EQ(DepthOf(1), 0.1988f);
  EXPECT_NE(controller->colorCircleLayer[1].Get(), b);
  for (int k = 2; k < 32; ++k) EXPECT_FALSE(controller->colorCircleLayer[size_t(k)]) << k;

  // Once all are gone the next ripple starts again at slot 0.
  game.RunFor(1.0);
  EXPECT_EQ(controller->CheckColorCircleExist(), -1);
  controller->ChangeColorTutorial(kGreen);
  EXPECT_TRUE(controller->colorCircleLayer[0]);
  EXPECT_FLOAT_EQ(DepthOf(0), 0.199f);
}

TEST_F(RippleStack, TheBackgroundFollowsTheRipplesInOrder) {
  // Ripples spread for 48 frames; the second starts 10 frames after the first.
  controller->ChangeColorTutorial(kRed);
  game.Step(10);
  controller->ChangeColorTutorial(kGreen);
  game.Step(37);
  EXPECT_EQ(BackgroundName(), "Blue") << "the background lags the colour by the spread time";
  game.Step(5);
  EXPECT_EQ(BackgroundName(), "Red");
  game.Step(10);
  EXPECT_EQ(BackgroundName(), "Green");
  EXPECT_EQ(CountObjects("Effect Circle"), 0);
}

TEST_F(RippleStack, PausedNothingRepaints) {
  controller->ChangeColorTutorial(kRed);
  game.World().SetTimeScale(0.0f);
  game.RunFor(3.0);
  EXPECT_EQ(BackgroundName(), "Blue");
  EXPECT_EQ(LiveRipples(), 1);
  game.World().SetTimeScale(1.0f);
  game.RunFor(0.85);
  EXPECT_EQ(BackgroundName(), "Red");
}

}  // namespace
