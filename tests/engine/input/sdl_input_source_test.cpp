#include "engine/input/sdl_input_source.h"

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_touch.h>
#include <gtest/gtest.h>

using engine::input::PointerState;
using engine::input::SdlInputSource;

namespace {

constexpr int kW = 800, kH = 600;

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
  p = s.Poll(p);
  EXPECT_FALSE(p.up);
  EXPECT_TRUE(p.held);
  EXPECT_EQ(p.touchCount, 2) << "a lifting finger counts in its last frame";
  EXPECT_EQ(p.firstTouchId, 1);
  EXPECT_EQ(p.position, glm::vec2(600, 300));

  s.HandleEvent(Finger(SDL_FINGERUP, 91, 0.75f, 0.5f), kW, kH);
  p = s.Poll(p);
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
  EXPECT_FALSE(p.held);
}
