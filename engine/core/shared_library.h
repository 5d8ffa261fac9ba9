#pragma once
#include <string>

namespace engine {

// A shared library opened when it is first needed rather than when the program starts, so
// that a run which never uses it (headless, silent) loads neither it nor what it brings.
// It stays open for the life of the process: threads it started may outlive any one user.
// Not on the web, where every library is linked in.
class SharedLibrary {
 public:
  // Opens the library by its versioned name ("libfoo.so.1"); see Problem() when it failed.
  explicit SharedLibrary(const char* inputName);

  // Sets `outFunction` to the library's function of that name; a missing one is a problem
  // (the first such is the one told) and leaves it null.
  template <class F>
  void Find(const char* inputName, F& outFunction) {
    outFunction = reinterpret_cast<F>(Symbol(inputName));
  }

  // Why the library or one of its functions could not be had; empty when all were.
  const std::string& Problem() const { return problem_; }

 private:
  void* Symbol(const char* inputName);

  std::string name_;
#ifndef __EMSCRIPTEN__
  void* handle_ = nullptr;
#endif
  std::string problem_;
};

}  // namespace engine
