#pragma once
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace solve {

// Runs one job on many inputs, on worker processes: each worker is forked once, when the
// pool is made, and then answers request after request through a pair of pipes, so a
// worker's start-up is paid once per run, not once per job. Workers share nothing: the
// game's class-wide state is each process's own. Answers come back in the order of the
// requests whatever the workers' speeds, so a caller's results never depend on the
// number of workers. With one worker the job runs in this process.
class WorkerPool {
 public:
  // Bytes in, bytes out.
  using Job = std::function<std::string(const std::string&)>;

  WorkerPool(int workers, Job job);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  int Workers() const { return workers_; }

  // The job's answer to each request, in request order. Throws std::runtime_error when a
  // worker stops (it crashed or was killed), naming how.
  std::vector<std::string> RunAll(const std::vector<std::string>& requests);

 private:
  struct Worker {
    pid_t pid = -1;
    int toWorker = -1;            // the pool writes requests here
    int fromWorker = -1;          // and reads answers here
    std::vector<size_t> pending;  // the requests it holds, oldest first
    std::string received;         // bytes of answers not yet complete
  };
  [[noreturn]] static void Serve(int in, int out, const Job& job);
  [[noreturn]] void WorkerStopped(Worker& worker);
  void Stop();

  int workers_ = 1;
  Job job_;
  std::vector<Worker> pool_;
};

}  // namespace solve
