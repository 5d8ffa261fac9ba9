#pragma once
#include "engine/core/object_template.h"
#include "engine/core/ref.h"
#include "game/colorlayers/color_circle_base.h"

namespace game {

// The instancing colour ring controller: it makes a fresh ring from a template at every
// press and removes it at every release. Same colour model, ring geometry,
// colour change, ripple stack and hiding as ColorCircleControllerNoInst, with these
// differences: input only in START and INGAME, no settings panel; a press, drag or
// release over a control is ignored altogether; the band is measured with the
// template's scale; the sound is played with PlaySound; and the outline image is shown
// after every change whatever the outline setting. Nothing registers walkers with it.
class ColorCircleController : public ColorCircleBase {
 public:
  engine::ObjectTemplate templateColorCircle;
  // The local scale x the template gives its ring (its outer radius), configured with it.
  float templateColorCircleScale = 1.0f;
  engine::Ref<engine::GameObject> instColorCircle;  // the ring of the last press

  void Update() override;
  void CheckMouseInput();
  void ChangeColor(int inputColor);
};

}  // namespace game
