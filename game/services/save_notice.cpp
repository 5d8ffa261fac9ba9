#include "game/services/save_notice.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/store/preference_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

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
    if (engine::GameObject* plate = _Plate.Get()) plate->SetActive(true);
  }
  if (!isTelling) return;
  // Each frame: the place may move with a window that changes shape.
  if (engine::GameObject* plate = _Plate.Get())
    plate->GetTransform().SetLocalPosition({PlatePosition(), 0.0f});
  // Real time: the notice goes away on a paused screen too.
  shownSeconds += GetTime().unscaledDeltaTime;
  if (shownSeconds >= showSeconds) {
    isTelling = false;
    if (engine::GameObject* plate = _Plate.Get()) plate->SetActive(false);
  }
}

glm::vec2 SaveNotice::PlatePosition() const {
  const engine::ui::Canvas* canvas = _Canvas.Get();
  const engine::GameObject* place = GetWorld().Find(kNoticePlace);
  if (canvas && place && place->GetComponent<engine::ui::RectTransform>())
    return canvas->ScreenToCanvas(engine::ui::ScreenRectOf(*place).Center());
  // Near the bottom of whatever screen there is now.
  const float bottom = canvas ? -canvas->Size().y * 0.5f : -360.0f;
  return {0.0f, bottom + bottomMargin};
}

}  // namespace game
