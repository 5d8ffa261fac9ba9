/*
 * Replays scripted pointer, touch, wheel and key events frame by frame and compares the resulting
 * states with hand-written ones. A script is filled through chained calls that name a frame
 * number, then Poll moves it on by one frame and returns the pointer, while PollKeys gives the
 * keys of the frame last polled. Rewind sets it back to frame 0. One test puts the script behind
 * Input in a headless game, to check what a component reads in its Update.
 */
#include "engine/input/scripted_input.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "engine/core/component.h"
#include "engine/input/input.h"
#include "tests/support/headless_game.h"

namespace engine::input {
// Readable failures.
void PrintTo(const PointerState& s, std::ostream* out) {
  *out << "{down " << s.down << " held " << s.held << " up " << s.up << " at (" << s.position.x
       << ", " << s.position.y << ") touches " << s.touchCount << " first " << s.firstTouchId
       << "}";
}
}  // namespace engine::input

using engine::input::Input;
using engine::input::PointerState;
using engine::input::ScriptedInput;

namespace {

// Hands each returned state to the next Poll as the previous one. It does not rewind the script,
// so a second call goes on where the first stopped.
std::vector<PointerState> Play(ScriptedInput& script, int frames) {
  std::vector<PointerState> out;
  PointerState state;
  for (int i = 0; i < frames; ++i) out.push_back(state = script.Poll(state));
  return out;
}

// Leaves the touch and wheel fields at their defaults, so comparing with this state also demands
// that no finger and no wheel turn shows up.
PointerState Mouse(bool down, bool held, bool up, glm::vec2 at) {
  PointerState s;
  s.down = down;
  s.held = held;
  s.up = up;
  s.position = at;
  return s;
}

PointerState Touch(bool down, bool held, bool up, glm::vec2 at, int count, int first) {
  PointerState s = Mouse(down, held, up, at);
  s.touchCount = count;
  s.firstTouchId = first;
  return s;
}

}  // namespace

TEST(ScriptedInput, DragPressesMovesInEqualStepsAndReleasesAtTheEnd) {
  ScriptedInput script;
  // The press takes frame 2, the four moves frames 3 to 6 and the release a frame of its own, 2 +
  // 4 + 1 = 7. A move covers (200 - 100) / 4 = 25 across and (300 - 100) / 4 = 50 up.
  script.Drag(2, {100, 100}, {200, 300}, 4);
  EXPECT_EQ(script.LastFrame(), 7);

  std::vector<PointerState> expected{
      Mouse(false, false, false, {0, 0}),     Mouse(false, false, false, {0, 0}),
      Mouse(true, true, false, {100, 100}),   Mouse(false, true, false, {125, 150}),
      Mouse(false, true, false, {150, 200}),  Mouse(false, true, false, {175, 250}),
      Mouse(false, true, false, {200, 300}),  Mouse(false, false, true, {200, 300}),
      Mouse(false, false, false, {200, 300}),
  };
  // Nine frames are 0 to 8, one past the last event, which shows the release edge going away while
  // the position stays.
  EXPECT_EQ(Play(script, 9), expected);
  EXPECT_TRUE(script.Finished());
}

TEST(ScriptedInput, PressAndReleaseInOneFrameRaiseBothEdges) {
  ScriptedInput script;
  // Held tells how the frame ends, so it stays false here although both edges are up. In frame 2
  // the release comes last and its place, {9, 9}, wins over that of the press.
  script.Press(0, {5, 6}).Release(0).Press(2, {7, 8}).Release(2, {9, 9});
  std::vector<PointerState> expected{
      Mouse(true, false, true, {5, 6}),
      Mouse(false, false, false, {5, 6}),
      Mouse(true, false, true, {9, 9}),
  };
  EXPECT_EQ(Play(script, 3), expected);
}

TEST(ScriptedInput, TouchesRaiseThePrimaryPointerAndCountUntilTheFrameTheyLift) {
  ScriptedInput script;
  // Fingers 3 and 5 overlap in frames 1 and 2. The pointer goes down with the first and up with
  // the last, so lifting finger 3 raises no edge.
  script.TouchBegin(0, 3, {10, 10})
      .TouchBegin(1, 5, {50, 50})
      .TouchMove(1, 3, {12, 10})
      .TouchEnd(2, 3)
      .TouchMove(2, 5, {55, 50})
      .TouchEnd(3, 5);
  std::vector<PointerState> expected{
      Touch(true, true, false, {10, 10}, 1, 3),
      Touch(false, true, false, {12, 10}, 2, 3),
      // finger 3 lifts: still counted this frame; the pointer follows finger 5 now
      Touch(false, true, false, {55, 50}, 2, 3),
      Touch(false, false, true, {55, 50}, 1, 5),
      Touch(false, false, false, {55, 50}, 0, -1),
  };
  EXPECT_EQ(Play(script, 5), expected);
}

TEST(ScriptedInput, TouchDragEndsWhereItWasAimed) {
  ScriptedInput script;
  // Begins in frame 0, moves in frames 1 to 3 and lifts in frame 4, so the target is reached one
  // frame before the release.
  script.TouchDrag(0, 0, {0, 0}, {30, -30}, 3);
  auto states = Play(script, 6);
  EXPECT_EQ(states[3], Touch(false, true, false, {30, -30}, 1, 0));
  EXPECT_EQ(states[4], Touch(false, false, true, {30, -30}, 1, 0));
  EXPECT_EQ(states[5], Touch(false, false, false, {30, -30}, 0, -1));
}

TEST(ScriptedInput, ReplayAfterRewindGivesTheSameStates) {
  ScriptedInput script;
  // The drag runs from frame 1 to 9, so the touch tap at frame 4 falls inside it, and the later
  // tap still ends within the 16 frames played.
  script.Drag(1, {3, 4}, {90, 17}, 7).TouchTap(4, 2, {8, 8}).Tap(12, {1, 1});
  auto first = Play(script, 16);
  script.Rewind();
  EXPECT_EQ(script.Frame(), 0);
  EXPECT_EQ(Play(script, 16), first);
}

namespace {

// Reads the pointer in its frame hook, as game components do.
class PointerRecorder : public engine::Component {
 public:
  std::vector<PointerState> seen;
  void Update() override { seen.push_back(GetWorld().Get<Input>().Pointer()); }
};

}  // namespace

TEST(Input, ComponentsSeeThisFramesStateAndEdgesLastOneFrame) {
  testing_support::HeadlessGame game;
  auto& input = game.World().Get<Input>();
  auto* recorder = game.World().CreateObject("Recorder")->AddComponent<PointerRecorder>();

  // A tap is a press in its frame and a release in the next, here frames 1 and 2.
  game.Script().Tap(1, {40, 20});
  game.Step(3);
  ASSERT_EQ(recorder->seen.size(), 3u);
  EXPECT_EQ(recorder->seen[1], Mouse(true, true, false, {40, 20}));
  EXPECT_EQ(recorder->seen[2], Mouse(false, false, true, {40, 20}));
  EXPECT_TRUE(input.GetMouseButtonUp());

  // Without a source the edges clear and the rest stays as it was.
  input.SetSource(nullptr);
  // The recorder's fourth entry comes from this step: the up edge is gone, the position is kept.
  game.Step();
  EXPECT_EQ(recorder->seen[3], Mouse(false, false, false, {40, 20}));
}

namespace {

TEST(ScriptedKeys, AKeyTapIsDownInItsFrameAndUpInTheNext) {
  using engine::input::Key;
  engine::input::ScriptedInput script;
  script.KeyTap(1, Key::DIGIT_5).KeyDown(3, Key::ESCAPE).KeyUp(3, Key::ESCAPE);
  std::vector<engine::input::KeyboardState> frames;
  for (int frame = 0; frame < 5; ++frame) {
    // Poll has to come first, because it moves the script to the frame whose keys PollKeys
    // reports. The pointer it returns is not needed here.
    script.Poll({});
    frames.push_back(script.PollKeys());
  }
  EXPECT_FALSE(frames[0].Down(Key::DIGIT_5));
  EXPECT_TRUE(frames[1].Down(Key::DIGIT_5));
  EXPECT_TRUE(frames[1].Held(Key::DIGIT_5));
  EXPECT_TRUE(frames[2].Up(Key::DIGIT_5));
  EXPECT_FALSE(frames[2].Held(Key::DIGIT_5));
  EXPECT_TRUE(frames[3].Down(Key::ESCAPE));
  EXPECT_TRUE(frames[3].Up(Key::ESCAPE));
  EXPECT_EQ(frames[4], engine::input::KeyboardState{});
  script.Rewind();
  script.Poll({});
  script.Poll({});
  // Two polls after the rewind reach frame 1, where the tap goes down. The keys of frame 0 were
  // not asked for, and that does no harm.
  EXPECT_TRUE(script.PollKeys().Down(Key::DIGIT_5));
}

}  // namespace

namespace {

TEST(ScriptedInput, TheWheelTurnsInItsFrameOnly) {
  engine::input::ScriptedInput script;
  // Turns given for the same frame add up: -2 and -1 make the -3 expected in frame 2.
  script.Wheel(2, {0.0f, -2.0f}).Wheel(2, {0.0f, -1.0f}).Wheel(3, {1.0f, 0.0f});
  const std::vector<PointerState> states = Play(script, 5);
  EXPECT_EQ(states[1].wheel, glm::vec2(0.0f));
  EXPECT_EQ(states[2].wheel, glm::vec2(0.0f, -3.0f));
  EXPECT_EQ(states[3].wheel, glm::vec2(1.0f, 0.0f));
  EXPECT_EQ(states[4].wheel, glm::vec2(0.0f));
}

}  // namespace
