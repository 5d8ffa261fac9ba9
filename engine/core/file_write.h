#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Writes `bytes` to `file` whole or not at all: into a new file beside it, synced to the
// disk, then renamed over it. False, with the system's reason ("cannot write 'x.png': No
// space left on device"), when it could not; an old file of that name is then as it was and
// no partial file stays behind.
bool WriteFileWhole(const std::filesystem::path& file, std::string_view bytes, std::string& error);

}  // namespace engine
