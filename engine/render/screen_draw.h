#pragma once
#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>

namespace engine::render {

// A texture owned by the render backend; 0 is "none" (draw the plain colour).
struct TextureId {
  uint32_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(TextureId, TextureId) = default;
};

// One rectangle drawn in screen space during the canvas phase, after every camera.
// Pixels, origin at the bottom-left of the screen; alpha-blended in submission order.
struct ScreenQuad {
  glm::vec2 center{0.0f};
  glm::vec2 size{0.0f};
  float rotationDegrees = 0.0f;  // counter-clockwise about the centre
  glm::vec4 color{1.0f};         // multiplies the texture
  TextureId texture;
  glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};  // u0, v0, u1, v1

  friend bool operator==(const ScreenQuad&, const ScreenQuad&) = default;
};

// What the UI (and anything else that draws flat on the screen) needs of the backend.
class ScreenDrawer {
 public:
  virtual ~ScreenDrawer() = default;
  // Straight (non-premultiplied) RGBA, 8 bits per channel, rows from the top.
  virtual TextureId CreateTexture(int width, int height, const uint8_t* rgba) = 0;
  virtual void UpdateTexture(TextureId texture, int width, int height, const uint8_t* rgba) = 0;
  virtual void DestroyTexture(TextureId texture) = 0;
  virtual void DrawScreenQuads(const ScreenQuad* quads, size_t count) = 0;
};

}  // namespace engine::render
