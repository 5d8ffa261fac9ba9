#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/render/render_backend.h"

namespace engine::render {

// The backend of headless runs: draws nothing and keeps what tests look at. Each target
// holds a list of what was drawn into it since it was last cleared whole (colour and
// depth), so a test can tell what a picture is made of; every entry ends in " #N", the
// number of the call that made it, counted from 1 over the backend's life.
class NullBackend final : public RenderBackend {
 public:
  struct CameraRender {
    Handle camera;
    std::string objectName;
    uint64_t frame = 0;
    uint32_t target = 0;                 // what it drew into; 0 is the screen
    std::vector<std::string> materials;  // names, in drawing order
  };
  struct TargetInfo {
    int width = 0;
    int height = 0;
    bool alive = true;
    std::vector<std::string> content;
  };
  struct TextureInfo {
    int width = 0;
    int height = 0;
    uint32_t owner = 0;  // the target that made it, 0 for a plain texture or the screen's
    bool alive = true;
    int users = 0;  // the live targets drawing with it
  };

  const std::vector<CameraRender>& CameraRenders() const { return cameraRenders_; }
  uint32_t BoundTarget() const { return bound_; }
  const TargetInfo* TargetState(uint32_t id) const;
  const TextureInfo* Texture(TextureId id) const;
  // Every call, in order, as short text ("bind 3", "clear 3 depth color 0,0,0,0",
  // "draw 0 Red", "pass 3 Hidden/DepthEdge src=5 depth=7", "quads 0 x2", "copy 4 -> 0",
  // "prepare Hidden/Blur", "scissor 0,0 64,32", "scissor off", "present", "present part
  // 0,0 96,54"). A copy gives the destination the source's content.
  const std::vector<std::string>& Calls() const { return calls_; }
  size_t ScreenQuadCount() const { return screenQuads_; }
  int ScreenWidth() const { return screenWidth_; }
  int ScreenHeight() const { return screenHeight_; }
  int ScreenDepthBits() const { return screenDepthBits_; }
  void ClearRecords();

  void SetScreenSize(int width, int height, int depthBits) override;
  Target CreateTarget(int width, int height, int depthBits) override;
  Target CreateTargetSharingDepth(int width, int height, uint32_t depthOf) override;
  Target ScreenTarget() override;
  void DestroyTarget(uint32_t target) override;
  void BindTarget(uint32_t target) override;
  void Clear(bool clearDepth, bool clearColor, const glm::vec4& color) override;
  void DrawMeshes(const CameraView& view, const std::vector<DrawItem>& opaque,
                  const std::vector<DrawItem>& transparent) override;
  void FullScreenPass(const Material& material, TextureId source,
                      const GlobalTextures& globals) override;
  void CopyTarget(uint32_t source, uint32_t destination, bool depth,
                  const PixelRect* part) override;
  void PrepareShader(const std::string& shader, bool emission) override;
  void Present(int windowWidth, int windowHeight, const PixelRegion* region) override;
  bool KeepsWindowPicture() const override { return keepsWindowPicture; }
  void SetScissor(const PixelRect* rect) override;
  // Whether it acts as a window that keeps its picture (a part may be presented).
  bool keepsWindowPicture = false;

  TextureId CreateTexture(int width, int height, const uint8_t* rgba) override;
  void UpdateTexture(TextureId texture, int width, int height, const uint8_t* rgba) override;
  void DestroyTexture(TextureId texture) override;
  void DrawScreenQuads(const ScreenQuad* quads, size_t count) override;

 private:
  TextureId NewTexture(int width, int height, uint32_t owner);
  std::vector<std::string>& Content() { return targets_[bound_].content; }
  void Note(std::string text);

  std::map<uint32_t, TargetInfo> targets_{{0u, TargetInfo{}}};
  std::map<uint32_t, Target> targetTextures_;  // each target's colour and depth
  std::map<uint32_t, TextureInfo> textures_;
  std::vector<CameraRender> cameraRenders_;
  std::vector<std::string> calls_;
  uint32_t bound_ = 0;
  uint32_t nextTarget_ = 1;
  uint32_t nextTexture_ = 1;
  uint64_t sequence_ = 0;
  size_t screenQuads_ = 0;
  int screenWidth_ = 0;
  int screenHeight_ = 0;
  int screenDepthBits_ = 0;
};

}  // namespace engine::render
