#pragma once
#include <glm/glm.hpp>
#include <string>

#include "game/scenes/scene_parts.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

// Which open button a scene carries: the title and the select have ButtonSetting, the
// stages ButtonMenu. Both open the panel the same way.
enum class SettingOpenButton { SETTING, MENU };

struct SettingPanelOptions {
  SettingOpenButton openButton = SettingOpenButton::SETTING;
  // Where the open button stands on the scene's canvas. When `openButtonPlace` is given
  // (an empty element the scene set aside for it) the button is built into that element
  // instead, keeping its place and size.
  glm::vec2 openButtonPosition{580.0f, 300.0f};
  float openButtonSize = 80.0f;
  engine::GameObject* openButtonPlace = nullptr;
  // The stages stand still while the panel is open.
  bool pausesGame = false;
  // The title's texts, the panel's among them, follow a language change at once.
  TextFollow textFollow = TextFollow::ON_LOAD;
};

class KeyboardShortcuts;

struct SettingPanelObjects {
  engine::GameObject* openButton = nullptr;
  engine::GameObject* group = nullptr;     // "Setting Panel": backdrop and panel, closed
  engine::GameObject* backdrop = nullptr;  // "Image Dark"
  engine::GameObject* panel = nullptr;     // "Panel": what slides
  engine::GameObject* closeButton = nullptr;
  engine::GameObject* creditButton = nullptr;
  engine::GameObject* creditPanel = nullptr;
  // Escape for the panel; a scene gives it its own buttons' keys as well.
  KeyboardShortcuts* shortcuts = nullptr;
};

// The settings panel of a scene in one call: the open button on `inputCanvas`, and on a
// canvas of its own, drawn over everything of the scene, the closed panel group: a dark
// backdrop that fades in to half opacity and takes every press, the panel that slides in
// with the six settings (music, sound effects, outlines, graphics, stage pictures,
// language) as radio groups of options, the credits button with its credits panel, and
// the close button, usable once the slide has ended.
// Escape opens and closes the panel (see KeyboardShortcuts).
SettingPanelObjects CreateSettingPanel(engine::World& inputWorld, engine::GameObject& inputCanvas,
                                       const SettingPanelOptions& inputOptions = {});

// For a scene without a settings panel: Escape goes to `inputScene`.
KeyboardShortcuts* CreateBackKey(engine::World& inputWorld, const std::string& inputScene);

// The keys and the way to choose a colour without a drag, told on a dark plate of two
// lines centred at `inputPosition` of `inputCanvas` (the how-to-play scene's).
engine::GameObject* CreateKeysHelp(engine::World& inputWorld, engine::GameObject& inputCanvas,
                                   glm::vec2 inputPosition);

}  // namespace game
