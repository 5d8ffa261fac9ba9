/*
 * Opens the requested stage, falling back to the named scene when it is negative or OpenStage
 * returns false.
 */
#include "app/runners.h"
#include "engine/core/world.h"
#include "game/services/stage_manager.h"

namespace app {

void OpenStartScene(engine::World& world, const GameOptions& options) {
  if (options.stage >= 0 && game::StageManager::OpenStage(world, options.stage)) return;
  world.LoadScene(options.scene);
}

}  // namespace app
