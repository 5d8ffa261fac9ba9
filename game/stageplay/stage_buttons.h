#pragma once
#include "engine/core/component.h"
#include "game/stageplay/button_state.h"

namespace game {

// The press animation the four stage control buttons share: a press swells the button to
// twice its size and shrinks it back, and only then does the button act. Presses during
// the animation are ignored, so two quick taps act once. None of them plays a sound.
class StageButton : public engine::Component {
 public:
  ButtonState buttonState = ButtonState::IDLE;
  bool isTweenMoving = false;

  void Start() override;
  void Update() override;

  // Bound to the button's click event.
  void OnClick();
  void StateUpdate();
  void OnCompleteHandler();

 protected:
  // Seconds the shrink back to normal size takes.
  virtual float ShrinkTime() const { return 0.1f; }
  // What the button does once its animation has finished.
  virtual void Action() = 0;
};

// Opens the next stage, or the thank-you scene after the last one.
class ButtonNext : public StageButton {
 protected:
  void Action() override;
};

// Plays the current scene again from its start.
class ButtonRetry : public StageButton {
 protected:
  void Action() override;
};

// Back to the title.
class ButtonHome : public StageButton {
 protected:
  void Action() override;
};

// Switches to the other language, stores it and restarts the scene in it.
class ButtonLanguage : public StageButton {
 protected:
  float ShrinkTime() const override { return 0.025f; }
  void Action() override;
};

}  // namespace game
