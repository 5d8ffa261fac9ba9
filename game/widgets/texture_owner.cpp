/*
 * Destroys its texture through the world's ScreenDrawer, if there is one, then clears the handle.
 */
#include "game/widgets/texture_owner.h"

#include "engine/core/world.h"

namespace game {

void TextureOwner::OnDestroy() {
  if (!texture) return;
  if (auto* drawer = GetWorld().TryGet<engine::render::ScreenDrawer>())
    drawer->DestroyTexture(texture);
  texture = {};
}

}  // namespace game
