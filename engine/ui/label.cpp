/*
 * Turns a label's settings into a TextStyle in pixels, gets a texture for it from the painter and
 * draws that as one quad in canvas units. StyleFor is virtual, so Paint serves RichLabel too,
 * whose override extends the base style. Both sides must agree on outlinePixels: when it is
 * positive, the colours are baked into the style and Paint leaves them out of the tint.
 */
#include "engine/ui/label.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_label.h"
#include "engine/ui/ui_painter.h"

namespace engine::ui {
namespace {

glm::u8vec4 ToBytes(glm::vec4 c) {
  const glm::vec4 b = glm::round(glm::clamp(c, 0.0f, 1.0f) * 255.0f);
  return glm::u8vec4(uint8_t(b.r), uint8_t(b.g), uint8_t(b.b), uint8_t(b.a));
}

}  // namespace

TextStyle Label::StyleFor(float canvasScale) const {
  TextStyle style;
  style.text = text;
  style.font = font;
  style.pixelSize = std::max(1, int(std::lround(fontSize * canvasScale)));
  const Rect rect = LocalRectOf(Object());
  // Zero also stands for wrapping switched off.
  style.wrapWidth = wrap ? std::max(0, int(std::floor(rect.Width() * canvasScale))) : 0;
  style.horizontalSide = HorizontalSide(alignment);
  style.lineSpacing = lineSpacing;
  return style;
}

TextStyle RichLabel::StyleFor(float canvasScale) const {
  TextStyle style = Label::StyleFor(canvasScale);
  const float width = std::clamp(outlineWidth, 0.0f, 1.0f);
  // Width 0.5 at 32 pixels gives 2.
  style.outlinePixels = int(std::lround(width * float(style.pixelSize) * 0.125f));
  // A thin outline would round away: 0.1 at 32 pixels is 0.4. Any width above zero keeps one
  // pixel.
  if (width > 0.0f && style.outlinePixels == 0) style.outlinePixels = 1;
  if (style.outlinePixels > 0) {
    // Two colours cannot both come from one tint: bake them, keep only alpha as a tint.
    style.fillColor = ToBytes(glm::vec4(glm::vec3(color), 1.0f));
    style.outlineColor = ToBytes(outlineColor);
  }
  return style;
}

void Label::Paint(UiPainter& painter) {
  if (text.empty()) return;
  const float scale = painter.CanvasScale();
  const TextStyle style = StyleFor(scale);
  const TextTexture rendered = painter.Text(*this, style);
  if (!rendered.texture || rendered.pixelSize.x <= 0 || rendered.pixelSize.y <= 0) return;

  // Place the rendered block in the rectangle by the alignment, in canvas units.
  const Rect rect = LocalRectOf(Object());
  const glm::vec2 blockSize = glm::vec2(rendered.pixelSize) / scale;
  const int h = HorizontalSide(alignment), v = VerticalSide(alignment);
  glm::vec2 min;
  min.x = h < 0   ? rect.min.x
          : h > 0 ? rect.max.x - blockSize.x
                  : rect.Center().x - blockSize.x * 0.5f;
  min.y = v < 0   ? rect.min.y
          : v > 0 ? rect.max.y - blockSize.y
                  : rect.Center().y - blockSize.y * 0.5f;
  glm::vec4 tint = DrawColor();
  // The fill colour is already baked, so using DrawColor's rgb here would multiply it in twice;
  // its alpha still carries the fades.
  if (style.outlinePixels > 0) tint = glm::vec4(glm::vec3(stateTint), tint.a);
  painter.AddQuad(Rect{min, min + blockSize}, tint, rendered.texture,
                  glm::vec4(0.0f, 0.0f, 1.0f, 1.0f), true);
}

}  // namespace engine::ui
