/*
 * Gathers SDL events into pointer and key state that is read once per frame. HandleEvent updates
 * what is held and collects edges and wheel turns; Poll and PollKeys then report them and clear
 * what belongs to one frame. Events have to be handled before the poll of the frame that should
 * see them. Mouse and fingers share one pointer, so its down and up edges come from their combined
 * state.
 */
#include "engine/input/sdl_input_source.h"

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_gamecontroller.h>
#include <SDL2/SDL_keycode.h>
#include <SDL2/SDL_touch.h>

#include <algorithm>

namespace engine::input {

SdlInputSource::Finger* SdlInputSource::FindFinger(int64_t sdlId) {
  for (Finger& f : fingers_)
    if (f.sdlId == sdlId && !f.lifted) return &f;
  return nullptr;
}

// Gives out the lowest id not in use, so ids stay small whatever SDL's own ids are. With 0 and 2
// taken, the next finger gets 1. Lifted fingers keep their id until Poll removes them.
int SdlInputSource::FreeFingerId() const {
  for (int id = 0;; ++id)
    if (std::none_of(fingers_.begin(), fingers_.end(),
                     [id](const Finger& f) { return f.id == id; }))
      return id;
}

bool SdlInputSource::AnyFingerHeld() const {
  return std::any_of(fingers_.begin(), fingers_.end(), [](const Finger& f) { return !f.lifted; });
}

void SdlInputSource::HandleEvent(const SDL_Event& event, int windowWidth, int windowHeight) {
  // SDL puts the origin at the top left, so y is flipped. With a pixel scale of 2 and a height of
  // 1440, y = 100 becomes 1440 - 200 = 1240.
  auto fromWindow = [&](float x, float y) {
    return glm::vec2(x * pixelScale_.x, static_cast<float>(windowHeight) - y * pixelScale_.y);
  };
  // Touch coordinates are fractions of the window: y = 0.25 in a height of 720 gives 540 from the
  // bottom.
  auto fromTouch = [&](float x, float y) {
    return glm::vec2(x * static_cast<float>(windowWidth),
                     (1.0f - y) * static_cast<float>(windowHeight));
  };
  // Read before the event changes anything, so the cases below can tell a first press from a
  // further one.
  bool pointerWasHeld = mouseHeld_ || AnyFingerHeld();
  switch (event.type) {
    case SDL_MOUSEMOTION:
      // SDL also sends mouse events made from touches. The finger events already cover those, so
      // taking both would count one touch twice.
      if (event.motion.which == SDL_TOUCH_MOUSEID) return;
      mousePosition_ =
          fromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
      mousePosition_ =
          fromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      mouseHeld_ = true;
      if (!pointerWasHeld) wentDown_ = true;
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
      mousePosition_ =
          fromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      mouseHeld_ = false;
      // A finger still down keeps the pointer held, so letting go of the button is then no up
      // edge.
      if (pointerWasHeld && !AnyFingerHeld()) wentUp_ = true;
      break;
    case SDL_FINGERDOWN:
      if (FindFinger(event.tfinger.fingerId)) return;
      fingers_.push_back(Finger{event.tfinger.fingerId, FreeFingerId(),
                                fromTouch(event.tfinger.x, event.tfinger.y), false});
      if (!pointerWasHeld) wentDown_ = true;
      break;
    case SDL_FINGERMOTION:
      if (Finger* f = FindFinger(event.tfinger.fingerId))
        f->position = fromTouch(event.tfinger.x, event.tfinger.y);
      break;
    case SDL_FINGERUP:
      if (Finger* f = FindFinger(event.tfinger.fingerId)) {
        f->position = fromTouch(event.tfinger.x, event.tfinger.y);
        // Only marked here; the entry stays so that the next Poll can still count it.
        f->lifted = true;
        if (!AnyFingerHeld() && !mouseHeld_) wentUp_ = true;
      }
      break;
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) return;
      // With flipped scrolling SDL reports the values negated, and this turns them back. Turns add
      // up until the next Poll.
      const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      wheel_ +=
          glm::vec2(static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y)) * flip;
      break;
    }
    case SDL_KEYDOWN:
      // Held keys repeat; a repeat is not a new press.
      if (event.key.repeat == 0)
        if (Key key = KeyFromSdl(event.key.keysym.sym); key != Key::UNKNOWN) {
          keys_.held.set(size_t(key));
          keys_.down.set(size_t(key));
        }
      break;
    case SDL_KEYUP:
      // A key that is not held gives no up edge, so a release arriving after ReleaseAll is not
      // reported a second time.
      if (Key key = KeyFromSdl(event.key.keysym.sym);
          key != Key::UNKNOWN && keys_.held.test(size_t(key))) {
        keys_.held.reset(size_t(key));
        keys_.up.set(size_t(key));
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      if (Key key = KeyFromControllerButton(event.cbutton.button); key != Key::UNKNOWN) {
        keys_.held.set(size_t(key));
        keys_.down.set(size_t(key));
      }
      break;
    case SDL_CONTROLLERBUTTONUP:
      if (Key key = KeyFromControllerButton(event.cbutton.button);
          key != Key::UNKNOWN && keys_.held.test(size_t(key))) {
        keys_.held.reset(size_t(key));
        keys_.up.set(size_t(key));
      }
      break;
    default:
      break;
  }
}

// Clears the edges but keeps held, so a key that stays down reads as held in later frames without
// a new down edge.
KeyboardState SdlInputSource::PollKeys() {
  KeyboardState now = keys_;
  keys_.down.reset();
  keys_.up.reset();
  return now;
}

// Ends everything held as if it had been let go, and the next polls report the up edges. The order
// matters: both the pointer check and the copy of held into up need the state from before it is
// cleared.
void SdlInputSource::ReleaseAll() {
  if (mouseHeld_ || AnyFingerHeld()) wentUp_ = true;
  mouseHeld_ = false;
  for (Finger& f : fingers_) f.lifted = true;
  keys_.up |= keys_.held;
  keys_.held.reset();
}

Key KeyFromControllerButton(int inputButton) {
  switch (inputButton) {
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return Key::PAD_LEFT_SHOULDER;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return Key::PAD_RIGHT_SHOULDER;
    case SDL_CONTROLLER_BUTTON_B:
      return Key::PAD_BACK;
    default:
      return Key::UNKNOWN;
  }
}

Key KeyFromSdl(int32_t inputKeycode) {
  if (inputKeycode >= SDLK_0 && inputKeycode <= SDLK_9) return DigitKey(inputKeycode - SDLK_0);
  // SDL numbers keypad 1 to 9 in a row with 0 after 9, so 0 needs its own line. Keypad 7 is 6 past
  // keypad 1, plus 1 gives DIGIT_7.
  if (inputKeycode >= SDLK_KP_1 && inputKeycode <= SDLK_KP_9)
    return DigitKey(inputKeycode - SDLK_KP_1 + 1);
  if (inputKeycode == SDLK_KP_0) return Key::DIGIT_0;
  // Relies on Key listing A to Z in order without gaps: c is 2 past a, so it gives C.
  if (inputKeycode >= SDLK_a && inputKeycode <= SDLK_z)
    return Key(int(Key::A) + (inputKeycode - SDLK_a));
  switch (inputKeycode) {
    case SDLK_SPACE:
      return Key::SPACE;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::RETURN;
    case SDLK_ESCAPE:
      return Key::ESCAPE;
    case SDLK_TAB:
      return Key::TAB;
    case SDLK_BACKSPACE:
      return Key::BACKSPACE;
    case SDLK_LEFT:
      return Key::LEFT;
    case SDLK_RIGHT:
      return Key::RIGHT;
    case SDLK_UP:
      return Key::UP;
    case SDLK_DOWN:
      return Key::DOWN;
    case SDLK_PAGEUP:
      return Key::PAGE_UP;
    case SDLK_PAGEDOWN:
      return Key::PAGE_DOWN;
    case SDLK_HOME:
      return Key::HOME;
    case SDLK_END:
      return Key::END;
    case SDLK_F11:
      return Key::F11;
    default:
      return Key::UNKNOWN;
  }
}

PointerState SdlInputSource::Poll(const PointerState&) {
  PointerState s;
  s.down = wentDown_;
  s.up = wentUp_;
  s.held = mouseHeld_ || AnyFingerHeld();
  s.touchCount = static_cast<int>(fingers_.size());
  // The primary pointer follows the oldest finger still down, else the last one to lift,
  // else the mouse.
  const Finger* primary = nullptr;
  for (const Finger& f : fingers_)
    if (!f.lifted) {
      primary = &f;
      break;
    }
  if (!primary && !fingers_.empty()) primary = &fingers_.front();
  s.position = primary ? primary->position : mousePosition_;
  s.firstTouchId = primary ? primary->id : -1;
  // Keeps the pointer at the finger's place once the touch is forgotten, instead of jumping back
  // to an older mouse position.
  if (primary) mousePosition_ = primary->position;
  // A lifted finger is counted in the frame it lifts, then forgotten.
  fingers_.erase(
      std::remove_if(fingers_.begin(), fingers_.end(), [](const Finger& f) { return f.lifted; }),
      fingers_.end());
  s.wheel = wheel_;
  wheel_ = glm::vec2(0.0f);
  wentDown_ = wentUp_ = false;
  return s;
}

}  // namespace engine::input
