/*
 * Feeds hand-built SDL events to SdlInputSource and checks the pointer from Poll and the keys from
 * PollKeys. Events gather in HandleEvent until the next poll, which stands for one frame and uses
 * up the edges, while held buttons, fingers and keys last until their release arrives. Mouse and
 * touch drive one shared pointer, and controller buttons arrive among the keys. Positions are
 * turned from SDL's top-left origin to a bottom-left one with the height passed along with the
 * event.
 */
#include "engine/input/sdl_input_source.h"

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_gamecontroller.h>
#include <SDL2/SDL_touch.h>
#include <gtest/gtest.h>

using engine::input::PointerState;
using engine::input::SdlInputSource;

namespace {

constexpr int kW = 800, kH = 600;

// SDL_Event is a union, so only the member that belongs to the type may be filled. The which field
// tells a real mouse from the mouse events SDL makes out of touches.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
  } else {
    e.button.x = x;
    e.button.y = y;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
  }
  return e;
}

// SDL gives finger positions as fractions of the window, so 0.25 across a width of 800 is pixel
// 200.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

}  // namespace

TEST(SdlInputSource, MousePressMoveReleaseWithBottomLeftOrigin) {
  SdlInputSource s;
  PointerState p;
  // SDL counts y downwards from the top: 50 becomes 600 - 50 = 550. The move to 500 below becomes
  // 100 in the same way.
  s.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 100, 50), kW, kH);
  p = s.Poll(p);
  EXPECT_TRUE(p.down);
  EXPECT_TRUE(p.held);
  EXPECT_EQ(p.position, glm::vec2(100, 550));
  EXPECT_EQ(p.firstTouchId, -1);

  s.HandleEvent(Mouse(SDL_MOUSEMOTION, 300, 500), kW, kH);
  p = s.Poll(p);
  EXPECT_FALSE(p.down);
  EXPECT_TRUE(p.held);
  EXPECT_EQ(p.position, glm::vec2(300, 100));

  s.HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 300, 500), kW, kH);
  p = s.Poll(p);
  EXPECT_TRUE(p.up);
  EXPECT_FALSE(p.held);
  // Nothing was handled since the last poll, so this one stands for a quiet frame.
  p = s.Poll(p);
  EXPECT_FALSE(p.up) << "an edge lasts one frame";
}

TEST(SdlInputSource, ATouchRaisesThePrimaryPointerOnceAndCountsUntilItLifts) {
  SdlInputSource s;
  PointerState p;
  s.HandleEvent(Finger(SDL_FINGERDOWN, 77, 0.25f, 0.25f), kW, kH);
  // SDL's mouse copy of the touch must not count twice.
  s.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 200, 150, SDL_TOUCH_MOUSEID), kW, kH);
  p = s.Poll(p);
  EXPECT_TRUE(p.down);
  EXPECT_EQ(p.touchCount, 1);
  // Fingers get small numbers of their own in place of SDL's ids: 77 is reported as 0, and 91
  // further down as 1.
  EXPECT_EQ(p.firstTouchId, 0);
  EXPECT_EQ(p.position, glm::vec2(200, 450));

  // A second finger neither presses again nor takes the pointer.
  s.HandleEvent(Finger(SDL_FINGERDOWN, 91, 0.75f, 0.5f), kW, kH);
  p = s.Poll(p);
  EXPECT_FALSE(p.down);
  EXPECT_EQ(p.touchCount, 2);
  EXPECT_EQ(p.position, glm::vec2(200, 450));

  // The first lifts: the pointer follows the second, still held.
  s.HandleEvent(Finger(SDL_FINGERUP, 77, 0.25f, 0.25f), kW, kH);
  // The pointer jumps to the second finger at 0.75 * 800 = 600 and 600 - 0.5 * 600 = 300. The
  // first id moves on in this same frame, although the count still includes the lifted finger.
  p = s.Poll(p);
  EXPECT_FALSE(p.up);
  EXPECT_TRUE(p.held);
  EXPECT_EQ(p.touchCount, 2) << "a lifting finger counts in its last frame";
  EXPECT_EQ(p.firstTouchId, 1);
  EXPECT_EQ(p.position, glm::vec2(600, 300));

  s.HandleEvent(Finger(SDL_FINGERUP, 91, 0.75f, 0.5f), kW, kH);
  p = s.Poll(p);
  // With no finger left the pointer goes up. The count drops to 0 one poll later.
  EXPECT_TRUE(p.up);
  EXPECT_FALSE(p.held);
  p = s.Poll(p);
  EXPECT_EQ(p.touchCount, 0);
  EXPECT_EQ(p.firstTouchId, -1);
}

TEST(SdlInputSource, PressAndReleaseInOneFrameGiveBothEdges) {
  SdlInputSource s;
  PointerState p;
  s.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10), kW, kH);
  s.HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 10, 10), kW, kH);
  p = s.Poll(p);
  EXPECT_TRUE(p.down);
  EXPECT_TRUE(p.up);
  // The edges record what happened between two polls, held what is true at the end, so a quick
  // click shows both edges and no hold.
  EXPECT_FALSE(p.held);
}

namespace {

using engine::input::Key;

// Fills the keycode and not the scancode. SDL marks the key-downs it sends while a key stays
// pressed with a repeat other than 0.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode code, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = code;
  e.key.repeat = repeat;
  return e;
}

TEST(SdlKeys, APressIsDownOnceHeldUntilReleasedAndRepeatsAreNoNewPresses) {
  SdlInputSource source;
  source.HandleEvent(KeyEvent(SDL_KEYDOWN, SDLK_r), kW, kH);
  auto keys = source.PollKeys();
  EXPECT_TRUE(keys.Down(Key::R));
  EXPECT_TRUE(keys.Held(Key::R));
  // A repeat must leave the key held without a new down edge, or one long press would count as
  // many.
  source.HandleEvent(KeyEvent(SDL_KEYDOWN, SDLK_r, 1), kW, kH);
  keys = source.PollKeys();
  EXPECT_FALSE(keys.Down(Key::R));
  EXPECT_TRUE(keys.Held(Key::R));
  source.HandleEvent(KeyEvent(SDL_KEYUP, SDLK_r), kW, kH);
  keys = source.PollKeys();
  EXPECT_TRUE(keys.Up(Key::R));
  EXPECT_FALSE(keys.Held(Key::R));

  // Down and up between two frames: both in the next, so the press is not lost.
  source.HandleEvent(KeyEvent(SDL_KEYDOWN, SDLK_3), kW, kH);
  source.HandleEvent(KeyEvent(SDL_KEYUP, SDLK_3), kW, kH);
  keys = source.PollKeys();
  EXPECT_TRUE(keys.Down(Key::DIGIT_3));
  EXPECT_TRUE(keys.Up(Key::DIGIT_3));
  EXPECT_FALSE(keys.Held(Key::DIGIT_3));
}

// Digits of the top row and of the keypad end in the same key, so callers need not care which was
// hit. A key with no counterpart, such as F5 here, gives UNKNOWN.
TEST(SdlKeys, DigitsOfBothRowsLettersAndTheControlKeysAreToldApart) {
  EXPECT_EQ(engine::input::KeyFromSdl(SDLK_1), Key::DIGIT_1);
  EXPECT_EQ(engine::input::KeyFromSdl(SDLK_KP_8), Key::DIGIT_8);
  EXPECT_EQ(engine::input::KeyFromSdl(SDLK_KP_0), Key::DIGIT_0);
  EXPECT_EQ(engine::input::KeyFromSdl(SDLK_n), Key::N);
  EXPECT_EQ(engine::input::KeyFromSdl(SDLK_ESCAPE), Key::ESCAPE);
  EXPECT_EQ(engine::input::KeyFromSdl(SDLK_F11), Key::F11);
  EXPECT_EQ(engine::input::KeyFromSdl(SDLK_PAGEUP), Key::PAGE_UP);
  EXPECT_EQ(engine::input::KeyFromSdl(SDLK_PAGEDOWN), Key::PAGE_DOWN);
  EXPECT_EQ(engine::input::KeyFromSdl(SDLK_HOME), Key::HOME);
  EXPECT_EQ(engine::input::KeyFromSdl(SDLK_END), Key::END);
  EXPECT_EQ(engine::input::KeyFromSdl(SDLK_F5), Key::UNKNOWN);
}

TEST(SdlInputSource, TheWheelSumsItsNotchesOverAFrameTheWayThePlayerTurnedIt) {
  auto wheel = [](int x, int y, bool flipped) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.x = x;
    e.wheel.y = y;
    e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    return e;
  };
  SdlInputSource s;
  PointerState p;
  s.HandleEvent(wheel(0, 1, false), kW, kH);
  s.HandleEvent(wheel(0, 2, false), kW, kH);
  // One notch to the right from a flipped wheel counts as -1, while the two upright turns sum to 1
  // + 2 = 3.
  s.HandleEvent(wheel(1, 0, true), kW, kH);
  p = s.Poll(p);
  EXPECT_EQ(p.wheel, glm::vec2(-1.0f, 3.0f)) << "a flipped wheel is turned back";
  p = s.Poll(p);
  EXPECT_EQ(p.wheel, glm::vec2(0.0f)) << "a turn lasts one frame";
}

TEST(SdlKeys, LettingGoOfEverythingReportsTheHeldOnesUp) {
  SdlInputSource source;
  source.HandleEvent(KeyEvent(SDL_KEYDOWN, SDLK_SPACE), kW, kH);
  source.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 100, 100), kW, kH);
  // Both polls use up the press edges first, so what shows after ReleaseAll comes from the release
  // alone.
  source.Poll({});
  source.PollKeys();
  source.ReleaseAll();
  // The state passed in is blank, so the up edge rests on what the source itself remembers as
  // held.
  const PointerState pointer = source.Poll({});
  const auto keys = source.PollKeys();
  EXPECT_TRUE(pointer.up);
  EXPECT_FALSE(pointer.held);
  EXPECT_TRUE(keys.Up(Key::SPACE));
  EXPECT_FALSE(keys.Held(Key::SPACE));
}

}  // namespace

namespace {

// On a HiDPI screen the game works in drawable pixels, twice the window's coordinates.
TEST(SdlInputSource, WindowCoordinatesAreScaledToTheDrawablePixels) {
  SdlInputSource source;
  source.SetPixelScale({2.0f, 2.0f});
  // The size is given in drawable pixels, 1600 by 1200, while the event is in window coordinates.
  // Scaled by 2 the click is at 200 and 100, and the flip gives 1200 - 100 = 1100.
  source.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 100, 50), 2 * kW, 2 * kH);
  const PointerState pointer = source.Poll({});
  EXPECT_EQ(pointer.position, glm::vec2(200.0f, 2.0f * kH - 100.0f));
  // Touches come normalised and land on the same pixels.
  source.HandleEvent(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f), 2 * kW, 2 * kH);
  // A fraction is multiplied by the drawable size and must not be scaled again: 0.25 * 1600 = 400
  // and 1200 - 0.5 * 1200 = 600. The mouse button is still down, yet the finger sets the position.
  EXPECT_EQ(source.Poll({}).position, glm::vec2(0.5f * kW, 1.0f * kH));
}

}  // namespace

namespace {

TEST(SdlKeys, AControllersShouldersAndBackButtonComeAsKeys) {
  SdlInputSource source;
  SDL_Event down{};
  down.type = SDL_CONTROLLERBUTTONDOWN;
  down.cbutton.button = SDL_CONTROLLER_BUTTON_RIGHTSHOULDER;
  source.HandleEvent(down, kW, kH);
  auto keys = source.PollKeys();
  EXPECT_TRUE(keys.Down(engine::input::Key::PAD_RIGHT_SHOULDER));
  // The copy keeps the button, so the release matches the press and only the type differs.
  SDL_Event up = down;
  up.type = SDL_CONTROLLERBUTTONUP;
  source.HandleEvent(up, kW, kH);
  EXPECT_TRUE(source.PollKeys().Up(engine::input::Key::PAD_RIGHT_SHOULDER));
  EXPECT_EQ(engine::input::KeyFromControllerButton(SDL_CONTROLLER_BUTTON_LEFTSHOULDER),
            engine::input::Key::PAD_LEFT_SHOULDER);
  // The B button stands for going back. Buttons without a key, such as the D-pad's up, give
  // UNKNOWN.
  EXPECT_EQ(engine::input::KeyFromControllerButton(SDL_CONTROLLER_BUTTON_B),
            engine::input::Key::PAD_BACK);
  EXPECT_EQ(engine::input::KeyFromControllerButton(SDL_CONTROLLER_BUTTON_DPAD_UP),
            engine::input::Key::UNKNOWN);
}

}  // namespace
