#include "game/frontend/select_manager.h"

#include "engine/core/world.h"
#include "game/services/audio_manager.h"

namespace game {

void SelectManager::Start() {
  // A stage left at triple speed or paused must not carry that into the list.
  GetWorld().SetTimeScale(1.0f);
  if (AudioManager* audio = AudioManager::instance.Get()) audio->PlayBGM(kSelectMusic, true);
}

}  // namespace game
