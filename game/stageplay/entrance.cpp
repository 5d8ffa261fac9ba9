/*
 * Runs two timers: one releases walkers, the other lowers the shown count some time after a
 * release. enterPeopleCount ties them together, since it picks the colour and stops the releases
 * at zero, yet changes only when the second timer ends. Update handles the release first, so the
 * count's delay starts running in that same frame.
 */
#include "game/stageplay/entrance.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/tween/tween_system.h"
#include "game/colorlayers/color_circle_controller_no_inst.h"
#include "game/walkers/people.h"

namespace game {

namespace {
constexpr float kWalkerDepth = -0.1f;
constexpr glm::vec2 kCountPunch{1.5f, 1.5f};
constexpr float kCountPunchTime = 0.5f;
}  // namespace

void Entrance::ShowCount() {
  if (auto* label = _CountLabel.Get()) label->text = std::to_string(enterPeopleCount);
}

void Entrance::Start() {
  // The first walker leaves in the first frame.
  enterTimeOut = enterTimeInterval;
  enterTimeElapsed = enterTimeInterval;
  isDecreasePeopleCount = false;
  decreasePeopleCountTimeElapsed = 0.0f;
  decreasePeopleCountTimeOut = kCountDropDelay;
  enterPeopleCount = enterPeopleMax;
  ShowCount();
}

void Entrance::Update() {
  CreatePeople();
  CheckTextAnimation();
}

void Entrance::CreatePeople() {
  if (enterPeopleCount <= 0) return;
  enterTimeElapsed += GetTime().deltaTime;
  if (enterTimeElapsed < enterTimeOut) return;

  // The colour follows the count on the label, which drops a little after each release:
  // with a short interval two walkers in a row can share a colour.
  const int place = enterPeopleMax - enterPeopleCount;
  engine::render::MaterialPtr material;
  // With enterPeopleMax at 5 and a count of 3, place is 2 and the third entry of enterPeopleColor
  // applies. A place or colour number outside its table leaves the material null.
  if (place >= 0 && size_t(place) < enterPeopleColor.size()) {
    const int color = enterPeopleColor[size_t(place)];
    if (color >= 0 && size_t(color) < materialColor.size()) material = materialColor[size_t(color)];
  }

  if (_People) {
    const glm::vec3 at = GetTransform().Position();
    engine::GameObject* walker =
        _People.Instantiate(GetWorld(), {at.x, at.y, kWalkerDepth}, glm::vec3(0.0f));
    if (auto* people = walker->GetComponent<People>()) people->Init(material);
    // A walker without a material is still created and initialised, but it is not reported,
    // because the call needs a material to dereference.
    if (auto* controller = _ColorCircleControllerNoInst.Get(); controller && material)
      controller->NoticeCreatePeople(*walker, *material);
  }
  // Set even when there is no walker template, so the count still runs down to zero.
  isDecreasePeopleCount = true;
  // Time beyond the interval is dropped, not carried over to the next release.
  enterTimeElapsed = 0.0f;
}

void Entrance::CheckTextAnimation() {
  if (!isDecreasePeopleCount) return;
  decreasePeopleCountTimeElapsed += GetTime().deltaTime;
  if (decreasePeopleCountTimeElapsed < decreasePeopleCountTimeOut) return;
  enterPeopleCount -= 1;
  ShowCount();
  if (auto* label = _CountLabel.Get())
    GetWorld().Get<engine::tween::TweenSystem>().PunchScale(label->Object(), kCountPunch,
                                                            kCountPunchTime);
  // Stops the timer until the next release sets the flag again.
  isDecreasePeopleCount = false;
  decreasePeopleCountTimeElapsed = 0.0f;
}

}  // namespace game
