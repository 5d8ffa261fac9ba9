#pragma once
#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/render/screen_draw.h"

namespace engine::render {

class Material;
class Mesh;

// One mesh to draw: what the render system hands the backend after culling and sorting.
struct DrawItem {
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;
  glm::mat4 model{1.0f};
  glm::vec4 tint{1.0f};                      // multiplies the material colour (sprite colour)
  TextureId texture;                         // overrides the material's main texture (sprites)
  glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};  // maps the mesh uvs (sprite atlases)
  Handle renderer;
};

// The camera as the backend sees it during one render.
struct CameraView {
  Handle camera;
  const std::string* objectName = nullptr;
  uint64_t frame = 0;
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
};

// Textures every full-screen pass may read besides its own (the last camera depth texture).
using GlobalTextures = std::map<std::string, TextureId>;

// The drawing half of the renderer. Target 0 is the screen: a picture at the internal
// render resolution, shown scaled to the window by Present.
class RenderBackend : public ScreenDrawer {
 public:
  struct Target {
    uint32_t id = 0;
    TextureId color;
    TextureId depth;
  };

  // Size of the screen picture in pixels, and the bits of its depth buffer (0: none).
  virtual void SetScreenSize(int width, int height, int depthBits) = 0;
  // The pixel space of the screen quads that follow (the screen size, which may differ
  // from the picture's pixels).
  virtual void SetQuadSpace(int /*width*/, int /*height*/) {}
  virtual Target CreateTarget(int width, int height, int depthBits) = 0;
  // A target with a colour texture of its own that draws with the depth buffer of
  // `depthOf` (which must have one, of this size; otherwise it gets a 24-bit one of its
  // own). The depth buffer lives as long as any target drawing with it.
  virtual Target CreateTargetSharingDepth(int width, int height, uint32_t depthOf) = 0;
  // The screen picture as a target (number 0) with its colour and depth textures (the
  // depth as SetScreenSize asked), made now if need be: cameras may draw straight into it,
  // and later targets share its depth. Its textures go when its size or depth changes.
  virtual Target ScreenTarget() = 0;
  virtual void DestroyTarget(uint32_t target) = 0;
  virtual void BindTarget(uint32_t target) = 0;
  virtual void Clear(bool clearDepth, bool clearColor, const glm::vec4& color) = 0;
  // Opaque items first then transparent ones, already in drawing order.
  virtual void DrawMeshes(const CameraView& view, const std::vector<DrawItem>& opaque,
                          const std::vector<DrawItem>& transparent) = 0;
  // Covers the bound target with the material; `source` is its "_MainTex".
  virtual void FullScreenPass(const Material& material, TextureId source,
                              const GlobalTextures& globals) = 0;
  // Copies one target's colour (and depth, when asked and both have one) into another,
  // stretched when their sizes differ, or only the rectangle `part` (of both, the same
  // size); the destination is bound afterwards.
  virtual void CopyTarget(uint32_t source, uint32_t destination, bool depth,
                          const PixelRect* part) = 0;
  // Gets a shader ready ahead of its first use, so that the frame that first uses it does
  // not wait for it. A backend without programs has nothing to do.
  virtual void PrepareShader(const std::string& /*shader*/, bool /*emission*/) {}
  // Shows the screen picture stretched over a window of this size; with a region (of the
  // screen picture's pixels) only those parts are shown again, the rest of the window
  // keeping what it showed (see KeepsWindowPicture).
  virtual void Present(int /*windowWidth*/, int /*windowHeight*/, const PixelRegion* /*region*/) {}
  // Whether the window keeps its last picture through a swap, so that a part of it can be
  // shown anew (a software rasterizer that copies its picture to the window does).
  virtual bool KeepsWindowPicture() const { return false; }
  // Limits every later clear, draw, pass and copy to this rectangle of the bound target's
  // pixels; null lifts the limit.
  virtual void SetScissor(const PixelRect* /*rect*/) {}
  // The last presented window picture: RGBA rows from the top. False when there is none.
  virtual bool ReadPresented(std::vector<uint8_t>& /*rgba*/, int& /*width*/, int& /*height*/) {
    return false;
  }
};

}  // namespace engine::render
