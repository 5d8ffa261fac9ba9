/*
 * Joins the two ends of the worker pool: PoolEvaluator encodes replays and decodes answers on the
 * caller's side, and EvaluationJob does the reverse around one evaluation.
 */
#include "app/solve/evaluation_pool.h"

#include <stdexcept>

#include "app/solve/evaluation_wire.h"

namespace solve {

WorkerPool::Job EvaluationJob(const StageEvaluator& evaluator) {
  // The evaluator is held by reference, so it must outlive every copy of the job.
  return [&evaluator](const std::string& bytes) {
    const std::optional<EvaluationRequest> request = DecodeRequest(bytes);
    if (!request) throw std::runtime_error("a malformed evaluation request");
    return EncodeEvaluation(evaluator.Evaluate(request->replay, request->limits));
  };
}

BatchEvaluator PoolEvaluator(WorkerPool& pool) {
  return [&pool](const std::vector<game::Replay>& replays, const EvaluationLimits& limits) {
    std::vector<std::string> requests;
    requests.reserve(replays.size());
    for (const game::Replay& replay : replays) requests.push_back(EncodeRequest({replay, limits}));
    std::vector<Evaluation> evaluations;
    evaluations.reserve(replays.size());
    // No index travels with an answer: the evaluations come out in the order RunAll returns them.
    for (const std::string& answer : pool.RunAll(requests)) {
      const std::optional<Evaluation> evaluation = DecodeEvaluation(answer);
      // One malformed answer gives up the whole batch.
      if (!evaluation) throw std::runtime_error("a malformed evaluation from a worker");
      evaluations.push_back(*evaluation);
    }
    return evaluations;
  };
}

}  // namespace solve
