#include "game/rendering/render_depth_edge_one_shot.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"
#include "game/services/stage_manager.h"

namespace game {

void RenderDepthEdgeOneShot::Start() {
  FitScreen();
  if (thisCamera) thisCamera->depthTexture = true;
  if (thisCamera) thisCamera->SetEnabled(false);
}

void RenderDepthEdgeOneShot::FitScreen() {
  thisLayoutVersion = StageManager::layoutVersion;
  // The same view as the main camera, so the outlines lie on the stage picture.
  if (auto* own = Object().GetComponent<engine::render::Camera>())
    own->orthographicSize = StageManager::angleOfView;
}

bool RenderDepthEdgeOneShot::FitsRenderResolution(
    const engine::render::RenderSystem& inputSystem) const {
  return _OutlineTexture && _OutlineTexture->Width() == inputSystem.RenderWidth() &&
         _OutlineTexture->Height() == inputSystem.RenderHeight();
}

void RenderDepthEdgeOneShot::Update() {
  if (StageManager::layoutVersion == thisLayoutVersion) return;
  FitScreen();
  // The picture of the old size no longer lies on the stage: it goes, and the next refresh
  // draws one that does.
  if (engine::ui::Image* image = _EdgeImage.Get()) image->Object().SetActive(false);
  _OutlineTexture.reset();
}

void RenderDepthEdgeOneShot::OnPostRender() {
  auto* system = GetWorld().TryGet<engine::render::RenderSystem>();
  // Made on the first refresh, and again on the first after a new render resolution: the
  // picture shown until then goes once this one replaces it.
  if (system && !FitsRenderResolution(*system))
    _OutlineTexture = system->CreateRenderTexture(system->RenderWidth(), system->RenderHeight(), 0);
  if (system && _OutlineTexture) {
    engine::render::RenderTexturePtr previous = system->ActiveTarget();
    system->SetActiveTarget(_OutlineTexture);
    // Nothing of the last refresh may remain.
    system->Clear(true, true, glm::vec4(0.0f));
    if (m_renderEdgeMat) system->DrawFullScreen(*m_renderEdgeMat, _OutlineTexture.get());
    if (_EdgeImage)
      _EdgeImage->sprite = engine::ui::Sprite::Texture(_OutlineTexture->ColorTexture());
    system->SetActiveTarget(previous);
  }
  if (thisCamera) thisCamera->SetEnabled(false);
}

}  // namespace game
