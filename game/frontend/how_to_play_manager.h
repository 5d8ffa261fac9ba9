#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

// The how-to-play scene: after `timeOut` seconds the prompt to tap is shown, and a tap
// outside the controls opens the stage after the current one. The current stage itself
// is left as it is.
class HowToPlayManager : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _TapText;
  float timeElapsed = 0.0f;
  float timeOut = 1.0f;

  void Start() override;
  void Update() override;
  void CheckInput();

  // The scene a tap opens: the stage after the current one, or the title when the
  // current stage is the last (there is no stage after it).
  static std::string NextSceneName();
};

}  // namespace game
