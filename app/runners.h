#pragma once
#include <string>

#include "app/game_options.h"

namespace engine {
class World;
}
namespace game {
struct Replay;
struct StageOutcome;
}  // namespace game

namespace app {

// Each returns the process exit code.
int RunDesktop(const GameOptions& options);
int RunHeadless(const GameOptions& options);
// Draws the game's icon (a walker in front of the colour ring) into the PNG file
// --icon names, --size pixels square, with no display.
int RunIcon(const GameOptions& options);
// Opens the stage scene headless, lets the stage build, and exports it (the stage exporter).
int RunExport(const GameOptions& options);
// Loads the scene the command line asked for: with --stage, the stage as the stage select
// opens it (it becomes the current stage, stored at once), else --scene as it stands.
void OpenStartScene(engine::World& world, const GameOptions& options);
// The developer read-outs (and camera mover) the options ask for, over every scene.
void AddDiagnostics(engine::World& world, const GameOptions& options);
// One line at the end of a headless run: "scene=Stage1 state=INGAME stage=1 stars=0 frames=120".
std::string HeadlessSummary(engine::World& world, int frames);

// Reads a replay file; false, with the reason on stderr, when it cannot be read or parsed.
bool ReadReplayFile(const std::string& path, game::Replay& replay);
// The line that ends a replay: "scene=Stage1 state=NEXT_STAGE stage=1 stars=3 out=3 lost=0
// frames=512".
std::string ReplaySummary(engine::World& world, const game::StageOutcome& outcome);

}  // namespace app
