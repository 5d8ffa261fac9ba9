/*
 * Turns the state of the store and of the stage into exit codes, with one line on stderr for each
 * failure. A world without a store passes both store checks.
 */
#include "app/run_checks.h"

#include <cstdio>
#include <string>

#include "app/world_setup.h"
#include "game/stagedata/stage_load_manager.h"

namespace app {

ExitCode CheckStoreOpened(const GameWorld& inputGame, const GameOptions& inputOptions) {
  // Only a store file the user named can stop the run here; without --prefs even an unopened store
  // passes.
  if (inputOptions.prefs.empty() || !inputGame.store) return ExitCode::OK;
  if (inputGame.store->Status().opened) return ExitCode::OK;
  std::fprintf(stderr, "chromawalk: not started: the preference file %s cannot be used\n",
               inputOptions.prefs.c_str());
  return ExitCode::STORE_NOT_OPENED;
}

ExitCode CheckStageLoaded(engine::World& inputWorld) {
  // An empty text is the sign of success.
  const std::string problem = game::StageLoadProblem(inputWorld);
  if (problem.empty()) return ExitCode::OK;
  std::fprintf(stderr, "chromawalk: %s\n", problem.c_str());
  return ExitCode::STAGE_NOT_LOADED;
}

ExitCode CheckStoreSaved(GameWorld& inputGame) {
  if (!inputGame.store) return ExitCode::OK;
  // Flushing comes before the status is read, so `unsaved` tells what is left after the last
  // attempt to write.
  inputGame.store->Flush();
  const engine::store::StoreStatus status = inputGame.store->Status();
  if (!status.unsaved) return ExitCode::OK;
  std::fprintf(stderr, "chromawalk: progress of this run was not saved: %s\n",
               status.problem.empty() ? "the store did not take it" : status.problem.c_str());
  return ExitCode::STORE_NOT_SAVED;
}

}  // namespace app
