#pragma once
#include <glm/glm.hpp>
#include <vector>

namespace engine::input {
class ScriptedInput;
}

namespace tutorial_test {

// World units to screen pixels (origin bottom-left) for a camera at the origin.
struct ScreenMap {
  glm::vec2 screen{1920.0f, 1080.0f};
  float cameraSize = 4.5f;  // the view's half-height in world units

  glm::vec2 ToScreen(glm::vec2 inputWorld) const {
    const float unit = screen.y / (2.0f * cameraSize);
    return screen * 0.5f + inputWorld * unit;
  }
};

// Frames (of the input script) at which the script has reached a moment worth a look.
struct TutorialMoments {
  int firstText = 0;      // the welcome text is up
  int starPanel = 0;      // the pointer stands over the star panel's look-alike
  int dragHint = 0;       // the ring is open for the drag, its hint sliding
  int sweepHint = 0;      // the ring is open for the sweep, its hint circling
  int lastTap = 0;        // the tap that ends the tutorial
  int nextStageTap = 0;   // the tap on the result that opens the next stage
  int end = 0;            // the result is on screen, waiting for that tap
  std::vector<int> taps;  // every tap of the script, in order
};

// The whole tutorial as a player would play it, from `inputStart`, the script frame of
// the tutorial scene's first frame (or later): a tap wherever the script waits for one,
// leaving the real-time waits time to pass; a press and a release; a press, a slide to
// the right onto orange and a release; a press and a sweep once round the ring from the
// top, clockwise; the two closing taps; and, once the result is up, the tap that opens the
// next stage. Presses happen at the press hint's place.
TutorialMoments ScriptTutorial(engine::input::ScriptedInput& inputScript, const ScreenMap& inputMap,
                               int inputStart);

// A tap on the playfield where no control stands, in world units.
inline constexpr glm::vec2 kTapPoint{2.0f, -3.4f};
// Offsets from the press point that lie well inside the ring's band.
inline constexpr float kRingReach = 1.2f;

}  // namespace tutorial_test
