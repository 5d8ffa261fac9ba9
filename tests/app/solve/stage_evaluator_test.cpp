/*
 * Plays stages through an evaluator and checks when an evaluation ends: at the clear, when every
 * walker is lost, once the stage has settled into pacing, or at the frame limit. Shipped replays
 * are read from the resources and run both through Evaluate, which stops early, and through Play,
 * which goes on to the next stage. One evaluator is also reused for several replays to show that a
 * run leaves nothing behind.
 */
#include "app/solve/stage_evaluator.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/text/text.h"

namespace {

game::Replay ShippedReplay(int stage) {
  char name[32];
  // The number is padded to two digits, so stage 7 reads replays/stage07.replay.
  std::snprintf(name, sizeof name, "replays/stage%02d.replay", stage);
  const engine::text::TextResult text = engine::text::ReadTextResource(name);
  // EXPECT is used because a failing ASSERT returns without a value and so cannot stand in a
  // function that returns a replay; after a failed read the code carries on.
  EXPECT_TRUE(text) << name;
  const game::ReplayReadResult read = game::ReadReplay(text.text);
  EXPECT_TRUE(read.Ok()) << name;
  return read.replay;
}

class ShippedReplayEvaluation : public ::testing::TestWithParam<int> {};

TEST_P(ShippedReplayEvaluation, ClearsTheStageAsTheWholePlayDoes) {
  const solve::StageEvaluator evaluator({GetParam(), {}});
  const game::Replay replay = ShippedReplay(GetParam());
  const solve::Evaluation evaluation = evaluator.Evaluate(replay);
  const game::StageOutcome played = evaluator.Play(replay);

  EXPECT_TRUE(evaluation.cleared);
  EXPECT_EQ(evaluation.stars, 3);
  EXPECT_EQ(played.stars, 3);
  EXPECT_EQ(played.state, game::GameState::NEXT_STAGE);
  // The evaluation stops at the clear; the whole play goes on to the tap.
  EXPECT_LT(evaluation.frames, played.frames);
  EXPECT_GT(evaluation.playFrame, 0);
  EXPECT_LT(evaluation.playFrame, replay.actions.front().frame);
}

INSTANTIATE_TEST_SUITE_P(Stages, ShippedReplayEvaluation, ::testing::Values(1, 7, 12),
                         [](const auto& info) { return "Stage" + std::to_string(info.param); });

TEST(StageEvaluator, AStageThatOnlyPacesStopsOnceItHasSettled) {
  // Stage 1 with no input: the walkers run to the red wall and back for ever.
  const solve::StageEvaluator evaluator({1, {}});
  const solve::Evaluation evaluation = evaluator.Evaluate({});

  EXPECT_FALSE(evaluation.cleared);
  EXPECT_FALSE(evaluation.finished);
  EXPECT_EQ(evaluation.stars, 0);
  EXPECT_EQ(evaluation.walkerCount, 3);
  EXPECT_LT(evaluation.frames, 60 * 60);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(evaluation.walkers[size_t(k)].fate, solve::WalkerFate::PLAYING) << k;
    EXPECT_GT(evaluation.walkers[size_t(k)].nearestGoal, 1.0f) << k;
  }
}

TEST(StageEvaluator, AStageWhereEveryWalkerDiesIsFinished) {
  // Stage 3 with no input: every walker turns at the red wall and runs off the open end of
  // the floor.
  const solve::StageEvaluator evaluator({3, {}});
  const solve::Evaluation evaluation = evaluator.Evaluate({});

  EXPECT_TRUE(evaluation.finished);
  EXPECT_EQ(evaluation.lost, 4);
  EXPECT_EQ(evaluation.out, 0);
  ASSERT_EQ(evaluation.walkerCount, 4);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(evaluation.walkers[size_t(k)].fate, solve::WalkerFate::LOST) << k;
    EXPECT_GT(evaluation.walkers[size_t(k)].fateFrame, 0) << k;
  }
  // The loss of the last walker is what ends the evaluation, so its frame equals the frame count.
  EXPECT_EQ(evaluation.walkers[3].fateFrame, evaluation.frames);
}

TEST(StageEvaluator, AnEvaluationSeesNothingOfTheOneBefore) {
  const solve::StageEvaluator evaluator({12, {}});
  const game::Replay shipped = ShippedReplay(12);
  const solve::Evaluation first = evaluator.Evaluate(shipped);
  // Two different replays run in between, one empty and one made for stage 7, so state carried
  // over in the evaluator would show in the fourth run.
  evaluator.Evaluate({});
  evaluator.Evaluate(ShippedReplay(7));
  const solve::Evaluation again = evaluator.Evaluate(shipped);

  EXPECT_TRUE(solve::SameOutcome(first, again));
  // Start-up is counted as part of the processor time, so the total has to exceed it.
  EXPECT_GT(first.cpuSeconds, first.startupSeconds);
  EXPECT_GT(first.startupSeconds, 0.0);
}

TEST(StageEvaluator, TheFrameLimitEndsAnEvaluation) {
  const solve::StageEvaluator evaluator({1, {}});
  solve::EvaluationLimits limits;
  limits.frameLimit = 100;
  const solve::Evaluation evaluation = evaluator.Evaluate({}, limits);

  EXPECT_EQ(evaluation.frames, 100);
  EXPECT_FALSE(evaluation.cleared);
  EXPECT_FALSE(evaluation.finished);
}

}  // namespace
