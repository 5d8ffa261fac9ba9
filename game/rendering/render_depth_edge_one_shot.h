#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "engine/ui/image.h"

namespace game {

// On the outline camera. The camera renders only on demand (a colour change enables it
// and renders it once); after each such render this turns the depth picture into an
// outline picture kept in _OutlineTexture, shown by _EdgeImage until the next refresh,
// and switches the camera off again. The outline texture has the pixels of the picture
// it is shown on (the render resolution, not the window's) and no depth buffer: it is
// only ever covered by one full-screen pass.
class RenderDepthEdgeOneShot : public engine::Component {
 public:
  engine::render::RenderTexturePtr _OutlineTexture;
  engine::render::MaterialPtr m_renderEdgeMat;
  engine::Ref<engine::render::Camera> thisCamera;
  engine::Ref<engine::ui::Image> _EdgeImage;
  int thisLayoutVersion = 0;

  void Start() override;
  // A screen that changes size gets an outline texture of its new size and the view that
  // matches it; the next refresh draws into it. So does a new render resolution (a new
  // graphics level): the picture shown until then still lies on the stage and stays.
  void Update() override;
  void OnPostRender() override;

 private:
  void FitScreen();
  bool FitsRenderResolution() const;
  // The outline picture still shown after the texture was replaced for a new resolution.
  engine::render::RenderTexturePtr shownTexture_;
};

}  // namespace game
