/*
 * Turns a game state into its enumerator's name as a string literal, so callers need not free it.
 */
#include "game/services/game_state.h"

namespace game {

const char* GameStateName(GameState inputState) {
  switch (inputState) {
    case GameState::PRE_START:
      return "PRE_START";
    case GameState::PRE_START2:
      return "PRE_START2";
    case GameState::START:
      return "START";
    case GameState::INGAME:
      return "INGAME";
    case GameState::PRE_GOOD:
      return "PRE_GOOD";
    case GameState::PRE_GREAT:
      return "PRE_GREAT";
    case GameState::PRE_CLEAR:
      return "PRE_CLEAR";
    case GameState::SAVE_STATE:
      return "SAVE_STATE";
    case GameState::CLEAR:
      return "CLEAR";
    case GameState::NEXT_STAGE:
      return "NEXT_STAGE";
    case GameState::TUTORIAL_WAIT:
      return "TUTORIAL_WAIT";
    case GameState::TUTORIAL_COLOR:
      return "TUTORIAL_COLOR";
  }
  // Reached only by a number outside the enumeration, such as 12 cast to GameState; without a
  // default case, compilers can warn about an unhandled new state.
  return "UNKNOWN";
}

}  // namespace game
