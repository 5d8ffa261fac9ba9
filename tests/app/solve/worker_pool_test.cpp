/*
 * Runs string requests through worker pools and checks the order of the answers, the reuse of
 * workers and the report of a dead one. The job tags each answer with its process id, which lets
 * the tests tell whether work left this process: it does with three workers and does not with one.
 */
#include "app/solve/worker_pool.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <set>
#include <stdexcept>
#include <thread>

namespace {

// Answers with the request reversed and this process's id, after a pause that makes later
// requests finish first.
std::string SlowReverse(const std::string& request) {
  // Odd lengths take 20 ms and even ones 1 ms. "request 7" has 9 characters and "request 14" has
  // 10, so the later one can finish first.
  std::this_thread::sleep_for(std::chrono::milliseconds(request.size() % 2 ? 20 : 1));
  return std::string(request.rbegin(), request.rend()) + "@" + std::to_string(::getpid());
}

std::string Answer(const std::string& answer) {
  return answer.substr(0, answer.find('@'));
}
std::string Process(const std::string& answer) {
  return answer.substr(answer.find('@') + 1);
}

TEST(WorkerPool, AnswersComeInTheOrderOfTheRequests) {
  solve::WorkerPool pool(3, SlowReverse);
  std::vector<std::string> requests;
  for (int k = 0; k < 20; ++k) requests.push_back("request " + std::to_string(k * 7));
  const std::vector<std::string> answers = pool.RunAll(requests);

  ASSERT_EQ(answers.size(), requests.size());
  for (size_t k = 0; k < requests.size(); ++k)
    EXPECT_EQ(Answer(answers[k]), std::string(requests[k].rbegin(), requests[k].rend()));
  // The work went to other processes, and to more than one of them.
  std::set<std::string> workers;
  for (const std::string& answer : answers) workers.insert(Process(answer));
  EXPECT_FALSE(workers.count(std::to_string(::getpid())));
  EXPECT_GT(workers.size(), 1u);
}

TEST(WorkerPool, WorkersServeOneRunAfterAnother) {
  solve::WorkerPool pool(2, SlowReverse);
  const std::vector<std::string> first = pool.RunAll({"ab", "cde"});
  const std::vector<std::string> second = pool.RunAll({"fghi"});
  EXPECT_EQ(Answer(first[1]), "edc");
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(Answer(second[0]), "ihgf");
  EXPECT_TRUE(pool.RunAll({}).empty());
}

TEST(WorkerPool, OneWorkerIsThisProcess) {
  solve::WorkerPool pool(1, SlowReverse);
  const std::vector<std::string> answers = pool.RunAll({"xy"});
  EXPECT_EQ(Process(answers[0]), std::to_string(::getpid()));
}

TEST(WorkerPool, AWorkerThatDiesIsReported) {
  solve::WorkerPool pool(2, [](const std::string& request) -> std::string {
    // SIGKILL cannot be caught, so the worker ends without answering. The pool needs two workers
    // here, since a single one would run the job, and die, in the test's own process.
    if (request == "die") ::raise(SIGKILL);
    return request;
  });
  try {
    pool.RunAll({"fine", "die", "fine too"});
    FAIL() << "a dead worker went unnoticed";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("signal 9"), std::string::npos) << error.what();
  }
}

}  // namespace
