#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "game/widgets/real_time_step.h"

namespace game {

// The white flash that opens a stage from the title or the stage select: a full-screen
// white image on "Image White Flash" whose alpha rises by `Speed` per real second. At
// full white it stops the music, makes its stage the current one, stores it, and loads
// the stage's scene. It runs on real time, so a paused or sped-up game flashes the same.
//
// Whoever starts it enables the image first (it is disabled until then), then calls
// SetSelectStage.
class EffectSelectWhite : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> _Image;
  RealTimeStep realTime;
  float Speed = 3.0f;
  int stageNumber = 0;
  bool isStarted = false;

  void SetSelectStage(int inputStageNumber);
  void Update() override;
};

// Enables the flash's image and starts it towards `inputStageNumber`; a flash already
// running is sent to that stage instead.
void StartWhiteFlash(EffectSelectWhite& inputFlash, int inputStageNumber);

}  // namespace game
