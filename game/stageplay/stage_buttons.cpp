#include "game/stageplay/stage_buttons.h"

#include <charconv>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/store/preference_store.h"
#include "engine/tween/tween_system.h"
#include "game/services/preference_keys.h"
#include "game/services/stage_manager.h"

namespace game {

namespace {

constexpr size_t kStagePrefixLength = 5;  // "Stage"
constexpr float kSwellScale = 2.0f;
constexpr float kSwellTime = 0.05f;

}  // namespace

void StageButton::Start() {
  buttonState = ButtonState::IDLE;
}

void StageButton::Update() {
  StateUpdate();
}

void StageButton::OnClick() {
  if (buttonState == ButtonState::IDLE) buttonState = ButtonState::EFFECT0;
}

void StageButton::OnCompleteHandler() {
  isTweenMoving = false;
}

void StageButton::StateUpdate() {
  auto& tweens = GetWorld().Get<engine::tween::TweenSystem>();
  switch (buttonState) {
    case ButtonState::EFFECT0:
      tweens.ScaleTo(Object(), kSwellScale, kSwellScale, kSwellTime,
                     engine::tween::OnComplete(this, &StageButton::OnCompleteHandler));
      isTweenMoving = true;
      buttonState = ButtonState::EFFECT1;
      break;
    case ButtonState::EFFECT1:
      if (isTweenMoving) break;
      tweens.ScaleTo(Object(), 1.0f, 1.0f, ShrinkTime(),
                     engine::tween::OnComplete(this, &StageButton::OnCompleteHandler));
      isTweenMoving = true;
      buttonState = ButtonState::EFFECT2;
      break;
    case ButtonState::EFFECT2:
      // The scene load that follows replaces the button; until then it stays here and
      // ignores presses. Acting once is what matters, so the flag is spent on the action.
      if (isTweenMoving) break;
      isTweenMoving = true;
      Action();
      break;
    case ButtonState::IDLE:
      break;
  }
}

void ButtonNext::Action() {
  engine::World& world = GetWorld();
  const std::string& name = world.ActiveSceneName();
  const std::string suffix =
      name.size() > kStagePrefixLength ? name.substr(kStagePrefixLength) : std::string();
  // The model stage has no next stage; neither has a scene whose name carries no number.
  if (suffix == "Model") return;
  int number = 0;
  const char* first = suffix.data();
  const char* last = first + suffix.size();
  auto [end, error] = std::from_chars(first, last, number);
  if (suffix.empty() || error != std::errc() || end != last) return;
  // The last stage is stageMax - 1: there is no scene after it, so it thanks the player
  // instead of asking for a stage that does not exist.
  if (number + 1 >= StageManager::stageMax) {
    StageManager::nowPlayingStage = 0;
    world.LoadScene("ThankYouScene");
    return;
  }
  StageManager::nowPlayingStage = number + 1;
  world.LoadScene(StageManager::StageSceneName(number + 1));
}

void ButtonRetry::Action() {
  engine::World& world = GetWorld();
  world.LoadScene(world.ActiveSceneName());
}

void ButtonHome::Action() {
  GetWorld().LoadScene("TitleScene");
}

void ButtonLanguage::Action() {
  engine::World& world = GetWorld();
  int language = StageManager::localizeLanguage + 1;
  if (language >= StageManager::localizeLanguageMax) language = 0;
  StageManager::localizeLanguage = language;
  StageManager::WriteInt(world.Get<engine::store::PreferenceStore>(), prefs::kLocalizeLanguage,
                         language);
  world.LoadScene(world.ActiveSceneName());
}

}  // namespace game
