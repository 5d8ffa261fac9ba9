#pragma once
#include <cstddef>
#include <glm/glm.hpp>
#include <vector>

#include "engine/input/input.h"

namespace engine::input {

// An input source that plays a script of pointer and touch actions by frame. Frame 0 is
// the first frame that polls this source (the world's first frame when it is installed
// at boot). Several actions may share a frame; they play in the order they were added.
// Rewind() plays the script again from frame 0 with the same results, frame for frame.
//
// Touches raise the primary pointer: it goes down with the first finger and up when the
// last one lifts, and follows the oldest finger still on the screen. A finger that lifts
// is still counted (touchCount, firstTouchId) in the frame it lifts, as on a phone.
class ScriptedInput final : public InputSource {
 public:
  // ---- single actions; positions are screen pixels, origin bottom-left
  ScriptedInput& Press(int frame, glm::vec2 position);
  ScriptedInput& Move(int frame, glm::vec2 position);
  ScriptedInput& Release(int frame);  // where the pointer is
  ScriptedInput& Release(int frame, glm::vec2 position);
  ScriptedInput& TouchBegin(int frame, int fingerId, glm::vec2 position);
  ScriptedInput& TouchMove(int frame, int fingerId, glm::vec2 position);
  ScriptedInput& TouchEnd(int frame, int fingerId);
  // Turns the mouse wheel by `notches` (x right, y up) in that frame.
  ScriptedInput& Wheel(int frame, glm::vec2 notches);
  ScriptedInput& KeyDown(int frame, Key key);
  ScriptedInput& KeyUp(int frame, Key key);

  // ---- gestures
  // Press at `position` on `frame`, release there on the next frame.
  ScriptedInput& Tap(int frame, glm::vec2 position);
  // Press at `from` on `frame`; over the next `frames` frames move in equal steps to reach
  // `to` on frame + frames; release at `to` on the frame after that.
  ScriptedInput& Drag(int frame, glm::vec2 from, glm::vec2 to, int frames);
  ScriptedInput& TouchTap(int frame, int fingerId, glm::vec2 position);
  ScriptedInput& TouchDrag(int frame, int fingerId, glm::vec2 from, glm::vec2 to, int frames);
  // Key down on `frame`, up on the next.
  ScriptedInput& KeyTap(int frame, Key key);

  PointerState Poll(const PointerState& previous) override;
  KeyboardState PollKeys() override;

  // The frame the next Poll plays.
  int Frame() const { return frame_; }
  // The last frame that has an action, -1 for an empty script.
  int LastFrame() const;
  bool Finished() const { return frame_ > LastFrame(); }
  // Back to frame 0 with nothing pressed; the script stays.
  void Rewind();
  // Drops the script and rewinds.
  void Clear();

 private:
  enum class Kind {
    PRESS,
    MOVE,
    RELEASE,
    RELEASE_HERE,
    TOUCH_BEGIN,
    TOUCH_MOVE,
    TOUCH_END,
    KEY_DOWN,
    KEY_UP,
    WHEEL
  };
  struct Action {
    int frame;
    Kind kind;
    int fingerId;  // the key, for KEY_DOWN and KEY_UP
    glm::vec2 position;
  };
  struct Touch {
    int fingerId;
    glm::vec2 position;
    bool lifted;
  };

  ScriptedInput& Add(int frame, Kind kind, int fingerId, glm::vec2 position);
  bool PointerHeld() const;
  std::vector<Touch>::iterator FirstHeld();
  void Apply(const Action& action, bool& wentDown, bool& wentUp);

  std::vector<Action> actions_;  // sorted by frame, stable within a frame
  size_t next_ = 0;
  int frame_ = 0;
  bool mouseHeld_ = false;
  glm::vec2 pointer_{0.0f};
  std::vector<Touch> touches_;  // oldest first
  KeyboardState keys_;          // this frame's, made by Poll
  glm::vec2 wheel_{0.0f};       // this frame's
};

}  // namespace engine::input
