/*
 * Passes each line to the sink or stderr and keeps the earliest ones for searching.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace engine {

namespace {
constexpr size_t kKeptLines = 10000;
}

void Log::Write(const std::string& line) {
  // Once full, later lines still go out but are not kept for Contains.
  if (lines_.size() < kKeptLines) lines_.push_back(line);
  if (sink_) {
    sink_(line);
  } else {
    std::fprintf(stderr, "chromawalk: %s\n", line.c_str());
  }
}

bool Log::Contains(const std::string& text) const {
  for (const auto& line : lines_)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace engine
