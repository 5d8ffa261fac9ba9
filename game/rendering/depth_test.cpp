/*
 * Start asks the camera on the same object for a depth texture, so that the material can read
 * depth; each image is then drawn through mat. Without a RenderSystem nothing is drawn to the
 * destination.
 */
#include "game/rendering/depth_test.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"

namespace game {

void DepthTest::Start() {
  if (auto* camera = Object().GetComponent<engine::render::Camera>()) camera->depthTexture = true;
}

void DepthTest::OnRenderImage(engine::render::RenderTexture& inputSource,
                              engine::render::RenderTexture* inputDestination) {
  if (auto* system = GetWorld().TryGet<engine::render::RenderSystem>())
    system->Blit(&inputSource, inputDestination, mat.get());
}

}  // namespace game
