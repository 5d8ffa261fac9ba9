#pragma once
#include "engine/core/component.h"
#include "engine/render/screen_draw.h"

namespace game {

// Frees a texture made for its object (a picture drawn in code for an image) when the
// object goes, so a scene leaves no textures behind.
class TextureOwner : public engine::Component {
 public:
  engine::render::TextureId texture;

  void OnDestroy() override;
};

}  // namespace game
