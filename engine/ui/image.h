#pragma once
#include <glm/glm.hpp>

#include "engine/render/screen_draw.h"
#include "engine/ui/graphic.h"
#include "engine/ui/shape_raster.h"

namespace engine::ui {

// What an image shows: a procedural shape, or a texture of the render backend (a render
// texture such as the outline overlay, or any picture made at run time).
struct Sprite {
  ImageShape shape = ImageShape::RECTANGLE;
  float shapeParameter = 0.0f;  // see ImageShape
  render::TextureId texture;    // when set, shown instead of the shape
  glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};

  static Sprite Shape(ImageShape inputShape, float parameter = 0.0f) {
    Sprite s;
    s.shape = inputShape;
    s.shapeParameter = parameter;
    return s;
  }
  static Sprite Texture(render::TextureId id, glm::vec4 uvRect = {0.0f, 0.0f, 1.0f, 1.0f}) {
    Sprite s;
    s.texture = id;
    s.uv = uvRect;
    return s;
  }
  friend bool operator==(const Sprite&, const Sprite&) = default;
};

// A tinted picture filling its rectangle.
class Image : public Graphic {
 public:
  Sprite sprite;

  void Paint(UiPainter& painter) override;
};

}  // namespace engine::ui
