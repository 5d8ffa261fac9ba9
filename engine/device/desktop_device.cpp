#include "engine/device/desktop_device.h"

#include <cstdlib>
#include <cstring>

namespace engine::device {

bool LocaleIsJapanese(const char* lcAll, const char* lcMessages, const char* lang) {
  for (const char* value : {lcAll, lcMessages, lang}) {
    if (!value || !*value) continue;
    // "ja", "ja_JP.UTF-8", "ja.eucJP", "ja@..." but not a longer language code.
    return std::strncmp(value, "ja", 2) == 0 && std::strchr("_.@", value[2]) != nullptr;
  }
  return false;
}

bool EnvironmentLocaleIsJapanese() {
  return LocaleIsJapanese(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

}  // namespace engine::device
