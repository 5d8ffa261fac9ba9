/*
 * Hands a dying texture's target back to its backend, if that still lives.
 */
#include "engine/render/render_texture.h"

#include "engine/render/render_backend.h"

namespace engine::render {

RenderTexture::~RenderTexture() {
  if (auto backend = backend_.lock()) backend->DestroyTarget(target_);
}

}  // namespace engine::render
