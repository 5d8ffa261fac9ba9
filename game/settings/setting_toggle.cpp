#include "game/settings/setting_toggle.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/store/preference_store.h"
#include "engine/ui/image.h"
#include "game/colorlayers/color_circle_base.h"
#include "game/services/audio_manager.h"
#include "game/services/game_state.h"
#include "game/services/preference_keys.h"
#include "game/services/stage_manager.h"

namespace game {

namespace {

// The states in which a stage shows its outlines: the state machine hides them for good
// once a result is announced.
bool StageShowsOutlines(GameState inputState) {
  switch (inputState) {
    case GameState::PRE_START:
    case GameState::PRE_START2:
    case GameState::START:
    case GameState::INGAME:
    case GameState::TUTORIAL_WAIT:
    case GameState::TUTORIAL_COLOR:
      return true;
    default:
      return false;
  }
}

}  // namespace

void SettingToggle::Start() {
  if (!_Toggle) _Toggle = Object().GetComponent<engine::ui::Toggle>();
  const std::string& name = Object().Name();
  int value = 0;
  const char* first = name.data() + std::min(PrefixLength(), name.size());
  const char* last = name.data() + name.size();
  auto [end, error] = std::from_chars(first, last, value);
  if (first == last || error != std::errc() || end != last) {
    // A mistake in the scene configuration: this option would write a value nobody chose.
    GetWorld().GetLog().Write("Settings toggle \"" + name + "\": no option value after " +
                              std::to_string(PrefixLength()) +
                              " characters of its name; the option does nothing");
    return;
  }
  SetOptionValue(value);
  auto* store = GetWorld().TryGet<engine::store::PreferenceStore>();
  const int stored = store ? store->GetInt(Key(), 0) : 0;
  // Raises the control's event when it changes; OnToggleChange ignores it until started.
  if (engine::ui::Toggle* toggle = _Toggle.Get()) toggle->SetIsOn(stored == OptionValue());
  MoveShadow();
  isStarted = true;
}

void SettingToggle::SetMixerVolume(const char* inputParameter, int inputSetting) {
  AudioManager* audio = AudioManager::instance.Get();
  if (!audio || !audio->_AudioMixer) return;
  audio->_AudioMixer->SetFloat(
      inputParameter, inputSetting != 0 ? AudioManager::kVolumeOff : AudioManager::kVolumeOn);
}

void SettingToggle::MoveShadow() {
  engine::ui::Toggle* toggle = _Toggle.Get();
  engine::ui::RectTransform* shadow = _ShadowImage.Get();
  if (!toggle || !shadow) return;
  shadow->SetSize(toggle->IsOn() ? kShadowOnSize : kShadowOffSize);
}

void SettingToggle::OnToggleChange() {
  if (!isStarted) return;
  MoveShadow();
  engine::ui::Toggle* toggle = _Toggle.Get();
  if (!toggle || !toggle->IsOn()) return;
  // The click sound first, then the volume change: the music toggle's own click is heard.
  if (AudioManager* audio = AudioManager::instance.Get()) audio->PlayButtonSE(2);
  Setting() = OptionValue();
  ApplySetting();
  if (auto* store = GetWorld().TryGet<engine::store::PreferenceStore>())
    StageManager::WriteInt(*store, Key(), Setting());
}

void ApplyEdgeSettingNow(engine::World& inputWorld) {
  engine::GameObject* controllerObject = inputWorld.Find("Color Circle Controller");
  auto* controller = controllerObject ? controllerObject->GetComponent<ColorCircleBase>() : nullptr;
  if (!controller) return;
  engine::GameObject* image = controller->_EdgeImageObject.Get();
  if (!image || image->IsRemoved()) return;
  if (StageManager::edgeEnable != 0) {
    image->SetActive(false);
    return;
  }
  // Before the first colour change a stage shows no outlines: there is no picture yet.
  auto* picture = image->GetComponent<engine::ui::Image>();
  const bool refreshedBefore = picture && bool(picture->sprite.texture);
  if (!refreshedBefore || !StageShowsOutlines(gameState)) return;
  controller->RenderEdgeCamera();
  image->SetActive(true);
}

}  // namespace game
