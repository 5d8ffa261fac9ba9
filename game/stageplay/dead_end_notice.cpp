/*
 * Polls for a stage that can no longer earn a star, then latches and animates the retry button.
 * The check repeats until it first succeeds; after that isShown bypasses it, and the pulse already
 * begins in the frame of the showing.
 */
#include "game/stageplay/dead_end_notice.h"

#include <cmath>

#include "engine/core/world.h"
#include "game/colorlayers/color_circle_controller_no_inst.h"
#include "game/services/game_state.h"
#include "game/stageplay/entrance.h"
#include "game/stageplay/ui_star_people.h"

namespace game {

namespace {
constexpr float kTwoPi = 6.2831853f;
}

bool DeadEndNotice::IsDeadEnd() const {
  if (gameState != GameState::START && gameState != GameState::INGAME) return false;
  const Entrance* entrance = _Entrance.Get();
  const ColorCircleControllerNoInst* controller = _ColorCircleControllerNoInst.Get();
  const UIStarPeople* stars = _UIStarPeople.Get();
  // A missing reference counts as no dead end, so the notice stays hidden.
  if (!entrance || !controller || !stars) return false;
  // The entrance lowers its count a little after a release, so the last walker is already out when
  // it reaches zero.
  return entrance->enterPeopleCount <= 0 && controller->GetLivingPeople() == 0 &&
         stars->starCount == 0;
}

void DeadEndNotice::Update() {
  if (!isShown) {
    if (!IsDeadEnd()) return;
    Show();
  }
  Pulse();
}

void DeadEndNotice::Show() {
  isShown = true;
  pulseTimeElapsed = 0.0f;
  if (engine::GameObject* message = _Message.Get()) message->SetActive(true);
  if (engine::GameObject* button = _ButtonRetry.Get())
    if (auto* face = button->GetComponent<engine::ui::Image>()) face->color = kRetryFace;
  if (engine::ui::Image* icon = _RetryIconImage.Get()) icon->color = kRetryIcon;
}

void DeadEndNotice::Pulse() {
  engine::GameObject* button = _ButtonRetry.Get();
  if (!button) return;
  // Real time: the pulse goes on while the settings panel holds the game still.
  pulseTimeElapsed = std::fmod(pulseTimeElapsed + GetTime().unscaledDeltaTime, kPulseSeconds);
  // The cosine gives 0 at the start, 1 at half a second and 0 again at one second, so the scale
  // runs 1.0, 1.15, 1.0 and the wrap causes no jump.
  const float swell = 0.5f - 0.5f * std::cos(kTwoPi * pulseTimeElapsed / kPulseSeconds);
  const float scale = 1.0f + kPulseScale * swell;
  button->GetTransform().SetLocalScale({scale, scale, 1.0f});
}

}  // namespace game
