#pragma once
#include <filesystem>

namespace engine::store {

// $XDG_CACHE_HOME/chromawalk, else ~/.cache/chromawalk: where the game keeps what it can
// make again (pictures drawn once). Not made here; whoever writes there makes it.
std::filesystem::path DefaultCacheFolder();

}  // namespace engine::store
