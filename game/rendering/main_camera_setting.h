#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/post_processing.h"

namespace game {

// The graphics level (0 high, 1 medium, 2 low) applied to a camera's post-processing:
// high and medium enable it with profile 0 or 1, low disables it and keeps the profile;
// any other level leaves it untouched.
void ApplyGraphicsLevel(engine::render::PostProcessing* inputEffects, int inputLevel,
                        const std::vector<engine::render::PostProcessProfilePtr>& inputProfiles);

// On the main camera of a stage: its view size and the graphics level, once at start.
class MainCameraSetting : public engine::Component {
 public:
  std::vector<engine::render::PostProcessProfilePtr> qualityProfiles;  // 0 high, 1 medium
  int thisLayoutVersion = 0;

  void Start() override;
  // The view size follows a screen that changes size (see StageManager::layoutVersion).
  void Update() override;
};

// On the title camera: as MainCameraSetting, and it follows later level changes (made in
// the settings panel over the title) in the next frame.
class TitleMainCameraSetting : public engine::Component {
 public:
  std::vector<engine::render::PostProcessProfilePtr> qualityProfiles;
  engine::Ref<engine::render::PostProcessing> effectsComponent;
  int thisGraphicsSetting = 0;
  int thisLayoutVersion = 0;

  void Start() override;
  void Update() override;
};

}  // namespace game
