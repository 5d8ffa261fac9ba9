#pragma once
#include "engine/core/component.h"

namespace game {

// The thank-you scene, after the last stage's next button: a tap outside the controls
// goes back to the title, at once and without a sound.
class ThankyouManager : public engine::Component {
 public:
  void Start() override;
  void Update() override;
};

}  // namespace game
