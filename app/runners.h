#pragma once
#include <string>

#include "app/game_options.h"

namespace engine {
class World;
}

namespace app {

// Each returns the process exit code.
int RunDesktop(const GameOptions& options);
int RunHeadless(const GameOptions& options);
// Opens the stage scene headless, lets the stage build, and exports it (the stage exporter).
int RunExport(const GameOptions& options);
// One line at the end of a headless run: "scene=Stage1 state=INGAME stage=1 stars=0 frames=120".
std::string HeadlessSummary(engine::World& world, int frames);

}  // namespace app
