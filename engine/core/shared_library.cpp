/*
 * Opens a library at run time and looks up its functions, keeping failures as text; in a browser
 * each lookup gives null.
 */
#include "engine/core/shared_library.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__
SharedLibrary::SharedLibrary(const char* inputName)
    : name_(inputName), problem_(name_ + " cannot be loaded in a browser") {}

void* SharedLibrary::Symbol(const char*) {
  return nullptr;
}
#else
SharedLibrary::SharedLibrary(const char* inputName) : name_(inputName) {
  // RTLD_NOW makes unresolved functions fail here, not at a later call.
  handle_ = dlopen(inputName, RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* error = dlerror();
    // dlerror may return null, which a std::string cannot be assigned from.
    problem_ = error ? error : name_ + " cannot be loaded";
  }
}

void* SharedLibrary::Symbol(const char* inputName) {
  if (!handle_) return nullptr;
  void* symbol = dlsym(handle_, inputName);
  if (!symbol && problem_.empty()) problem_ = name_ + " has no " + inputName;
  return symbol;
}
#endif

}  // namespace engine
