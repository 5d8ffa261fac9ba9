/*
 * Attaches each text widget to a label in a headless game and reads the label's alpha, its text or
 * its object's active state after stepping. The timing tests step 0.05 s at a time and sample the
 * alpha at chosen moments, with tolerances for a transition that falls a frame early or late. The
 * stage number comes from class-wide state, which its test sets before the label is built and
 * resets at the end.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_label.h"
#include "game/services/stage_manager.h"
#include "game/widgets/text_blink.h"
#include "game/widgets/tmp_active_false.h"
#include "game/widgets/tmp_fade.h"
#include "game/widgets/tmp_stage.h"
#include "tests/support/headless_game.h"

namespace {

using testing_support::HeadlessGame;
namespace ui = engine::ui;

// The label is added before the widget that works on it. The default colour has three different
// channels, so a widget that touched more than the alpha would be noticed.
template <class Widget>
Widget* MakeLabelWith(engine::World& world, glm::vec4 color = {0.2f, 0.4f, 0.6f, 1.0f}) {
  world.BeginBuild();
  engine::GameObject* object = world.CreateObject("Label");
  object->AddComponent<ui::RectTransform>();
  object->AddComponent<ui::RichLabel>()->color = color;
  auto* widget = object->AddComponent<Widget>();
  world.EndBuild();
  return widget;
}

float LabelAlpha(const engine::Component& widget) {
  return widget.Object().GetComponent<ui::Label>()->color.a;
}

// The label's alpha at each of the given times after the first frame, stepping 0.05 s.
std::vector<float> AlphaAt(HeadlessGame& game, const engine::Component& widget,
                           const std::vector<double>& times) {
  std::vector<float> out;
  // The clock runs on from one sample to the next, so the times must ascend; it starts at 0 again
  // with each call. The 1e-9 absorbs the rounding of repeated 0.05 sums, which could otherwise
  // cost an extra step.
  double now = 0.0;
  for (double t : times) {
    while (now < t - 1e-9) {
      game.Step();
      now += 0.05;
    }
    out.push_back(LabelAlpha(widget));
  }
  return out;
}

TEST(TextBlink, FadesInForHalfASecondHoldsASecondFadesOutForASecondAndAgain) {
  HeadlessGame game(0.05);
  game.World().SetTimeScale(0.0f);  // real time: the prompt blinks in a paused game too
  auto* blink = MakeLabelWith<game::TextBlink>(game.World());
  game.Step();  // starts: hidden, and the real-time step begins
  EXPECT_FLOAT_EQ(LabelAlpha(*blink), 0.0f);
  const glm::vec4 color = blink->Object().GetComponent<ui::Label>()->color;
  EXPECT_EQ(glm::vec3(color), glm::vec3(0.2f, 0.4f, 0.6f)) << "only the alpha changes";
  // Fading in changes the alpha by 0.1 a frame and fading out by 0.05, and the bounds from 1.55 s
  // on leave room for about a frame of drift.
  const std::vector<float> alphas =
      AlphaAt(game, *blink, {0.25, 0.55, 1.0, 1.55, 2.05, 2.55, 2.85, 3.1});
  EXPECT_NEAR(alphas[0], 0.5f, 1e-4f);  // half way in
  EXPECT_FLOAT_EQ(alphas[1], 1.0f);     // in after 0.5 s (the step past 1 is clamped)
  EXPECT_FLOAT_EQ(alphas[2], 1.0f);     // holding
  EXPECT_GE(alphas[3], 0.94f);          // holding ends a second after it began
  EXPECT_NEAR(alphas[4], 0.5f, 0.06f);  // half way out
  EXPECT_LE(alphas[5], 0.11f);          // out a second later
  EXPECT_GT(alphas[6], 0.3f);           // and in again
  EXPECT_FLOAT_EQ(alphas[7], 1.0f);
}

TEST(TMPFade, HoldsASecondFadesOutInHalfASecondThenHidesItsObjectForGood) {
  HeadlessGame game(0.05);
  auto* fade = MakeLabelWith<game::TMPFade>(game.World());
  engine::GameObject& object = fade->Object();
  // The first frame starts it, with a step of 0.
  const std::vector<float> alphas = AlphaAt(game, *fade, {0.05, 1.0, 1.3});
  EXPECT_FLOAT_EQ(alphas[0], 1.0f);
  EXPECT_FLOAT_EQ(alphas[1], 1.0f) << "the label is left alone while it holds";
  EXPECT_NEAR(alphas[2], 0.5f, 0.11f) << "two a second down after the hold";
  // Six more frames reach 1.55 s, just past the end of the fade at 1.5 s.
  game.Step(6);
  EXPECT_FALSE(object.ActiveSelf());
  EXPECT_FLOAT_EQ(object.GetComponent<ui::Label>()->color.a, 0.0f);
  object.SetActive(true);
  game.Step();
  EXPECT_FALSE(object.ActiveSelf()) << "it does not come back";
}

TEST(TMPActiveFalse, HidesItsLabelWhenTheSceneStarts) {
  HeadlessGame game;
  engine::World& world = game.World();
  world.BeginBuild();
  engine::GameObject* text = world.CreateObject("Text");
  world.CreateObject("Hider")->AddComponent<game::TMPActiveFalse>()->_TMPText = text;
  // This one has no text set, and the step below must get past it without a fault.
  world.CreateObject("Hider of nothing")->AddComponent<game::TMPActiveFalse>();
  world.EndBuild();
  EXPECT_TRUE(text->ActiveSelf()) << "visible while the scene is laid out";
  game.Step();
  EXPECT_FALSE(text->ActiveSelf());
}

TEST(TMPStage, ShowsTheCurrentStage) {
  HeadlessGame game;
  game::StageManager::nowPlayingStage = 37;
  auto* stage = MakeLabelWith<game::TMPStage>(game.World());
  game.Step();
  EXPECT_EQ(stage->Object().GetComponent<ui::Label>()->text, "37");
  // The stage number is static and outlives the game object, so it would otherwise leak into later
  // tests.
  game::StageManager::ResetClassWideState();
}

}  // namespace
