#include "game/services/save_notice.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/store/preference_store.h"
#include "engine/ui/canvas.h"

namespace game {

void SaveNotice::Awake() {
  if (instance && instance.Get() != this) {
    Object().Destroy();
    return;
  }
  instance = this;
  Object().DontDestroyOnLoad();
}

void SaveNotice::Update() {
  auto* store = GetWorld().TryGet<engine::store::PreferenceStore>();
  const bool trouble = store && !store->Status().saving;
  if (!trouble) hasTold = false;
  if (trouble && !hasTold) {
    hasTold = true;
    isTelling = true;
    shownSeconds = 0.0f;
    if (engine::GameObject* plate = _Plate.Get()) {
      // Near the bottom of whatever screen there is now.
      const float bottom = _Canvas ? -_Canvas->Size().y * 0.5f : -360.0f;
      plate->GetTransform().SetLocalPosition({0.0f, bottom + bottomMargin, 0.0f});
      plate->SetActive(true);
    }
  }
  if (!isTelling) return;
  // Real time: the notice goes away on a paused screen too.
  shownSeconds += GetTime().unscaledDeltaTime;
  if (shownSeconds >= showSeconds) {
    isTelling = false;
    if (engine::GameObject* plate = _Plate.Get()) plate->SetActive(false);
  }
}

}  // namespace game
