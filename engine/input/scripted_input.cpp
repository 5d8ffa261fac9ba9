/*
 * Plays a written list of input actions back frame by frame. The builder methods all go through
 * Add, which keeps the list sorted by frame, and gestures are just several single actions. Each
 * Poll applies the actions that have become due through Apply, which changes the held mouse,
 * fingers, keys and wheel, and then builds the pointer state from them. PollKeys hands out the key
 * state which that Poll prepared, so Poll has to run first in each frame.
 */
#include "engine/input/scripted_input.h"

#include <algorithm>

namespace engine::input {

ScriptedInput& ScriptedInput::Add(int frame, Kind kind, int fingerId, glm::vec2 position) {
  Action action{frame, kind, fingerId, position};
  // After every action of the same or an earlier frame: actions of one frame keep the
  // order in which they were written.
  auto at = std::upper_bound(actions_.begin(), actions_.end(), frame,
                             [](int f, const Action& a) { return f < a.frame; });
  // Taken before the insert, which may invalidate the iterator.
  size_t index = size_t(at - actions_.begin());
  actions_.insert(at, action);
  // Scripting a frame that has already been played changes nothing now; it plays after
  // a Rewind.
  if (index < next_) ++next_;
  return *this;
}

ScriptedInput& ScriptedInput::Press(int frame, glm::vec2 position) {
  return Add(frame, Kind::PRESS, -1, position);
}
ScriptedInput& ScriptedInput::Move(int frame, glm::vec2 position) {
  return Add(frame, Kind::MOVE, -1, position);
}
// Apply ignores the zero position for this kind, so the pointer stays where it was.
ScriptedInput& ScriptedInput::Release(int frame) {
  return Add(frame, Kind::RELEASE_HERE, -1, glm::vec2(0.0f));
}
ScriptedInput& ScriptedInput::Release(int frame, glm::vec2 position) {
  return Add(frame, Kind::RELEASE, -1, position);
}
ScriptedInput& ScriptedInput::TouchBegin(int frame, int fingerId, glm::vec2 position) {
  return Add(frame, Kind::TOUCH_BEGIN, fingerId, position);
}
ScriptedInput& ScriptedInput::TouchMove(int frame, int fingerId, glm::vec2 position) {
  return Add(frame, Kind::TOUCH_MOVE, fingerId, position);
}
ScriptedInput& ScriptedInput::TouchEnd(int frame, int fingerId) {
  return Add(frame, Kind::TOUCH_END, fingerId, glm::vec2(0.0f));
}

// The position field carries the notches here, and the -1 finger id matches no real finger.
ScriptedInput& ScriptedInput::Wheel(int frame, glm::vec2 notches) {
  return Add(frame, Kind::WHEEL, -1, notches);
}
// The key travels in the fingerId field, and Apply reads it back from there.
ScriptedInput& ScriptedInput::KeyDown(int frame, Key key) {
  return Add(frame, Kind::KEY_DOWN, int(key), glm::vec2(0.0f));
}
ScriptedInput& ScriptedInput::KeyUp(int frame, Key key) {
  return Add(frame, Kind::KEY_UP, int(key), glm::vec2(0.0f));
}
ScriptedInput& ScriptedInput::KeyTap(int frame, Key key) {
  return KeyDown(frame, key).KeyUp(frame + 1, key);
}

ScriptedInput& ScriptedInput::Tap(int frame, glm::vec2 position) {
  return Press(frame, position).Release(frame + 1, position);
}

ScriptedInput& ScriptedInput::TouchTap(int frame, int fingerId, glm::vec2 position) {
  return TouchBegin(frame, fingerId, position).TouchEnd(frame + 1, fingerId);
}

namespace {
glm::vec2 Along(glm::vec2 from, glm::vec2 to, int step, int steps) {
  if (step >= steps) return to;  // land exactly on the end, whatever the rounding
  float t = float(step) / float(steps);
  return from + (to - from) * t;
}
}  // namespace

// With frames = 4 and x going from 0 to 100, the press is at 0 on frame, the moves give 25, 50, 75
// and 100 on the next four frames, and the release comes on frame + 5. With frames of 0 or less
// there are no moves, and the release on frame + 1 jumps to the end point.
ScriptedInput& ScriptedInput::Drag(int frame, glm::vec2 from, glm::vec2 to, int frames) {
  Press(frame, from);
  for (int i = 1; i <= frames; ++i) Move(frame + i, Along(from, to, i, frames));
  return Release(frame + std::max(frames, 0) + 1, to);
}

ScriptedInput& ScriptedInput::TouchDrag(int frame, int fingerId, glm::vec2 from, glm::vec2 to,
                                        int frames) {
  TouchBegin(frame, fingerId, from);
  for (int i = 1; i <= frames; ++i) TouchMove(frame + i, fingerId, Along(from, to, i, frames));
  int last = frame + std::max(frames, 0) + 1;
  // TOUCH_END carries no position, so without any steps the finger must be moved to the end point
  // first. Both actions share a frame and play in this order.
  if (frames <= 0) TouchMove(last, fingerId, to);
  return TouchEnd(last, fingerId);
}

// The list is sorted by frame, so the last entry has the highest one.
int ScriptedInput::LastFrame() const {
  return actions_.empty() ? -1 : actions_.back().frame;
}

void ScriptedInput::Rewind() {
  next_ = 0;
  frame_ = 0;
  mouseHeld_ = false;
  pointer_ = glm::vec2(0.0f);
  touches_.clear();
  keys_ = {};
  wheel_ = glm::vec2(0.0f);
}

// Rewinding also resets next_. Left at its old value, it would make Add count new actions as
// already played.
void ScriptedInput::Clear() {
  actions_.clear();
  Rewind();
}

std::vector<ScriptedInput::Touch>::iterator ScriptedInput::FirstHeld() {
  return std::find_if(touches_.begin(), touches_.end(), [](const Touch& t) { return !t.lifted; });
}

bool ScriptedInput::PointerHeld() const {
  if (mouseHeld_) return true;
  return std::any_of(touches_.begin(), touches_.end(), [](const Touch& t) { return !t.lifted; });
}

// Sets the edge flags but never clears them, so a press and a release in one frame report both
// down and up. An edge is a change of the combined mouse and finger state: a second finger
// landing, or one of two lifting, raises none.
void ScriptedInput::Apply(const Action& action, bool& wentDown, bool& wentUp) {
  bool heldBefore = PointerHeld();
  // Lifted fingers are skipped, so an id that lifts and lands again within one frame gets a new
  // entry.
  auto finger = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) {
    return t.fingerId == action.fingerId && !t.lifted;
  });
  switch (action.kind) {
    case Kind::PRESS:
      mouseHeld_ = true;
      pointer_ = action.position;
      break;
    case Kind::MOVE:
      pointer_ = action.position;
      break;
    case Kind::RELEASE:
      pointer_ = action.position;
      mouseHeld_ = false;
      break;
    case Kind::RELEASE_HERE:
      mouseHeld_ = false;
      break;
    case Kind::TOUCH_BEGIN:
      if (finger == touches_.end())
        touches_.push_back({action.fingerId, action.position, false});
      else
        finger->position = action.position;
      break;
    case Kind::TOUCH_MOVE:
      if (finger != touches_.end()) finger->position = action.position;
      break;
    case Kind::TOUCH_END:
      if (finger != touches_.end()) {
        // Must run before the finger is marked lifted, because FirstHeld skips lifted ones. It
        // leaves the pointer at the last finger's place when none remain.
        if (finger == FirstHeld()) pointer_ = finger->position;
        finger->lifted = true;
      }
      break;
    case Kind::KEY_DOWN:
      // Index 0 is UNKNOWN and is refused, as is anything beyond the bitset. A key already held
      // gives no second down edge.
      if (action.fingerId > 0 && size_t(action.fingerId) < kKeyCount &&
          !keys_.held.test(size_t(action.fingerId))) {
        keys_.held.set(size_t(action.fingerId));
        keys_.down.set(size_t(action.fingerId));
      }
      break;
    case Kind::KEY_UP:
      if (action.fingerId > 0 && size_t(action.fingerId) < kKeyCount &&
          keys_.held.test(size_t(action.fingerId))) {
        keys_.held.reset(size_t(action.fingerId));
        keys_.up.set(size_t(action.fingerId));
      }
      break;
    case Kind::WHEEL:
      wheel_ += action.position;
      break;
  }
  bool heldAfter = PointerHeld();
  if (!heldBefore && heldAfter) wentDown = true;
  if (heldBefore && !heldAfter) wentUp = true;
}

PointerState ScriptedInput::Poll(const PointerState& /*previous*/) {
  // Fingers lifted in the last frame have been seen once; now they are gone.
  std::erase_if(touches_, [](const Touch& t) { return t.lifted; });

  bool wentDown = false;
  bool wentUp = false;
  // Edges and wheel belong to a single frame, while held keys carry over.
  keys_.down.reset();
  keys_.up.reset();
  wheel_ = glm::vec2(0.0f);
  while (next_ < actions_.size() && actions_[next_].frame <= frame_) {
    Apply(actions_[next_], wentDown, wentUp);
    ++next_;
  }
  // Counts every poll, even one without actions, so script frames keep step with the caller.
  ++frame_;

  PointerState state;
  state.down = wentDown;
  state.up = wentUp;
  state.held = PointerHeld();
  state.touchCount = int(touches_.size());
  if (!touches_.empty()) {
    state.firstTouchId = touches_.front().fingerId;
    // The pointer follows the oldest finger still down; once all have lifted it stays
    // where the last one was.
    auto held =
        std::find_if(touches_.begin(), touches_.end(), [](const Touch& t) { return !t.lifted; });
    if (held != touches_.end()) pointer_ = held->position;
  }
  state.position = pointer_;
  state.wheel = wheel_;
  return state;
}

KeyboardState ScriptedInput::PollKeys() {
  return keys_;
}

}  // namespace engine::input
