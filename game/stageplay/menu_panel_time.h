#pragma once
#include "engine/core/component.h"

namespace game {

// On a menu panel: the game stands still while the panel is open, and goes on at the
// speed it had (normal or triple) when the panel closes.
class MenuPanelTime : public engine::Component {
 public:
  float oldTimeScale = 1.0f;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game
