#pragma once
// What the settings tests share: a scene with its settings panel open, and the panel's
// pieces found by name.
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "game/settings/setting_panel_anime.h"
#include "tests/game/stageplay/stage_play_test_support.h"

namespace settings_test {

using stage_play_test::FindAny;
using stage_play_test::ScreenPointOf;
using testing_support::GameFixture;

inline engine::GameObject& Named(GameFixture& inputFixture, const std::string& inputName) {
  engine::GameObject* object = FindAny(inputFixture.World(), inputName);
  if (!object) throw std::runtime_error("no object named " + inputName);
  return *object;
}

// Taps an element where it is on the screen: pressed in the next frame, released (and so
// clicked) in the one after.
inline void TapOn(GameFixture& inputFixture, const engine::GameObject& inputElement) {
  inputFixture.Script().Tap(inputFixture.NextInputFrame(), ScreenPointOf(inputElement));
  inputFixture.Step(2);
}

inline engine::GameObject& OpenButton(GameFixture& inputFixture) {
  engine::GameObject* button = FindAny(inputFixture.World(), "Button Menu");
  if (!button) button = FindAny(inputFixture.World(), "Button Setting");
  if (!button) throw std::runtime_error("no settings button");
  return *button;
}

inline engine::GameObject& Group(GameFixture& inputFixture) {
  return Named(inputFixture, "Setting Panel");
}

inline game::SettingPanelAnime& Slide(GameFixture& inputFixture) {
  return *Named(inputFixture, "Panel").GetComponent<game::SettingPanelAnime>();
}

// Opens the panel with its button and lets it slide in to rest.
inline void OpenPanel(GameFixture& inputFixture) {
  TapOn(inputFixture, OpenButton(inputFixture));
  for (int frame = 0; frame < 30 && Slide(inputFixture).isMoving; ++frame) inputFixture.Step();
}

inline engine::ui::Toggle& Option(GameFixture& inputFixture, const std::string& inputName) {
  return *Named(inputFixture, inputName).GetComponent<engine::ui::Toggle>();
}

}  // namespace settings_test
