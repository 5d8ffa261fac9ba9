#pragma once
#include "app/solve/stage_evaluator.h"
#include "app/solve/stage_search.h"
#include "app/solve/worker_pool.h"

namespace solve {

// The job of a worker process: an encoded evaluation request in, the encoded evaluation out.
WorkerPool::Job EvaluationJob(const StageEvaluator& evaluator);

// Evaluations in bulk through a pool whose workers run EvaluationJob. Throws when an answer
// does not decode.
BatchEvaluator PoolEvaluator(WorkerPool& pool);

}  // namespace solve
