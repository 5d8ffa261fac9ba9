/*
 * Runs the stage search against two kinds of evaluator. Real stages go through a worker pool, and
 * the best replay is then played in full by a separate evaluator. The later tests swap in
 * RuleStage, a few frame rules whose best answer is known beforehand, so the number of changes,
 * the budget and the gap can be checked exactly. A counter held by each of those tests records how
 * many replays the search asked for.
 */
#include "app/solve/stage_search.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/solve/evaluation_pool.h"
#include "app/solve/solver_run.h"

namespace {

solve::StageColors ColorsOf(int stage) {
  std::string error;
  const auto record = solve::ReadStageRecord(stage, {}, error);
  EXPECT_TRUE(record) << error;
  // A stage that cannot be read is recorded as a failure and yields default colours, so the empty
  // optional is not dereferenced.
  return record ? solve::StageColorsOf(*record) : solve::StageColors{};
}

solve::SearchResult Solve(int stage, int workers, long budget, int tolerance = 0) {
  // Declared before the pool, so it is destroyed after it and outlives the job built on it.
  const solve::StageEvaluator evaluator({stage, {}});
  solve::WorkerPool pool(workers, solve::EvaluationJob(evaluator));
  solve::SearchSettings settings;
  settings.evaluationBudget = budget;
  settings.toleranceFrames = tolerance;
  return solve::SearchStage(ColorsOf(stage), solve::PoolEvaluator(pool), settings);
}

class FirstStages : public ::testing::TestWithParam<int> {};

TEST_P(FirstStages, AreSolvedFromScratchWithinASmallBudget) {
  const int stage = GetParam();
  const solve::SearchResult result = Solve(stage, 2, 600);

  ASSERT_TRUE(result.minChangesThreeStar) << "no three stars in " << result.evaluated;
  EXPECT_LE(result.evaluated, 600);
  EXPECT_TRUE(result.best.solution);
  EXPECT_EQ(int(result.best.replay.actions.size()), *result.minChangesThreeStar);
  EXPECT_EQ(result.noInput.evaluation.stars, 0);
  // Played in full from a world of its own, as the game plays a replay file.
  const game::StageOutcome played = solve::StageEvaluator({stage, {}}).Play(result.best.replay);
  EXPECT_EQ(played.stars, 3);
  EXPECT_EQ(played.state, game::GameState::NEXT_STAGE);
}

INSTANTIATE_TEST_SUITE_P(Solver, FirstStages, ::testing::Values(1, 2, 3, 4),
                         [](const auto& info) { return "Stage" + std::to_string(info.param); });

TEST(StageSearch, FindsTheSameWhateverTheNumberOfWorkers) {
  const solve::SearchResult alone = Solve(5, 1, 250);
  const solve::SearchResult shared = Solve(5, 3, 250);

  // Both runs spend the whole budget, so the comparison also covers the point where the search is
  // cut off.
  EXPECT_EQ(alone.evaluated, 250);
  EXPECT_EQ(shared.evaluated, 250);
  EXPECT_EQ(alone.best.replay, shared.best.replay);
  EXPECT_TRUE(solve::SameOutcome(alone.best.evaluation, shared.best.evaluation));
  EXPECT_EQ(alone.minChangesThreeStar, shared.minChangesThreeStar);
}

TEST(StageSearch, ASolutionWithATolerancePlaysWithItsChoicesMoved) {
  const solve::SearchResult result = Solve(2, 2, 200, 6);
  ASSERT_TRUE(result.minChangesThreeStar);
  const solve::StageEvaluator evaluator({2, {}});
  for (int shift : {-6, 6}) {
    game::Replay moved = result.best.replay;
    // All changes move together, so the gaps between them stay; a change at frame 120 would be
    // tried at 114 and 126.
    for (game::ReplayAction& action : moved.actions) action.frame += shift;
    EXPECT_EQ(evaluator.Play(moved).stars, 3) << "moved by " << shift;
  }
}

// ---- the search on a stage of its own: a made-up stage whose evaluations are rules

// Walkers out for a replay: one for a change to colour 2 in frames 300..340, two more when
// the colour changes back to 0 between 30 and 60 frames after that. Any other choice
// costs nothing and does nothing.
solve::Evaluation RuleStage(const game::Replay& replay) {
  solve::Evaluation e;
  e.walkerCount = 3;
  e.playFrame = 13;
  e.frames = 900;
  for (int k = 0; k < 3; ++k)
    e.walkers[size_t(k)] = {solve::WalkerFate::PLAYING, -1, 5.0f, -3.0f, 0.0f};
  // The frame of the first change that counts, or -1 before it; a later change to colour 2 does
  // not reset it. With colour 2 at 310 and colour 0 at 350, 350 lies in 340..370 and all three
  // walkers get out.
  int opened = -1;
  for (const game::ReplayAction& action : replay.actions) {
    if (action.color == 2 && action.frame >= 300 && action.frame <= 340 && opened < 0)
      opened = action.frame;
    if (action.color == 0 && opened >= 0 && action.frame >= opened + 30 &&
        action.frame <= opened + 60)
      e.out = 3;
  }
  // Colour 2 came in time but no timely change back followed: one walker out and one star.
  if (opened >= 0 && e.out == 0) e.out = 1;
  for (int k = 0; k < e.out; ++k)
    e.walkers[size_t(k)] = {solve::WalkerFate::OUT, 600, 0.0f, 4.0f, -1.0f};
  e.stars = e.out;
  e.cleared = e.out == 3;
  return e;
}

// The counter is captured by reference and has to outlive the returned evaluator. Results are
// appended in the order of the replays, and the limits are ignored.
solve::BatchEvaluator RuleEvaluator(long& calls) {
  return [&calls](const std::vector<game::Replay>& replays, const solve::EvaluationLimits&) {
    std::vector<solve::Evaluation> evaluations;
    for (const game::Replay& replay : replays) evaluations.push_back(RuleStage(replay));
    calls += long(replays.size());
    return evaluations;
  };
}

solve::StageColors RuleColors() {
  solve::StageColors colors;
  colors.choices = {0, 1, 2};
  colors.worn[1] = colors.worn[2] = true;
  colors.initial = 9;
  return colors;
}

TEST(StageSearch, FindsTheTwoTimedChangesAStageNeedsAndNoMore) {
  long calls = 0;
  const solve::SearchResult result = solve::SearchStage(RuleColors(), RuleEvaluator(calls), {});

  ASSERT_TRUE(result.minChangesThreeStar);
  EXPECT_EQ(*result.minChangesThreeStar, 2);
  ASSERT_EQ(result.best.replay.actions.size(), 2u);
  EXPECT_EQ(result.best.replay.actions[0].color, 2);
  EXPECT_EQ(result.best.replay.actions[1].color, 0);
  EXPECT_EQ(result.oneChangeOut, 1);
  EXPECT_TRUE(result.complete);
  EXPECT_EQ(result.evaluated, calls);  // each replay played once, however often it came up
  EXPECT_GT(result.firstThreeStarEvaluated, 0);
}

TEST(StageSearch, StopsExactlyAtTheEvaluationBudget) {
  long calls = 0;
  solve::SearchSettings settings;
  settings.evaluationBudget = 40;
  const solve::SearchResult result =
      solve::SearchStage(RuleColors(), RuleEvaluator(calls), settings);
  EXPECT_EQ(result.evaluated, 40);
  // The counter agrees with the search's own count, so no replay beyond the budget was sent out,
  // not even to fill a batch.
  EXPECT_EQ(calls, 40);
  EXPECT_FALSE(result.complete);
  EXPECT_FALSE(result.minChangesThreeStar);  // the first window that matters is at 300
  EXPECT_EQ(result.best.replay.actions.size(), 0u);
}

TEST(StageSearch, KeepsChoicesApartByTheGap) {
  long calls = 0;
  solve::SearchSettings settings;
  // The change back could come at opened + 70 at the earliest, past the last useful frame opened +
  // 60, so one walker is the most that can get out and a second change gains nothing.
  settings.minGapFrames = 70;  // longer than the rule's window allows
  const solve::SearchResult result =
      solve::SearchStage(RuleColors(), RuleEvaluator(calls), settings);
  EXPECT_FALSE(result.minChangesThreeStar);
  EXPECT_EQ(result.best.evaluation.out, 1);
  EXPECT_EQ(result.best.replay.actions.size(), 1u);
}

}  // namespace
