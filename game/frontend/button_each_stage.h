#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/screen_draw.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace game {

class EffectSelectWhite;

// One stage of the stage-select list. Its stage number comes from the names of its object
// and of its two ancestors (StageNumberFromNames). A stage past the furthest one reached
// keeps the locked look the scene gave it; an open one shows its stars won in gold and,
// by the stage-image setting, its picture with a small number or a large number alone,
// following a change of the setting in the next frame. A tap on an open stage plays button
// sound 3 and starts the white flash into it.
class ButtonEachStage : public engine::Component {
 public:
  static constexpr int kChooseSound = 3;
  static constexpr int kStars = 3;

  // ---- scene configuration
  engine::Ref<engine::ui::Label> _StageLabel;      // the large number
  engine::Ref<engine::ui::Label> _StageLabelMini;  // the small number over the picture
  engine::Ref<engine::ui::Image> _ImageStage;      // the picture
  engine::Ref<engine::ui::Image> _ImageRock;       // the lock
  engine::Ref<engine::ui::Button> _Button;         // disabled while locked
  engine::Ref<engine::GameObject> _StarGroup;      // inactive while locked
  std::vector<engine::Ref<engine::ui::Image>> _ImageStar =
      std::vector<engine::Ref<engine::ui::Image>>(kStars);
  // The card behind it all, and its colour once the stage is open (locked cards are dimmer).
  engine::Ref<engine::ui::Image> _Card;
  glm::vec4 openCardColor{1.0f};
  // The stage file holds a record of this stage: it can have a picture. One without shows
  // its number alone, whatever the setting.
  bool hasRecord = false;

  // ---- state
  engine::Ref<EffectSelectWhite> _EffectSelectWhite;  // found at start by its object's name
  int stageNumber = -1;
  int starCount = 0;
  glm::vec4 bloomColor{1.0f, 0.8279877f, 0.0f, 1.0f};
  int thisStageImageEnable = 0;
  bool isOpen = false;
  bool hasPicture = false;

  void Start() override;
  void Update() override;
  void OnClick();

  // The picture arrives (it is drawn, or read from the cache, a few stages a frame).
  void SetPicture(engine::render::TextureId inputTexture);

  // The digit at index 13 of the object's name, plus four times the digit at index 5 of its
  // parent's name, plus the number the first three characters of its grandparent's name
  // make: "Stage Button 2" in "Line 3" in "040 Stages" is stage 54. -1 when the names do
  // not hold those digits.
  static int StageNumberFromNames(const engine::GameObject& inputButton);

 private:
  void ApplyImageMode();
};

}  // namespace game
