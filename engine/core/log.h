#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

// The one log of a running game. Every line goes to the sink (stderr unless replaced)
// and is kept, so tests can read what was said.
class Log {
 public:
  void Write(const std::string& line);
  const std::vector<std::string>& Lines() const { return lines_; }
  bool Contains(const std::string& text) const;
  void SetSink(std::function<void(const std::string&)> sink) { sink_ = std::move(sink); }
  void Clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
  std::function<void(const std::string&)> sink_;
};

}  // namespace engine
