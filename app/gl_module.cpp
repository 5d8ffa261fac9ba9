#include "app/gl_module.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "app/data_location.h"
#include "app/gl_module/gl_module_entry.h"
#include "engine/core/shared_library.h"

#ifndef CHROMA_GL_MODULE_FROM_BIN
#define CHROMA_GL_MODULE_FROM_BIN "../lib/chromawalk"
#endif
#ifndef CHROMA_GL_MODULE_BUILT
#define CHROMA_GL_MODULE_BUILT ""
#endif

namespace app {
namespace {

namespace fs = std::filesystem;

constexpr const char* kModuleName = "chromawalk-gl.so";

// Where the module may be: the installed place beside the executable, then the build's.
std::vector<fs::path> ModulePlaces() {
  std::vector<fs::path> places;
  if (const fs::path executable = ExecutablePath(); !executable.empty())
    places.push_back(
        (executable.parent_path() / CHROMA_GL_MODULE_FROM_BIN / kModuleName).lexically_normal());
  if (*CHROMA_GL_MODULE_BUILT) places.emplace_back(CHROMA_GL_MODULE_BUILT);
  return places;
}

using MakeBackend = decltype(&ChromaMakeGlBackend);

struct GlModule {
  MakeBackend make = nullptr;
  std::string problem;
};

GlModule OpenGlModule() {
  GlModule module;
  std::string looked;
  for (const fs::path& place : ModulePlaces()) {
    std::error_code error;
    if (!fs::is_regular_file(place, error)) {
      looked += (looked.empty() ? "" : ", ") + place.string();
      continue;
    }
    // A shared library stays open for the life of the process, so the backend's code
    // outlives every backend it made.
    engine::SharedLibrary library(place.c_str());
    library.Find(kGlModuleEntry, module.make);
    module.problem = library.Problem();
    return module;
  }
  module.problem = std::string(kModuleName) + " is in none of " + looked;
  return module;
}

}  // namespace

std::shared_ptr<engine::render::RenderBackend> MakeGlBackend(std::string& outProblem) {
  static const GlModule module = OpenGlModule();
  outProblem = module.problem;
  if (!module.make) return nullptr;
  std::shared_ptr<engine::render::RenderBackend> backend;
  module.make(&backend);
  return backend;
}

}  // namespace app
