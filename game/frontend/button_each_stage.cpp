/*
 * Start works out the stage number from object names, compares it with the furthest stage reached
 * and, if the stage is open, unlocks the card and colours its stars. Update then only watches the
 * stage-image setting and calls ApplyImageMode when it changes. A locked entry returns early from
 * Start, and isOpen stays false, which makes Update and OnClick do nothing.
 */
#include "game/frontend/button_each_stage.h"

#include <charconv>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/frontend/effect_select_white.h"
#include "game/frontend/front_scene_names.h"
#include "game/services/audio_manager.h"
#include "game/services/stage_manager.h"

namespace game {

namespace {

// The decimal number of `inputText` as a whole; -1 unless it is only digits.
int ParseDigits(std::string_view inputText) {
  if (inputText.empty()) return -1;
  for (char c : inputText)
    if (c < '0' || c > '9') return -1;
  // from_chars leaves the value untouched when the number does not fit an int, so such text also
  // yields -1.
  int value = -1;
  std::from_chars(inputText.data(), inputText.data() + inputText.size(), value);
  return value;
}

}  // namespace

int ButtonEachStage::StageNumberFromNames(const engine::GameObject& inputButton) {
  const engine::GameObject* line = inputButton.Parent();
  const engine::GameObject* group = line ? line->Parent() : nullptr;
  if (!group) return -1;
  const std::string& own = inputButton.Name();
  const std::string& column = line->Name();
  const std::string& first = group->Name();
  // Each name must reach past the index read below: substr throws when it starts beyond the end,
  // and an empty piece would hold no digit.
  if (own.size() <= 13 || column.size() <= 5 || first.size() < 3) return -1;
  const int a = ParseDigits(std::string_view(own).substr(13, 1));
  const int b = ParseDigits(std::string_view(column).substr(5, 1));
  const int c = ParseDigits(std::string_view(first).substr(0, 3));
  if (a < 0 || b < 0 || c < 0) return -1;
  return a + 4 * b + c;
}

void ButtonEachStage::Start() {
  if (engine::GameObject* flash = GetWorld().Find(kWhiteFlashName))
    _EffectSelectWhite = flash->GetComponent<EffectSelectWhite>();

  const int number = StageNumberFromNames(Object());
  engine::ui::Label* label = _StageLabel.Get();
  // The number is shown even on a stage that stays locked, since this runs before the lock check.
  if (number >= 0 && label) {
    label->text = std::to_string(number);
    if (engine::ui::Label* mini = _StageLabelMini.Get()) mini->text = label->text;
    stageNumber = ParseDigits(label->text);
  } else {
    stageNumber = number;
  }

  // A number that names no stage stays locked, as does one past the furthest reached.
  if (!StageManager::IsStageNumber(stageNumber) || stageNumber > StageManager::maxPlayingStage)
    return;
  isOpen = true;
  // Remembers the setting already applied, so Update acts only on a later change.
  thisStageImageEnable = StageManager::stageImageEnable;
  if (engine::ui::Button* button = _Button.Get()) button->SetEnabled(true);
  if (engine::ui::Image* lock = _ImageRock.Get()) lock->SetEnabled(false);
  if (engine::ui::Image* card = _Card.Get()) card->color = openCardColor;
  ApplyImageMode();
  if (engine::GameObject* stars = _StarGroup.Get()) stars->SetActive(true);

  starCount = StageManager::StageStar(stageNumber);
  // Bounded by the image list too, so a star count above its size does no harm.
  for (int i = 0; i < starCount && i < int(_ImageStar.size()); ++i)
    if (engine::ui::Image* star = _ImageStar[size_t(i)].Get()) star->color = bloomColor;
}

void ButtonEachStage::Update() {
  if (!isOpen || StageManager::stageImageEnable == thisStageImageEnable) return;
  thisStageImageEnable = StageManager::stageImageEnable;
  ApplyImageMode();
}

// The small number and the picture appear together, and the large number only when they are
// hidden. Setting 0 means pictures on, but a stage without a record still gets the large number.
void ButtonEachStage::ApplyImageMode() {
  // Pictures only where the stage file has the stage: others show their number alone.
  const bool picture = thisStageImageEnable == 0 && hasRecord;
  if (engine::ui::Label* mini = _StageLabelMini.Get()) mini->SetEnabled(picture);
  if (engine::ui::Image* image = _ImageStage.Get()) image->SetEnabled(picture);
  if (engine::ui::Label* label = _StageLabel.Get()) label->SetEnabled(!picture);
}

// Sets only what the image shows, not whether it is visible; that stays with ApplyImageMode, so
// the picture may arrive before or after Start. The white tint leaves the texture's own colours
// unchanged.
void ButtonEachStage::SetPicture(engine::render::TextureId inputTexture) {
  if (engine::ui::Image* image = _ImageStage.Get()) {
    image->sprite = engine::ui::Sprite::Texture(inputTexture);
    image->color = glm::vec4(1.0f);
  }
  hasPicture = true;
}

void ButtonEachStage::OnClick() {
  if (!isOpen) return;
  if (AudioManager* audio = AudioManager::instance.Get()) audio->PlayButtonSE(kChooseSound);
  // The scene change is left to the flash, which loads the stage at full white.
  if (EffectSelectWhite* flash = _EffectSelectWhite.Get()) StartWhiteFlash(*flash, stageNumber);
}

}  // namespace game
