#include "tests/game/tutorial/tutorial_gestures.h"

#include <cmath>

#include "engine/input/scripted_input.h"
#include "game/scenes/tutorial_scene.h"

namespace tutorial_test {

TutorialMoments ScriptTutorial(engine::input::ScriptedInput& inputScript, const ScreenMap& inputMap,
                               int inputStart) {
  TutorialMoments moments;
  const glm::vec2 tap = inputMap.ToScreen(kTapPoint);
  const glm::vec2 press = game::TutorialLayout::kPressPoint;
  auto ring = [&](float inputDegrees) {
    const float a = glm::radians(inputDegrees);  // clockwise from straight up
    return inputMap.ToScreen(press + glm::vec2(std::sin(a), std::cos(a)) * kRingReach);
  };
  int frame = inputStart;
  auto tapAfter = [&](int inputFrames) {
    frame += inputFrames;
    inputScript.Tap(frame, tap);
    moments.taps.push_back(frame);
  };

  // ---- the opening chapter: the welcome text comes after a quarter of a second, while
  // the stage-start cover opens for two seconds
  moments.firstText = inputStart + 126;
  tapAfter(130);  // 1001: the walkers
  tapAfter(20);   // 1002: the goal
  tapAfter(20);   // 1003: the entrance
  tapAfter(20);   // 1004: the background turns black; 0.7 s to wait
  tapAfter(60);   // 10056
  tapAfter(20);   // 1006: red
  tapAfter(20);   // 10067
  tapAfter(20);   // 1007: green
  tapAfter(20);   // 1008: the star panel
  moments.starPanel = frame + 12;
  tapAfter(20);  // 1009: the skip-ahead button
  tapAfter(20);  // 1010: the speed button
  tapAfter(20);  // 1011: the retry button
  tapAfter(20);  // 1012: home and language
  tapAfter(20);  // 1013: the decoration flies away, for less than half a second
  tapAfter(60);  // 3: the practice begins

  // ---- the practice chapter
  frame += 30;  // press and hold, then let go
  inputScript.Press(frame, inputMap.ToScreen(press));
  frame += 20;
  inputScript.Release(frame);

  frame += 20;  // press again and slide right onto orange, then let go
  inputScript.Press(frame, inputMap.ToScreen(press));
  moments.dragHint = frame + 12;
  for (int step = 1; step <= 20; ++step) {
    const glm::vec2 from = inputMap.ToScreen(press), to = ring(90.0f);
    inputScript.Move(frame + step, from + (to - from) * (float(step) / 20.0f));
  }
  frame += 30;
  inputScript.Release(frame);

  frame += 20;  // press once more, take a look at the hint, and go round the ring from the
                // top, clockwise
  inputScript.Press(frame, inputMap.ToScreen(press));
  moments.sweepHint = frame + 120;
  frame += 150;
  for (int step = 1; step <= 10; ++step) {
    const glm::vec2 from = inputMap.ToScreen(press), to = ring(0.0f);
    inputScript.Move(frame + step, from + (to - from) * (float(step) / 10.0f));
  }
  frame += 10;
  for (int degrees = 5; degrees <= 330; degrees += 5)
    inputScript.Move(++frame, ring(float(degrees)));
  frame += 10;
  inputScript.Release(frame);

  tapAfter(30);  // 25: the last text
  tapAfter(20);  // 26: the celebration and the clear
  moments.lastTap = frame;
  // The result stands a second before it takes the tap.
  moments.end = frame + 80;
  tapAfter(90);
  moments.nextStageTap = frame;
  return moments;
}

}  // namespace tutorial_test
