/*
 * Counts seconds since construction on the steady clock, which never runs backwards.
 */
#include "engine/core/time.h"

#include <chrono>

namespace engine {

namespace {
int64_t SteadyNanos() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
}  // namespace

SteadyClock::SteadyClock() : startNanos_(SteadyNanos()) {}

double SteadyClock::Now() {
  // Subtracting as integers first keeps nanoseconds that a large double would round away.
  return double(SteadyNanos() - startNanos_) * 1e-9;
}

}  // namespace engine
