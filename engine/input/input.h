#pragma once
#include <glm/glm.hpp>
#include <memory>

#include "engine/core/subsystem.h"
#include "engine/input/keys.h"

namespace engine::input {

// The primary pointer as one frame sees it. Positions are screen pixels with the origin
// at the bottom-left. A touch raises the primary pointer too.
struct PointerState {
  bool down = false;  // went down in this frame
  bool held = false;  // is down now
  bool up = false;    // went up in this frame
  glm::vec2 position{0.0f};
  int touchCount = 0;
  int firstTouchId = -1;  // finger id of the first touch, -1 without touch
  // The mouse wheel turned in this frame, in notches: x to the right, y away from the
  // player (up).
  glm::vec2 wheel{0.0f};
  friend bool operator==(const PointerState&, const PointerState&) = default;
};

// Where pointer state comes from: SDL on the desktop, a script in tests and replays.
class InputSource {
 public:
  virtual ~InputSource() = default;
  // Called once at the start of every frame with the previous frame's state.
  virtual PointerState Poll(const PointerState& previous) = 0;
  // Called right after Poll: this frame's keyboard. A source without keys reports none.
  virtual KeyboardState PollKeys() { return {}; }
};

// Input for the frame (step 1 of the frame). Components read it through
// world.Get<engine::input::Input>().
class Input final : public Subsystem {
 public:
  explicit Input(std::unique_ptr<InputSource> source = nullptr);
  void SetSource(std::unique_ptr<InputSource> source);
  InputSource* Source() const { return source_.get(); }
  void FrameBegin(World&) override;

  const PointerState& Pointer() const { return state_; }
  bool GetMouseButtonDown() const { return state_.down; }
  bool GetMouseButton() const { return state_.held; }
  bool GetMouseButtonUp() const { return state_.up; }
  glm::vec2 MousePosition() const { return state_.position; }
  int TouchCount() const { return state_.touchCount; }
  int FirstTouchId() const { return state_.firstTouchId; }
  glm::vec2 MouseWheel() const { return state_.wheel; }

  const KeyboardState& Keys() const { return keys_; }
  bool GetKeyDown(Key inputKey) const { return keys_.Down(inputKey); }
  bool GetKey(Key inputKey) const { return keys_.Held(inputKey); }
  bool GetKeyUp(Key inputKey) const { return keys_.Up(inputKey); }
  bool AnyKeyDown() const { return keys_.down.any(); }

 private:
  std::unique_ptr<InputSource> source_;
  PointerState state_;
  KeyboardState keys_;
};

}  // namespace engine::input
