#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/text_style.h"

namespace engine::ui {

// A text label: UTF-8 text in a font found through fontconfig (Japanese falls back to a
// CJK-capable font), laid out in the element's rectangle and wrapped to its width.
// The text is rendered into a texture once and again only when it changes; the colour
// tints that texture, so fades and colour changes cost nothing.
class Label : public Graphic {
 public:
  Label() { raycastTarget = false; }  // text rarely takes input; its button's image does

  std::string text;
  std::string font;        // fontconfig family name; empty: the default sans-serif
  float fontSize = 32.0f;  // canvas units
  TextAlignment alignment = TextAlignment::MIDDLE_CENTER;
  bool wrap = true;  // wrap at the rectangle's width
  float lineSpacing = 1.0f;

  void Paint(UiPainter& painter) override;

  // The style this label renders with at the given canvas scale.
  virtual TextStyle StyleFor(float canvasScale) const;
};

}  // namespace engine::ui
