#pragma once
#include <optional>
#include <string>

#include "app/solve/stage_evaluator.h"

namespace solve {

// An evaluation as it travels to a worker process and back: the request is the replay and
// the limits, the answer the evaluation. Both ends are the same program, so values go as
// they lie in memory.
struct EvaluationRequest {
  game::Replay replay;
  EvaluationLimits limits;
};

std::string EncodeRequest(const EvaluationRequest& request);
std::optional<EvaluationRequest> DecodeRequest(const std::string& bytes);
std::string EncodeEvaluation(const Evaluation& evaluation);
std::optional<Evaluation> DecodeEvaluation(const std::string& bytes);

}  // namespace solve
