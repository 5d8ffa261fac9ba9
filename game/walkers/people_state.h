#pragma once
#include <cstdint>

namespace game {

// The walker's life, advanced once per frame.
enum class PeopleState : int32_t {
  PLAYING = 0,    // alive on the stage; the position state machine runs
  DEAD = 1,       // dies in this frame
  EXIT = 2,       // has reached the exit; is counted in this frame
  ENDEFFECT = 3,  // plays the leaving effect until it removes itself
};

// Where the walker is, advanced once per physics step while it plays.
enum class PositionState : int32_t {
  RUN = 0,   // on ground, driven at its running speed
  FALL = 1,  // in the air, left to gravity
};

}  // namespace game
