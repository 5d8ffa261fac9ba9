/*
 * Settles which folder the text engine reads its data from, stopping at the first source that
 * applies. An explicit folder wins, a non-empty environment variable ends the search, and
 * otherwise the running executable's path leads to the installed folder. When none of these gives
 * a folder, no directory is set here.
 */
#include "app/data_location.h"

#include <cstdlib>
#include <system_error>
#include <vector>
#ifndef __EMSCRIPTEN__
#include <unistd.h>
#endif

#include "engine/text/text.h"

#ifndef CHROMA_INSTALL_DATA_FROM_BIN
#define CHROMA_INSTALL_DATA_FROM_BIN "../share/chromawalk"
#endif

namespace app {

namespace fs = std::filesystem;

fs::path InstalledDataDirectory(const fs::path& inputExecutable, const fs::path& inputRelative) {
  if (inputExecutable.empty()) return {};
  std::error_code error;
  // The path is folded as text, without following links: /usr/bin/game with ../share/chromawalk
  // gives /usr/share/chromawalk.
  const fs::path folder = (inputExecutable.parent_path() / inputRelative).lexically_normal();
  if (fs::is_regular_file(folder / "strings" / "strings.json", error) &&
      fs::is_regular_file(folder / "stages" / "stages.csv", error))
    return folder;
  return {};
}

fs::path ExecutablePath() {
#ifdef __EMSCRIPTEN__
  return {};
#else
  // A path that fills the buffer may have been cut: read it again into a larger one.
  for (size_t size = 256; size <= 65536; size *= 4) {
    std::vector<char> buffer(size);
    const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) return {};
    // readlink writes no terminating zero, so the returned length bounds the string.
    if (size_t(length) < buffer.size()) return fs::path(std::string(buffer.data(), size_t(length)));
  }
  return {};
#endif
}

void UseDataDirectory(const std::string& inputDataDir) {
  if (!inputDataDir.empty()) {
    engine::text::SetDataDirectory(fs::absolute(inputDataDir));
    return;
  }
  if (const char* dir = std::getenv("CHROMA_DATA_DIR"); dir && *dir) return;
#ifndef __EMSCRIPTEN__
  const fs::path executable = ExecutablePath();
  if (executable.empty()) return;
  if (fs::path installed = InstalledDataDirectory(executable, CHROMA_INSTALL_DATA_FROM_BIN);
      !installed.empty())
    engine::text::SetDataDirectory(installed);
#endif
}

}  // namespace app
