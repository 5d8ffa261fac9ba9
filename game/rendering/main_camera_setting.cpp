/*
 * Sets the camera's orthographic size from StageManager::angleOfView and its post-processing from
 * the graphics level. Both components apply the two at Start and remember the layout version, so
 * Update resizes the camera only when that version changes. The title's component also remembers
 * the graphics level and compares it each frame.
 */
#include "game/rendering/main_camera_setting.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "game/services/stage_manager.h"

namespace game {
namespace {

void SizeCamera(engine::GameObject& inputObject) {
  if (auto* camera = inputObject.GetComponent<engine::render::Camera>())
    camera->orthographicSize = StageManager::angleOfView;
}

}  // namespace

void ApplyGraphicsLevel(engine::render::PostProcessing* inputEffects, int inputLevel,
                        const std::vector<engine::render::PostProcessProfilePtr>& inputProfiles) {
  if (!inputEffects) return;
  switch (inputLevel) {
    case 0:
    case 1:
      // Enabled again each time, because level 2 may have switched the effects off. With only one
      // profile in the list, level 1 enables the effects and keeps the present profile.
      inputEffects->SetEnabled(true);
      // A profile list shorter than the level leaves the profile as it is.
      if (static_cast<size_t>(inputLevel) < inputProfiles.size())
        inputEffects->profile = inputProfiles[static_cast<size_t>(inputLevel)];
      break;
    case 2:
      inputEffects->SetEnabled(false);
      break;
    default:
      break;
  }
}

void MainCameraSetting::Start() {
  SizeCamera(Object());
  thisLayoutVersion = StageManager::layoutVersion;
  ApplyGraphicsLevel(Object().GetComponent<engine::render::PostProcessing>(),
                     StageManager::graphicsSetting, qualityProfiles);
}

void MainCameraSetting::Update() {
  if (StageManager::layoutVersion == thisLayoutVersion) return;
  // Remembered now, so the resize runs once for each change seen.
  thisLayoutVersion = StageManager::layoutVersion;
  SizeCamera(Object());
}

void TitleMainCameraSetting::Start() {
  SizeCamera(Object());
  thisLayoutVersion = StageManager::layoutVersion;
  // Kept for Update, which applies later level changes to the same component. When the object has
  // none, ApplyGraphicsLevel returns at once.
  effectsComponent = Object().GetComponent<engine::render::PostProcessing>();
  thisGraphicsSetting = StageManager::graphicsSetting;
  ApplyGraphicsLevel(effectsComponent.Get(), thisGraphicsSetting, qualityProfiles);
}

void TitleMainCameraSetting::Update() {
  if (StageManager::layoutVersion != thisLayoutVersion) {
    thisLayoutVersion = StageManager::layoutVersion;
    SizeCamera(Object());
  }
  // This early return has to come after the layout check, or a resize without a level change would
  // be missed.
  if (StageManager::graphicsSetting == thisGraphicsSetting) return;
  thisGraphicsSetting = StageManager::graphicsSetting;
  ApplyGraphicsLevel(effectsComponent.Get(), thisGraphicsSetting, qualityProfiles);
}

}  // namespace game
