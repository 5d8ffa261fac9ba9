#pragma once
#include "app/game_options.h"

namespace app {

// Each returns the process exit code.
int RunDesktop(const GameOptions& options);
int RunHeadless(const GameOptions& options);

}  // namespace app
