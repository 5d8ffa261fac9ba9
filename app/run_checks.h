#pragma once
#include "app/exit_codes.h"
#include "app/game_options.h"

namespace engine {
class World;
}

namespace app {

struct GameWorld;

// The checks a run makes at its doors. Each tells on stderr what went wrong and gives the
// exit code of its kind, ExitCode::OK when all is well.

// Once the world is composed: the preference file named with --prefs cannot be used at all
// (the store said why when it opened), so the run does not start on defaults.
ExitCode CheckStoreOpened(const GameWorld& inputGame, const GameOptions& inputOptions);
// After the first frame of the first scene: the stage that scene was to build from the
// stage file.
ExitCode CheckStageLoaded(engine::World& inputWorld);
// At the end of the run: flushes the store, then everything the run wrote must be in it.
ExitCode CheckStoreSaved(GameWorld& inputGame);

}  // namespace app
