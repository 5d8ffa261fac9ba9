#pragma once
#include "engine/core/component.h"

namespace game {

// While the game is in the background (its window lost the focus or is minimised, or
// another app is in front of it) game time stands still; on return it goes on at the
// speed it had. A speed someone sets meanwhile (a stage that starts) is the one it comes
// back to. On the object of the store, which every scene keeps.
class FocusPause : public engine::Component {
 public:
  bool isPaused = false;
  float oldTimeScale = 1.0f;

  void Update() override;
};

}  // namespace game
