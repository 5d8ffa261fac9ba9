#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/input/input.h"

union SDL_Event;

namespace engine::input {

// Pointer state from SDL's mouse and touch events, and keys from its keyboard and game
// controller events. The desktop runner hands it every
// event of a frame, then the Input subsystem polls it once. Positions are screen pixels
// with the origin at the bottom-left. A touch raises the primary pointer too; the mouse
// events SDL makes up from touches are ignored, so a finger counts once. The wheel's notches
// of a frame are summed.
//
// Uses SDL's event types only, no SDL functions, so it links without SDL.
class SdlInputSource final : public InputSource {
 public:
  // `windowWidth` and `windowHeight` are the size of the screen the game works in, in its
  // pixels; SDL's window coordinates are scaled to them by the pixel scale (2 on a HiDPI
  // screen that draws two pixels per window coordinate, 1 unless set).
  void HandleEvent(const SDL_Event& event, int windowWidth, int windowHeight);
  void SetPixelScale(glm::vec2 scale) { pixelScale_ = scale; }
  PointerState Poll(const PointerState& previous) override;
  KeyboardState PollKeys() override;
  // Lets go of every button, finger and key, as when the window loses the focus and its
  // releases would go elsewhere: the next poll reports them up.
  void ReleaseAll();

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
  KeyboardState keys_;
  glm::vec2 wheel_{0.0f};
  glm::vec2 pixelScale_{1.0f};
};

// The engine's key for an SDL key code (SDL_Keycode), UNKNOWN for the keys it does not
// tell apart.
Key KeyFromSdl(int32_t inputKeycode);
// The engine's key for a game controller button (SDL_GameControllerButton).
Key KeyFromControllerButton(int inputButton);

}  // namespace engine::input
