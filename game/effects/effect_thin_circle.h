#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace game {

// The thin ring released at the goal for every arriving walker: it grows to four times
// its size over 5 s and removes itself. It shows the very material it is given (the
// goal's own), so its colour keeps following the goal's; it never touches the background.
class EffectThinCircle : public engine::Component {
 public:
  static constexpr float kEndScale = 4.0f;
  static constexpr float kDuration = 5.0f;

  // The ring's own renderer; found on its object when not configured.
  engine::Ref<engine::render::Renderer> _Renderer;
  bool isTweenMoving = false;

  // Right after the ring is made, before its first frame.
  void Init(const engine::render::MaterialPtr& inputMaterial);
  void Update() override;
  void OnCompleteHandler();
};

}  // namespace game
