#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_painter.h"

namespace engine::ui {

void Image::Paint(UiPainter& painter) {
  const Rect rect = LocalRectOf(Object());
  if (rect.Width() <= 0.0f || rect.Height() <= 0.0f) return;
  if (sprite.texture) {
    painter.AddQuad(rect, DrawColor(), sprite.texture, sprite.uv);
    return;
  }
  if (sprite.shape == ImageShape::RECTANGLE) {
    painter.AddQuad(rect, DrawColor(), render::TextureId{}, glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
    return;
  }
  // Rasterised at the size the rectangle covers on the screen before any scale
  // animation, so a pulsing star does not make a new texture every frame.
  const float scale = painter.CanvasScale();
  glm::ivec2 pixels(int(std::ceil(rect.Width() * scale)), int(std::ceil(rect.Height() * scale)));
  float parameter = sprite.shapeParameter;
  if (sprite.shape == ImageShape::ROUNDED_RECTANGLE) parameter *= scale;
  const render::TextureId texture = painter.ShapeTexture(sprite.shape, pixels, parameter);
  if (!texture) return;
  painter.AddQuad(rect, DrawColor(), texture, glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
}

}  // namespace engine::ui
