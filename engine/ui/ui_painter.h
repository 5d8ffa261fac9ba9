#pragma once
#include <glm/glm.hpp>

#include "engine/render/screen_draw.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/shape_raster.h"
#include "engine/ui/text_style.h"

namespace engine::ui {

class Label;

struct TextTexture {
  render::TextureId texture;
  glm::ivec2 pixelSize{0};
};

// What a graphic may ask of the canvas renderer while it paints.
class UiPainter {
 public:
  virtual ~UiPainter() = default;
  virtual float CanvasScale() const = 0;  // pixels per canvas unit
  // A cached texture of the shape; none when it cannot be made.
  virtual render::TextureId ShapeTexture(ImageShape shape, glm::ivec2 pixels, float parameter) = 0;
  // The label's text, rendered (or taken from the cache); none without a font.
  virtual TextTexture Text(const Label& label, const TextStyle& style) = 0;
  // A quad in the graphic's own units. `pixelExact`: a texture made at screen resolution,
  // kept on whole pixels (when unrotated) so it is not blurred by filtering.
  virtual void AddQuad(const Rect& rect, glm::vec4 color, render::TextureId texture, glm::vec4 uv,
                       bool pixelExact = false) = 0;
};

}  // namespace engine::ui
