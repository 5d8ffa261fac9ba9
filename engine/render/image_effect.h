#pragma once

namespace engine::render {

class RenderTexture;

// Implemented by a component on a camera's object that post-processes that camera's
// image: called after every render of the camera with what it drew, and must write the
// result to `destination` (null: the screen), e.g. with RenderSystem::Blit.
class ImageEffect {
 public:
  virtual ~ImageEffect() = default;
  virtual void OnRenderImage(RenderTexture& source, RenderTexture* destination) = 0;
};

}  // namespace engine::render
