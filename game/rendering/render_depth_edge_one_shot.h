#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "engine/ui/image.h"

namespace engine::render {
class RenderSystem;
}

namespace game {

// On the outline camera. The camera renders only on demand (a colour change enables it
// and renders it once); after each such render this turns the depth picture into an
// outline picture kept in _OutlineTexture, shown by _EdgeImage until the next refresh,
// and switches the camera off again. The outline texture has the pixels of the picture
// it is shown on (the render resolution, not the window's) and no depth buffer: it is
// only ever covered by one full-screen pass. It is made by the first refresh: a stage
// shows no outlines before its first colour change.
class RenderDepthEdgeOneShot : public engine::Component {
 public:
  engine::render::RenderTexturePtr _OutlineTexture;
  engine::render::MaterialPtr m_renderEdgeMat;
  engine::Ref<engine::render::Camera> thisCamera;
  engine::Ref<engine::ui::Image> _EdgeImage;
  int thisLayoutVersion = 0;

  void Start() override;
  // A screen that changes size gets the view that matches it, and its outline picture goes;
  // the next refresh draws one of the new size. A new render resolution (a new graphics
  // level) keeps the picture shown until then, which still lies on the stage, until the
  // next refresh draws one of the new resolution.
  void Update() override;
  void OnPostRender() override;

 private:
  void FitScreen();
  bool FitsRenderResolution(const engine::render::RenderSystem& inputSystem) const;
};

}  // namespace game
