#pragma once
#include <cstdint>
#include <memory>

#include "engine/render/screen_draw.h"

namespace engine::render {

class RenderBackend;

// An off-screen target: a colour texture (8 bits per channel, RGBA) and a depth texture
// (24 bits when asked for), both readable by later passes. Made by
// RenderSystem::CreateRenderTexture, which allocates it at once; freed with its last owner.
class RenderTexture : public std::enable_shared_from_this<RenderTexture> {
 public:
  RenderTexture(const RenderTexture&) = delete;
  RenderTexture& operator=(const RenderTexture&) = delete;
  ~RenderTexture();

  int Width() const { return width_; }
  int Height() const { return height_; }
  int DepthBits() const { return depthBits_; }
  // What a UI image shows, or a material samples.
  TextureId ColorTexture() const { return color_; }
  TextureId DepthTexture() const { return depth_; }
  // The backend's number for this target; 0 is the screen, never a render texture.
  uint32_t TargetId() const { return target_; }

 private:
  friend class RenderSystem;
  RenderTexture(int width, int height, int depthBits)
      : width_(width), height_(height), depthBits_(depthBits) {}

  int width_;
  int height_;
  int depthBits_;
  TextureId color_;
  TextureId depth_;
  uint32_t target_ = 0;
  // The backend may go before the last texture does (at shutdown): then there is nothing
  // left to free.
  std::weak_ptr<RenderBackend> backend_;
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;

}  // namespace engine::render
