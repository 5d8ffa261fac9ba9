#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/subsystem.h"
#include "engine/render/draw_key.h"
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
//
// Kept pictures (SetRetainsFrames, for a window): what did not change since the last frame
// is not drawn again. A camera that clears keeps the opaque meshes that have stood still for
// a while (the stage's background and blocks) in a picture of its own and draws only the
// rest over a copy of it; a camera of a texture that would draw the same as last time is
// not rendered; the cameras' picture of the screen is kept apart from the canvas drawn over
// it, so either is drawn again alone; and a frame in which nothing changed draws nothing,
// and Present has nothing new to show. When the last of the screen's cameras has
// post-processing, the cameras' picture is not kept apart: they draw onto the screen
// picture, and that camera's composite of its own picture and its bloom (both kept) is
// drawn there under the canvas, wherever either changed. The post-processing waits for the second
// frame, so that the first is not held up compiling what it does not need. Without it (headless
// runs, tests) every frame draws everything.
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
  // Puts together what the frame drew: with kept pictures, the screen from the cameras'
  // picture and the canvas.
  void RenderEnd(World& world) override;
  // Headless runs draw no frames; a camera's Render() on demand still works.
  void SetDrawsFrames(bool draws) { drawsFrames_ = draws; }
  bool DrawsFrames() const { return drawsFrames_; }
  // Shows the frame in a window of this size; the desktop runner calls it after Step. False
  // when, with kept pictures, the window already shows this very picture: nothing was done,
  // and there is nothing to swap.
  bool Present(int windowWidth, int windowHeight);

  // ---- kept pictures (see above)
  void SetRetainsFrames(bool retains);
  bool RetainsFrames() const { return retains_; }
  // Whether the last frame changed the screen picture (always, without kept pictures).
  bool ScreenChanged() const { return screenChanged_; }
  // The next frame draws everything anew, as if nothing were kept.
  void RedrawAll() { redrawAll_ = true; }
  // The next Present shows the picture even if it did not change (the window was uncovered).
  void PresentAgain() { presentAgain_ = true; }
  // How many frames in a row a mesh must stay the same to join a camera's still picture.
  static constexpr uint32_t kStillFrames = 30;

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
  // A picture of the size of `depthOf` that draws with its depth buffer: for pictures
  // kept between frames whose depth matters only while a camera draws into them (every
  // drawing clears it or copies it in first).
  RenderTexturePtr CreateRenderTextureSharingDepth(const RenderTexture& depthOf);
  // A render texture over a target the backend made.
  RenderTexturePtr Wrap(const RenderBackend::Target& target, int width, int height, int depthBits);
  RenderTexturePtr Temporary(int width, int height, int depthBits = 24);
  void ReleaseTemporary(const RenderTexturePtr& texture);
  RenderTexturePtr& DepthTargetFor(Camera& camera, int width, int height);
  void CollectDrawItems(const Camera& camera);
  // Those of `items` (placed at `bounds`, side by side) that meet `part`.
  static void MeshesMeeting(const PixelRect& part, const std::vector<DrawItem>& items,
                            const std::vector<PixelRect>& bounds, std::vector<DrawItem>& meeting);
  // Draws `opaque` (placed at `opaqueBounds`) and the transparent meshes collected, those
  // that meet `part` alone when there is one.
  void DrawMeshesMeeting(const CameraView& view, const PixelRect* part,
                         const std::vector<DrawItem>& opaque,
                         const std::vector<PixelRect>& opaqueBounds);
  void ApplyPostProcess(const PostProcessProfile& profile, RenderTexture& source,
                        RenderTexture* destination);

  // ---- kept pictures
  // What a camera's picture depends on: its settings and the keys of what it draws now
  // (collects its draw items).
  struct CameraRecord {
    CameraKey camera;
    std::vector<DrawKey> items;
    friend bool operator==(const CameraRecord&, const CameraRecord&) = default;
  };
  // A mesh as a camera last drew it, and where on its picture.
  struct ShownItem {
    DrawKey key;
    PixelRect bounds;
    uint64_t seen = 0;  // the frame it was last found in
  };
  struct CameraMemory {
    CameraRecord drawn;             // the last picture it rendered
    RenderTexturePtr stillPicture;  // its still opaque meshes, colour and depth
    CameraRecord still;             // what that picture holds
    // A screen camera's: each mesh it showed, by renderer, and the pictures of its
    // post-processing kept between frames so that a part of them can be made again: its
    // own picture before the post-processing, the bright part, and the two blurs.
    std::unordered_map<uint64_t, ShownItem> shown;
    bool hasShown = false;
    RenderTexturePtr source, bright, blurred, bloom;
  };
  // What the screen's cameras draw this frame: nothing, a part (sceneDamage_) or the whole.
  enum class SceneDraw { NONE, PART, WHOLE };
  struct BloomRegions {
    PixelRect bright, blurred, bloom, composite;
  };
  DrawKey KeyOf(const DrawItem& item) const;
  // The record of what CollectDrawItems just gathered for `camera`, drawing into `target`.
  CameraRecord RecordOfCollected(const Camera& camera, const RenderTexturePtr& target, int width,
                                 int height);
  CameraRecord RecordOf(Camera& camera);
  bool SameAsLastTime(Camera& camera);
  void DecideScene(const std::vector<Camera*>& cameras, size_t from);
  // The part of the camera's picture that what it draws now changes (false: all of it).
  bool DamageSince(CameraMemory& memory, const CameraRecord& now, PixelRegion& damage);
  void RememberShown(CameraMemory& memory);
  // Where a mesh lands on a picture of this size, seen through `viewProjection`.
  static PixelRect BoundsOf(const DrawItem& item, const glm::mat4& viewProjection, int width,
                            int height);
  // Draws the camera's still meshes from (or into) its still picture and the rest over it;
  // false when it has none and draws as ever.
  // With parts, only they are copied and drawn again. With `blankIfNothingStill` a camera
  // with no still mesh that draws parts keeps a picture of its background alone to copy
  // them from.
  bool DrawWithStillPicture(Camera& camera, const CameraView& view, const RenderTexturePtr& target,
                            int width, int height, const PixelRegion* parts,
                            bool blankIfNothingStill);
  // The bloom of a screen camera's picture made again where `damage` changed it, into
  // pictures kept between frames, and composited onto `destination`; returns the part of
  // it that changed. Without a destination the composite is left to RenderEnd, onto the
  // screen picture (screenComposite_).
  PixelRegion ApplyKeptPostProcess(const PostProcessProfile& profile, RenderTexture& source,
                                   RenderTexture* destination, CameraMemory& memory,
                                   const PixelRegion* damage);
  // Whether the last of the screen's cameras (in drawing order) composites its
  // post-processing onto the screen picture: it draws its own picture whole, apart, and
  // nothing after it reads the cameras' picture. Names it in composer_.
  bool ComposesOnScreen(const std::vector<Camera*>& cameras);
  // Nothing to composite onto the screen picture until the composing camera draws again.
  void ForgetScreenComposite();
  void Scissor(const PixelRect* rect);
  // The canvas's part of the screen that changed since it was last drawn.
  PixelRect CanvasDamage() const;
  // Where a canvas quad of this pixel space lands on the picture, with a pixel or two to
  // spare.
  PixelRect QuadBounds(const ScreenQuad& quad, glm::ivec2 quadSpace) const;
  // Grown to whole cells of the window's pixels, so that showing a part of the picture
  // stretched over the window gives the very pixels showing all of it does.
  PixelRect AlignedToWindow(const PixelRect& rect) const;
  PixelRect WholePicture() const { return {0, 0, RenderWidth(), RenderHeight()}; }
  RenderTexturePtr& ScenePicture();
  // The content of a texture changed: a render target was drawn into, a texture uploaded.
  void Touch(TextureId texture);
  void TouchActive();
  uint64_t VersionOf(TextureId texture) const;

  World& world_;
  std::shared_ptr<RenderBackend> backend_;
  // Cameras and renderers hold it weakly, so whichever of them and the system goes first,
  // nobody calls a freed object.
  std::shared_ptr<RenderSystem*> self_;
  void ResizeScreenPicture();
  // The depth buffer's bits of the screen picture (0: none).
  int ScreenDepthBits() const;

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
  std::vector<DrawKey> opaqueKeys_;   // beside opaque_, with kept pictures
  std::vector<uint8_t> opaqueStill_;  // beside opaque_: stood still long enough
  std::vector<PixelRect> opaqueBounds_, transparentBounds_;  // where they land
  std::vector<PixelRect> unsortedTransparentBounds_;
  std::vector<DrawItem> partOpaque_, partTransparent_;  // what meets the part being drawn
  std::vector<PixelRect> movingBounds_;                 // beside movingItems_
  std::vector<DrawKey> transparentKeys_;
  std::vector<DrawItem> stillItems_;
  std::vector<DrawItem> movingItems_;

  bool retains_ = false;
  bool redrawAll_ = true;
  bool screenChanged_ = true;
  bool presentAgain_ = false;
  SceneDraw sceneDraw_ = SceneDraw::WHOLE;  // this frame's, once decided
  bool sceneDecided_ = false;
  PixelRegion sceneDamage_;              // what the screen's cameras draw again, when a part
  const PixelRegion* damage_ = nullptr;  // set while they draw a part
  PixelRegion sceneChanged_;  // what of the cameras' picture changed since the last frame
  PixelRegion unpresented_;   // what of the screen picture the window does not show yet
  bool unpresentedWhole_ = false;
  bool scissorOn_ = false;
  bool postReady_ = false;  // the post-processing may run (from the second frame on)
  uint64_t frames_ = 0;     // frames rendered
  glm::ivec2 presentedSize_{0, 0};
  // The cameras' picture: a target of its own, or the screen picture itself while
  // screenComposed_.
  RenderTexturePtr scenePicture_;
  bool screenComposed_ = false;
  uint64_t composer_ = 0;  // the camera whose composite the screen picture shows
  // What RenderEnd composites from while screenComposed_: that camera's own picture, and its
  // bloom, which screenComposite_ reads and which is held here for as long; none until it
  // has drawn.
  RenderTexturePtr composeSource_, composeBloom_;
  std::unordered_map<uint64_t, CameraMemory> memories_;  // by camera handle
  std::vector<uint64_t> screenCameras_;  // the screen's cameras that drew the last picture
  std::unordered_map<uint32_t, uint64_t> textureVersions_;
  uint64_t textureClock_ = 0;
  // The canvas of this frame and of the screen picture now, with their textures' versions.
  std::vector<ScreenQuad> pendingQuads_, shownQuads_;
  std::vector<ScreenQuad> meetingQuads_;  // those of pendingQuads_ that meet a part
  std::vector<uint64_t> pendingVersions_, shownVersions_;
  glm::ivec2 pendingQuadSpace_{0, 0}, shownQuadSpace_{0, 0};
  Material copyMaterial_;
  Material brightMaterial_;
  Material blurMaterial_;
  Material compositeMaterial_;
  Material screenComposite_;  // the composite onto the screen picture, see composeSource_
  int renderDepth_ = 0;
};

}  // namespace engine::render
