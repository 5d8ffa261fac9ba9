/*
 * Turns key presses into the clicks a tap would cause, in one pass per frame. An open settings
 * panel is handled first and ends the pass; otherwise Escape is tried, then R, the speed keys and
 * N. Press reports whether a click went through, and that result picks the next choice for Escape
 * and N.
 */
#include "game/settings/keyboard_shortcuts.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/colorlayers/color_circle_controller_no_inst.h"
#include "game/services/game_state.h"
#include "game/stageplay/main_manager.h"

namespace game {

using engine::input::Key;

bool KeyboardShortcuts::Press(const engine::Ref<engine::ui::Button>& inputButton) {
  engine::ui::Button* button = inputButton.Get();
  if (!button || button->Object().IsRemoved() || !button->IsInteractable()) return false;
  button->onClick.Invoke();
  return true;
}

void KeyboardShortcuts::Update() {
  auto* input = GetWorld().TryGet<engine::input::Input>();
  if (!input) return;
  const bool escape = input->GetKeyDown(Key::ESCAPE) || input->GetKeyDown(Key::PAD_BACK);

  // The panel takes every press while it is open; so it takes the keys.
  if (engine::GameObject* panel = _SettingPanel.Get(); panel && panel->ActiveInHierarchy()) {
    if (!escape) return;
    engine::GameObject* credits = _CreditPanel.Get();
    if (credits && credits->ActiveInHierarchy())
      Press(_CreditCloseButton);
    else
      Press(_CloseButton);
    return;
  }

  if (escape) {
    ColorCircleControllerNoInst* controller = _ColorCircleController.Get();
    // A true result uses up the Escape, so the same press does not open the settings panel as
    // well.
    if (controller && controller->CancelRing()) {
      // Only the ring.
    } else if (!Press(_OpenButton) && !backScene.empty()) {
      // Leaving right after the load request keeps R, the speed keys and N from acting in this
      // frame too.
      GetWorld().LoadScene(backScene);
      return;
    }
  }
  if (input->GetKeyDown(Key::R)) Press(_RetryButton);
  if (input->GetKeyDown(Key::SPACE) || input->GetKeyDown(Key::F)) Press(_SpeedButton);
  if (input->GetKeyDown(Key::N)) {
    MainManager* main = _MainManager.Get();
    // At NEXT_STAGE, N only raises the flag and clicks nothing; otherwise _NextButton gets its
    // turn only if _PoorNextButton could not be clicked.
    if (main && gameState == GameState::NEXT_STAGE)
      main->nextRequested = true;
    else if (!Press(_PoorNextButton))
      Press(_NextButton);
  }
}

}  // namespace game
