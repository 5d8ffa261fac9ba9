#pragma once
#include <cstdint>

namespace game {

// The state of one play of a stage.
enum class GameState : int32_t {
  PRE_START = 0,        // play begins: show the start text
  PRE_START2 = 1,       // short wait before the start sound
  START = 2,            // start text on screen, play running
  INGAME = 3,           // play running
  PRE_GOOD = 4,         // leave with one star
  PRE_GREAT = 5,        // leave with two stars
  PRE_CLEAR = 6,        // cleared with three stars
  SAVE_STATE = 7,       // store stars and progress
  CLEAR = 8,            // result texts on screen, wait
  NEXT_STAGE = 9,       // wait for a tap, then open the next scene
  TUTORIAL_WAIT = 10,   // tutorial stage: colour input off
  TUTORIAL_COLOR = 11,  // tutorial stage: colour input on
};

// The state of the play of the open stage: one value for the process, read and set
// directly by the components of a stage. The stage state machine drives it and names it
// `MainManager::gameState`; rooms below the stage loop (the colour circle controllers)
// read it here.
inline GameState gameState = GameState::PRE_START;

// "PRE_START" ... "TUTORIAL_COLOR"; "UNKNOWN" for a value outside the enumeration.
const char* GameStateName(GameState inputState);

}  // namespace game
