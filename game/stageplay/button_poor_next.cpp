/*
 * Update follows the panel's star count and shows the badge for one or two stars, while OnClick
 * reads the panel's count afresh to choose the sound and the next game state. The own starCount
 * only remembers what Update last acted on.
 */
#include "game/stageplay/button_poor_next.h"

#include "engine/core/world.h"
#include "game/services/audio_manager.h"
#include "game/stageplay/main_manager.h"
#include "game/stageplay/ui_star_people.h"

namespace game {

namespace {
constexpr int kOneStarButtonSound = 0;
constexpr int kTwoStarSound = 11;
}  // namespace

void ButtonPoorNext::ShowBadge(int inputStars) {
  // Everything goes off first, so one badge at most is lit. inputStars must be at least 1, as it
  // is reduced to an index.
  for (auto& badge : StarBase)
    if (auto* object = badge.Get()) object->SetActive(false);
  if (auto* badge = StarBase[size_t(inputStars - 1)].Get()) badge->SetActive(true);
}

void ButtonPoorNext::Update() {
  const UIStarPeople* panel = _UIStarPeople.Get();
  if (!panel) return;
  const int s = panel->starCount;
  // A jump from 0 to 3 is recorded without a badge, and from 2 upwards neither branch runs.
  if (starCount == 0 && s > 0) {
    starCount = s;
    if (starCount == 1 || starCount == 2) ShowBadge(starCount);
  } else if (starCount == 1 && s >= 2) {
    starCount = s;
    if (starCount == 2) ShowBadge(2);
  }
}

void ButtonPoorNext::OnClick() {
  const UIStarPeople* panel = _UIStarPeople.Get();
  if (!panel) return;
  GameState next;
  AudioManager* audio = AudioManager::instance.Get();
  if (panel->starCount == 1) {
    if (audio) audio->PlayButtonSE(kOneStarButtonSound);
    next = GameState::PRE_GOOD;
  } else if (panel->starCount == 2) {
    if (audio) audio->PlaySound(kTwoStarSound);
    next = GameState::PRE_GREAT;
  } else {
    return;
  }
  if (_EffectWhiteSpriteFadeIn)
    _EffectWhiteSpriteFadeIn.Instantiate(GetWorld(), {0.0f, 0.0f, -1.0f});
  MainManager::gameState = next;
}

}  // namespace game
