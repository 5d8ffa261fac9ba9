#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/subsystem.h"
#include "engine/render/material.h"
#include "engine/render/render_backend.h"
#include "engine/render/render_texture.h"
#include "engine/render/screen_draw.h"

namespace engine {
class World;
}

namespace engine::render {

class Camera;
class Renderer;
struct PostProcessProfile;

// Step 7 of the frame: every enabled camera in depth order; whatever draws through the
// ScreenDrawer afterwards (the canvas) lands on top. Owns the backend, the active render
// target and the registries of cameras and renderers. Components reach it through
// world.Get<RenderSystem>(); it also serves as the world's ScreenDrawer.
class RenderSystem final : public Subsystem, public ScreenDrawer {
 public:
  RenderSystem(World& world, std::shared_ptr<RenderBackend> backend);
  ~RenderSystem() override;
  // Adds the render system to the world and provides it as the ScreenDrawer.
  static RenderSystem& Install(World& world, std::shared_ptr<RenderBackend> backend);

  RenderBackend& Backend() { return *backend_; }

  // ---- the screen
  // The screen in the pixels that input, the canvas and cameras speak (the window's on
  // the desktop, the device's screen size).
  void SetScreenSize(int width, int height);
  int ScreenWidth() const { return screenWidth_; }
  int ScreenHeight() const { return screenHeight_; }
  // How many pixels the screen picture really has (the device's resolution request);
  // 0 follows the screen size. Present scales the picture to the window.
  void SetRenderResolution(int width, int height);
  int RenderWidth() const { return renderWidth_ > 0 ? renderWidth_ : screenWidth_; }
  int RenderHeight() const { return renderHeight_ > 0 ? renderHeight_ : screenHeight_; }

  // ---- render targets
  RenderTexturePtr CreateRenderTexture(int width, int height, int depthBits = 24);
  // Null is the screen.
  const RenderTexturePtr& ActiveTarget() const { return active_; }
  void SetActiveTarget(RenderTexturePtr target);
  void Clear(bool clearDepth, bool clearColor, const glm::vec4& color);
  // Covers the active target with `material`, which reads `source` as "_MainTex".
  void DrawFullScreen(const Material& material, const RenderTexture* source);
  // Makes `destination` (null: the screen) active and covers it with `material` reading
  // `source`. Without a material the source is copied.
  void Blit(const RenderTexture* source, RenderTexture* destination,
            const Material* material = nullptr);
  // Textures all full-screen passes see, such as "_CameraDepthTexture".
  const GlobalTextures& Globals() const { return globals_; }

  // ---- cameras
  void RenderCamera(Camera& camera);
  // Enabled or not, every camera that woke, in depth then creation order.
  std::vector<Camera*> Cameras() const;

  // Follows the device: its screen size, and its last resolution request as the
  // picture's pixels.
  void FrameBegin(World& world) override;
  void Render(World& world) override;
  // Headless runs draw no frames; a camera's Render() on demand still works.
  void SetDrawsFrames(bool draws) { drawsFrames_ = draws; }
  bool DrawsFrames() const { return drawsFrames_; }
  // Shows the frame in a window of this size; the desktop runner calls it after Step.
  void Present(int windowWidth, int windowHeight);

  // ---- ScreenDrawer: always drawn on the screen, whatever target is active
  TextureId CreateTexture(int width, int height, const uint8_t* rgba) override;
  void UpdateTexture(TextureId texture, int width, int height, const uint8_t* rgba) override;
  void DestroyTexture(TextureId texture) override;
  void DrawScreenQuads(const ScreenQuad* quads, size_t count) override;

  // ---- used by the components
  void AddCamera(Camera& camera);
  void RemoveCamera(Camera& camera);
  void AddRenderer(Renderer& renderer);
  void RemoveRenderer(Renderer& renderer);
  size_t RendererCount() const { return renderers_.size(); }

 private:
  bool drawsFrames_ = true;
  void BindActive();
  RenderTexturePtr Temporary(int width, int height, int depthBits = 24);
  void ReleaseTemporary(const RenderTexturePtr& texture);
  RenderTexturePtr& DepthTargetFor(Camera& camera, int width, int height);
  void CollectDrawItems(const Camera& camera);
  void ApplyPostProcess(const PostProcessProfile& profile, RenderTexture& source,
                        RenderTexture* destination);

  World& world_;
  std::shared_ptr<RenderBackend> backend_;
  // Cameras and renderers hold it weakly, so whichever of them and the system goes first,
  // nobody calls a freed object.
  std::shared_ptr<RenderSystem*> self_;
  void ResizeScreenPicture();

  int screenWidth_ = 1280;
  int screenHeight_ = 720;
  int renderWidth_ = 0;
  int renderHeight_ = 0;
  RenderTexturePtr active_;
  GlobalTextures globals_;
  std::vector<Camera*> cameras_;
  std::vector<Renderer*> renderers_;
  std::map<uint64_t, RenderTexturePtr> cameraDepthTargets_;
  std::vector<RenderTexturePtr> freeTemporaries_;
  std::vector<DrawItem> opaque_;
  std::vector<DrawItem> transparent_;
  // Scratch of the draw list, kept to spare allocations every frame.
  std::vector<DrawItem> unsortedTransparent_;
  std::vector<std::pair<float, size_t>> transparentOrder_;
  Material copyMaterial_;
  Material brightMaterial_;
  Material blurMaterial_;
  Material compositeMaterial_;
  int renderDepth_ = 0;
};

}  // namespace engine::render
