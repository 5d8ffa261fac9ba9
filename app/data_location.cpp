#include "app/data_location.h"

#include <cstdlib>
#include <system_error>

#include "engine/text/text.h"

#ifndef CHROMA_INSTALL_DATA_FROM_BIN
#define CHROMA_INSTALL_DATA_FROM_BIN "../share/chromawalk"
#endif

namespace app {

namespace fs = std::filesystem;

fs::path InstalledDataDirectory(const fs::path& inputExecutable, const fs::path& inputRelative) {
  if (inputExecutable.empty()) return {};
  std::error_code error;
  const fs::path folder = (inputExecutable.parent_path() / inputRelative).lexically_normal();
  if (fs::is_regular_file(folder / "strings" / "strings.json", error) &&
      fs::is_regular_file(folder / "stages" / "stages.csv", error))
    return folder;
  return {};
}

void UseDataDirectory(const std::string& inputDataDir) {
  if (!inputDataDir.empty()) {
    engine::text::SetDataDirectory(fs::absolute(inputDataDir));
    return;
  }
  if (const char* dir = std::getenv("CHROMA_DATA_DIR"); dir && *dir) return;
#ifndef __EMSCRIPTEN__
  // The executable itself, wherever it was started from and through whatever link.
  std::error_code error;
  const fs::path executable = fs::read_symlink("/proc/self/exe", error);
  if (error) return;
  if (fs::path installed = InstalledDataDirectory(executable, CHROMA_INSTALL_DATA_FROM_BIN);
      !installed.empty())
    engine::text::SetDataDirectory(installed);
#endif
}

}  // namespace app
