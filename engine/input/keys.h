#pragma once
#include <bitset>
#include <cstddef>
#include <cstdint>

namespace engine::input {

// The keys the engine tells apart; anything else is UNKNOWN and never reported.
enum class Key : uint8_t {
  UNKNOWN,
  DIGIT_0,
  DIGIT_1,
  DIGIT_2,
  DIGIT_3,
  DIGIT_4,
  DIGIT_5,
  DIGIT_6,
  DIGIT_7,
  DIGIT_8,
  DIGIT_9,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  SPACE,
  RETURN,
  ESCAPE,
  TAB,
  BACKSPACE,
  LEFT,
  RIGHT,
  UP,
  DOWN,
  F11,
  PAGE_UP,
  PAGE_DOWN,
  HOME,
  END,
  // A game controller's buttons.
  PAD_LEFT_SHOULDER,
  PAD_RIGHT_SHOULDER,
  PAD_BACK,  // B on most controllers: back, as Escape
  COUNT,
};

inline constexpr size_t kKeyCount = size_t(Key::COUNT);

// DIGIT_0 + n for n in 0..9, UNKNOWN otherwise.
inline Key DigitKey(int inputDigit) {
  return inputDigit >= 0 && inputDigit <= 9 ? Key(int(Key::DIGIT_0) + inputDigit) : Key::UNKNOWN;
}

// The keyboard as one frame sees it: which keys are held, and which went down or up in
// this frame. A key pressed and released between two frames is down and up in the same
// frame (and not held), so no press is lost.
struct KeyboardState {
  std::bitset<kKeyCount> held;
  std::bitset<kKeyCount> down;
  std::bitset<kKeyCount> up;

  bool Held(Key inputKey) const { return held.test(size_t(inputKey)); }
  bool Down(Key inputKey) const { return down.test(size_t(inputKey)); }
  bool Up(Key inputKey) const { return up.test(size_t(inputKey)); }
  friend bool operator==(const KeyboardState&, const KeyboardState&) = default;
};

}  // namespace engine::input
