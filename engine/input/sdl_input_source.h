#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/input/input.h"

union SDL_Event;

namespace engine::input {

// Pointer state from SDL's mouse and touch events. The desktop runner hands it every
// event of a frame, then the Input subsystem polls it once. Positions are screen pixels
// with the origin at the bottom-left. A touch raises the primary pointer too; the mouse
// events SDL makes up from touches are ignored, so a finger counts once.
//
// Uses SDL's event types only, no SDL functions, so it links without SDL.
class SdlInputSource final : public InputSource {
 public:
  // `windowWidth` and `windowHeight` are the window's size in SDL's coordinates, which
  // are the screen pixels the game works in.
  void HandleEvent(const SDL_Event& event, int windowWidth, int windowHeight);
  PointerState Poll(const PointerState& previous) override;

 private:
  struct Finger {
    int64_t sdlId;
    int id;  // the small number the game sees, lowest free first, as on a phone
    glm::vec2 position;
    bool lifted;
  };
  Finger* FindFinger(int64_t sdlId);
  int FreeFingerId() const;
  bool AnyFingerHeld() const;

  std::vector<Finger> fingers_;  // oldest first
  glm::vec2 mousePosition_{0.0f};
  bool mouseHeld_ = false;
  bool wentDown_ = false;
  bool wentUp_ = false;
};

}  // namespace engine::input
