#pragma once
#include <glm/glm.hpp>
#include <string>

namespace engine::ui {

// Where a label's text sits in its rectangle.
enum class TextAlignment {
  UPPER_LEFT,
  UPPER_CENTER,
  UPPER_RIGHT,
  MIDDLE_LEFT,
  MIDDLE_CENTER,
  MIDDLE_RIGHT,
  LOWER_LEFT,
  LOWER_CENTER,
  LOWER_RIGHT,
};

// -1 left, 0 centre, 1 right; and -1 bottom, 0 middle, 1 top.
inline int HorizontalSide(TextAlignment a) {
  return int(a) % 3 - 1;
}
inline int VerticalSide(TextAlignment a) {
  return 1 - int(a) / 3;
}

// Everything that decides the pixels of a rendered text. Two equal styles give the same
// texture, so a label is only rendered again when one of these changes.
struct TextStyle {
  std::string text;            // UTF-8; '\n' breaks a line
  std::string font;            // a fontconfig family; empty: the default sans-serif
  int pixelSize = 0;           // font size in screen pixels
  int wrapWidth = 0;           // pixels; 0: no wrapping
  int horizontalSide = 0;      // line alignment: -1 left, 0 centre, 1 right
  int outlinePixels = 0;       // 0: no outline
  glm::u8vec4 fillColor{255};  // baked into the texture (white when tinted instead)
  glm::u8vec4 outlineColor{0, 0, 0, 255};
  float lineSpacing = 1.0f;

  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

}  // namespace engine::ui
