/*
 * Sends a solver request and an evaluation through encoding and decoding and checks that they come
 * back equal, then feeds the decoders byte strings of the wrong length, which have to yield an
 * empty optional.
 */
#include "app/solve/evaluation_wire.h"

#include <gtest/gtest.h>

namespace {

TEST(EvaluationWire, ARequestComesBackAsItWent) {
  solve::EvaluationRequest request;
  request.replay.actions = {{30, 1}, {120, 6}, {500, 0}};
  request.limits.frameLimit = 1234;
  request.limits.settleFrames = 45;
  const std::optional<solve::EvaluationRequest> back =
      solve::DecodeRequest(solve::EncodeRequest(request));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->replay, request.replay);
  EXPECT_EQ(back->limits.frameLimit, 1234);
  EXPECT_EQ(back->limits.settleFrames, 45);
}

TEST(EvaluationWire, AnEvaluationComesBackAsItWent) {
  solve::Evaluation evaluation;
  evaluation.stars = 2;
  evaluation.out = 4;
  evaluation.walkerCount = 6;
  evaluation.walkers[5] = {solve::WalkerFate::LOST, 812, 2.5f, 1.0f, -2.0f};
  evaluation.cpuSeconds = 0.25;
  const std::optional<solve::Evaluation> back =
      solve::DecodeEvaluation(solve::EncodeEvaluation(evaluation));
  ASSERT_TRUE(back);
  EXPECT_TRUE(solve::SameOutcome(*back, evaluation));
  // Compared by itself, so the check on the time spent does not hang on what SameOutcome looks at.
  EXPECT_EQ(back->cpuSeconds, 0.25);
}

TEST(EvaluationWire, CutOrPaddedBytesAreRefused) {
  solve::EvaluationRequest request;
  request.replay.actions = {{30, 1}, {120, 6}};
  const std::string bytes = solve::EncodeRequest(request);
  // One byte short, one byte over and no bytes at all: each has to be refused, not read in part.
  EXPECT_FALSE(solve::DecodeRequest(bytes.substr(0, bytes.size() - 1)));
  EXPECT_FALSE(solve::DecodeRequest(bytes + "x"));
  EXPECT_FALSE(solve::DecodeRequest(""));
  const std::string evaluation = solve::EncodeEvaluation({});
  EXPECT_FALSE(solve::DecodeEvaluation(evaluation.substr(1)));
}

}  // namespace
