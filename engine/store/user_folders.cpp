/*
 * Builds a cache folder path from the environment, falling back from XDG_CACHE_HOME to a home
 * folder and at last to the temporary folder.
 */
#include "engine/store/user_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace engine::store {

namespace fs = std::filesystem;

fs::path DefaultCacheFolder() {
  fs::path base;
  // Relative values are to be ignored, as for every XDG variable.
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg && fs::path(xdg).is_absolute()) {
    base = xdg;
  } else {
    fs::path home;
    // An empty HOME counts as unset, so the password entry is asked next.
    if (const char* h = std::getenv("HOME"); h && *h)
      home = h;
    else if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir)
      home = entry->pw_dir;
    else
      home = fs::temp_directory_path();
    base = home / ".cache";
  }
  return base / "chromawalk";
}

}  // namespace engine::store
