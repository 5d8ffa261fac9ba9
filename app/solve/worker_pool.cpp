#include "app/solve/worker_pool.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace solve {

namespace {

// How many requests a worker holds at once: one to work on, one waiting, so it never
// idles while the pool reads its last answer.
constexpr size_t kRequestsInFlight = 2;

// A message on a pipe: its length as four bytes, then the bytes.
std::string Framed(const std::string& bytes) {
  const uint32_t size = uint32_t(bytes.size());
  std::string framed(sizeof size, '\0');
  std::memcpy(framed.data(), &size, sizeof size);
  return framed + bytes;
}

bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += size_t(n);
  }
  return true;
}

// Takes one whole message off the front of `buffer`, if there is one.
bool TakeMessage(std::string& buffer, std::string& message) {
  uint32_t size = 0;
  if (buffer.size() < sizeof size) return false;
  std::memcpy(&size, buffer.data(), sizeof size);
  if (buffer.size() < sizeof size + size) return false;
  message = buffer.substr(sizeof size, size);
  buffer.erase(0, sizeof size + size);
  return true;
}

// Reads what is there (at least one byte unless the other end closed); false at the end.
bool ReadSome(int fd, std::string& buffer) {
  char chunk[4096];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    buffer.append(chunk, size_t(n));
    return true;
  }
}

}  // namespace

WorkerPool::WorkerPool(int workers, Job job)
    : workers_(workers < 1 ? 1 : workers), job_(std::move(job)) {
  if (workers_ == 1) return;
  // A worker that is gone must not take the pool with it: its pipe answers EPIPE.
  ::signal(SIGPIPE, SIG_IGN);
  std::fflush(nullptr);  // a worker must not write out this process's buffered output again
  for (int k = 0; k < workers_; ++k) {
    int requests[2];
    int answers[2];
    if (::pipe(requests) != 0 || ::pipe(answers) != 0) {
      Stop();
      throw std::runtime_error(std::string("cannot make a worker's pipes: ") +
                               std::strerror(errno));
    }
    const pid_t pid = ::fork();
    if (pid < 0) {
      Stop();
      throw std::runtime_error(std::string("cannot start a worker: ") + std::strerror(errno));
    }
    if (pid == 0) {
      // Only this worker's own ends stay open, so every other pipe closes when its owner goes.
      for (Worker& other : pool_) {
        ::close(other.toWorker);
        ::close(other.fromWorker);
      }
      ::close(requests[1]);
      ::close(answers[0]);
      Serve(requests[0], answers[1], job_);
    }
    ::close(requests[0]);
    ::close(answers[1]);
    Worker worker;
    worker.pid = pid;
    worker.toWorker = requests[1];
    worker.fromWorker = answers[0];
    pool_.push_back(std::move(worker));
  }
}

WorkerPool::~WorkerPool() {
  Stop();
}

void WorkerPool::Stop() {
  // A closed request pipe tells a worker to end.
  for (Worker& worker : pool_) {
    if (worker.toWorker >= 0) ::close(worker.toWorker);
    worker.toWorker = -1;
  }
  for (Worker& worker : pool_) {
    if (worker.fromWorker >= 0) ::close(worker.fromWorker);
    worker.fromWorker = -1;
    if (worker.pid > 0) {
      int status = 0;
      while (::waitpid(worker.pid, &status, 0) < 0 && errno == EINTR) {
      }
    }
    worker.pid = -1;
  }
  pool_.clear();
}

void WorkerPool::Serve(int in, int out, const Job& job) {
  std::string buffer;
  std::string request;
  for (;;) {
    while (!TakeMessage(buffer, request))
      if (!ReadSome(in, buffer)) ::_exit(0);  // the pool is done with us
    if (!WriteAll(out, Framed(job(request)))) ::_exit(1);
  }
}

void WorkerPool::WorkerStopped(Worker& worker) {
  int status = 0;
  std::string how = "it closed its pipe";
  if (worker.pid > 0 && ::waitpid(worker.pid, &status, 0) == worker.pid) {
    if (WIFSIGNALED(status))
      how = std::string("signal ") + std::to_string(WTERMSIG(status)) + " (" +
            ::strsignal(WTERMSIG(status)) + ")";
    else if (WIFEXITED(status))
      how = "exit code " + std::to_string(WEXITSTATUS(status));
    worker.pid = -1;
  }
  Stop();
  throw std::runtime_error("a worker stopped while evaluating: " + how);
}

std::vector<std::string> WorkerPool::RunAll(const std::vector<std::string>& requests) {
  std::vector<std::string> answers(requests.size());
  if (pool_.empty()) {
    for (size_t i = 0; i < requests.size(); ++i) answers[i] = job_(requests[i]);
    return answers;
  }
  size_t next = 0;
  size_t answered = 0;
  auto feed = [&](Worker& worker) {
    while (next < requests.size() && worker.pending.size() < kRequestsInFlight) {
      if (!WriteAll(worker.toWorker, Framed(requests[next]))) WorkerStopped(worker);
      worker.pending.push_back(next++);
    }
  };
  for (Worker& worker : pool_) feed(worker);
  std::vector<pollfd> fds(pool_.size());
  while (answered < requests.size()) {
    for (size_t k = 0; k < pool_.size(); ++k) fds[k] = {pool_[k].fromWorker, POLLIN, 0};
    if (::poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error(std::string("waiting for the workers: ") + std::strerror(errno));
    }
    for (size_t k = 0; k < pool_.size(); ++k) {
      if (!(fds[k].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      Worker& worker = pool_[k];
      if (!ReadSome(worker.fromWorker, worker.received)) WorkerStopped(worker);
      std::string answer;
      while (!worker.pending.empty() && TakeMessage(worker.received, answer)) {
        answers[worker.pending.front()] = std::move(answer);
        worker.pending.erase(worker.pending.begin());
        ++answered;
      }
      feed(worker);
    }
  }
  return answers;
}

}  // namespace solve
