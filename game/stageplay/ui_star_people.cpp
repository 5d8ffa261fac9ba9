/*
 * Builds a bar of walker icons sized to the three-star count, then lights them one by one and
 * awards stars as walkers are counted. Start reads the three thresholds, lays out bar, icons and
 * markers, and fills the per-slot arrays that ExitPeople later indexes. Each ExitPeople call
 * lights one icon, restarts the wait timer and runs CheckStar, which compares the count with the
 * thresholds and sets starCount. Update polls CheckPoorNext, which reads starCount and the timer
 * to decide when the skip group appears.
 */
#include "game/stageplay/ui_star_people.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/tween/tween_system.h"
#include "game/colorlayers/color_circle_controller_no_inst.h"
#include "game/stageplay/entrance.h"
#include "game/stageplay/main_manager.h"

namespace game {

namespace {

constexpr float kIconPitch = 48.0f;
constexpr float kBarPadding = 8.0f + 24.0f;
constexpr float kBaseWidth = 56.0f;
constexpr float kShadowWidth = 72.0f;
constexpr float kShadowExtra = 14.0f;
constexpr glm::vec2 kPunch{3.0f, 3.0f};
constexpr float kPunchTime = 0.75f;

void SetHeight(engine::GameObject& inputObject, float inputHeight) {
  inputObject.GetTransform().SetLocalPosition({0.0f, inputHeight, 0.0f});
}

void TurnTo(engine::Ref<engine::GameObject>& inputObject, float inputDegrees) {
  if (auto* object = inputObject.Get())
    object->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, inputDegrees});
}

}  // namespace

// Half the length is added to a fixed offset, so the bar's bottom stays at -256 for any count and
// only its top moves: a count of 5 gives (240 + 32) / 2 - 256 = -120, with 136 of bar below that.
float UIStarPeople::BarHeight(int inputThreeStarCount) {
  return (float(inputThreeStarCount) * kIconPitch + kBarPadding) * 0.5f - 340.0f + 84.0f;
}

// The first icon lands at -216 whatever the three-star count, and each further one 48 higher: with
// a count of 5, the first is at -120 - 96 = -216 and the fifth at -216 + 192 = -24.
float UIStarPeople::IconHeight(int inputK, int inputThreeStarCount) {
  return BarHeight(inputThreeStarCount) + kIconPitch * float(inputK - 1) -
         24.0f * float(inputThreeStarCount - 1);
}

void UIStarPeople::Start() {
  // Without an entrance the thresholds keep the values already in the field.
  if (auto* entrance = _Entrance.Get()) stageStarPeople = entrance->stageStarPeople;
  const int x = stageStarPeople.x;
  const int y = stageStarPeople.y;
  // The panel has ten icon slots; a larger count would have nowhere to go.
  const int z = std::min(stageStarPeople.z, kIconSlots);

  const float barLength = float(z) * kIconPitch + kBarPadding;
  const float h = BarHeight(z);
  // The bar images keep their configured x and z.
  if (auto* base = _ImageBase.Get()) {
    base->SetSize(kBaseWidth, barLength);
    glm::vec3 p = base->GetTransform().LocalPosition();
    base->GetTransform().SetLocalPosition({p.x, h, p.z});
  }
  if (auto* shadow = _ImageShadow.Get()) {
    shadow->SetSize(kShadowWidth, barLength + kShadowExtra);
    glm::vec3 p = shadow->GetTransform().LocalPosition();
    shadow->GetTransform().SetLocalPosition({p.x, h, p.z});
  }

  engine::World& world = GetWorld();
  for (int i = 0; i < z; ++i) {
    if (!peopleIconTemplate) break;
    engine::GameObject* icon = peopleIconTemplate.Instantiate(world);
    _PeopleImageObject[size_t(i)] = icon;
    icon->SetParent(_PeopleGroup.Get(), false);
    _PeopleImage[size_t(i)] = icon->GetComponent<engine::ui::Image>();
    _PeopleOutline[size_t(i)] = icon->GetComponent<engine::ui::Outline>();
    icon->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    icon->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    // Same result as IconHeight(i + 1, z) with a zero-based index; the two formulas must change
    // together or the markers drift off their icons.
    SetHeight(*icon, h + kIconPitch * float(i) - 24.0f * float(z - 1));
  }

  auto place = [&](int inputMarker, float inputHeight) {
    if (auto* marker = _StarBase[size_t(inputMarker)].Get()) SetHeight(*marker, inputHeight);
  };
  // Markers whose thresholds coincide fan out round one icon instead of covering each other.
  if (x == y && y == z) {
    place(0, IconHeight(z, z) - 26.0f);
    TurnTo(_StarBaseImage[0], -75.0f);
    place(1, IconHeight(z, z));
    place(2, IconHeight(z, z) + 26.0f);
    TurnTo(_StarBaseImage[2], -15.0f);
  } else if (y == z) {
    place(0, IconHeight(x, z));
    place(1, IconHeight(z, z) - 13.0f);
    TurnTo(_StarBaseImage[1], -67.5f);
    place(2, IconHeight(z, z) + 13.0f);
    TurnTo(_StarBaseImage[2], -22.5f);
  } else {
    place(0, IconHeight(x, z));
    place(1, IconHeight(y, z));
    place(2, IconHeight(z, z));
  }
}

void UIStarPeople::Update() {
  CheckPoorNext();
}

void UIStarPeople::Punch(engine::GameObject& inputObject) {
  GetWorld().Get<engine::tween::TweenSystem>().PunchScale(inputObject, kPunch, kPunchTime);
}

void UIStarPeople::ExitPeople() {
  const int i = exitPeopleCount;
  exitPeopleCount += 1;
  timePoorNext = 0.0f;
  // The count goes on past the tenth walker, but only the first ten have a slot to light.
  if (i >= 0 && i < kIconSlots) {
    if (auto* image = _PeopleImage[size_t(i)].Get()) {
      image->sprite = _PeopleSprite;
      image->color = bloomColor;
    }
    if (auto* outline = _PeopleOutline[size_t(i)].Get()) outline->SetEnabled(true);
    if (auto* icon = _PeopleImageObject[size_t(i)].Get()) Punch(*icon);
  }
  CheckStar();
}

void UIStarPeople::LightStar(int inputIndex) {
  if (auto* mark = _StarMarkImage[size_t(inputIndex)].Get()) mark->color = bloomColor;
  if (auto* outline = _StarMarkImageOutline[size_t(inputIndex)].Get()) outline->SetActive(true);
}

void UIStarPeople::CheckStar() {
  const int n = exitPeopleCount;
  int mark = 0;
  // Equality is enough because ExitPeople raises the count by one at a time, so no threshold is
  // jumped over. The highest goes first and mark keeps the lower ones from reducing starCount:
  // with thresholds 3, 5, 5 the fifth walker lights stars 2 and 1 and starCount stays 3.
  if (n == stageStarPeople.z) {
    LightStar(2);
    starCount = 3;
    if (auto* star = _StarBase[2].Get()) Punch(*star);
    mark = 2;
  }
  if (n == stageStarPeople.y) {
    LightStar(1);
    if (mark != 2) {
      starCount = 2;
      if (auto* label = _TwoStarLabel.Get()) label->SetActive(true);
      mark = 1;
    }
    if (auto* star = _StarBase[1].Get()) Punch(*star);
  }
  if (n == stageStarPeople.x) {
    LightStar(0);
    if (mark == 0) {
      starCount = 1;
      if (auto* label = _OneStarLabel.Get()) label->SetActive(true);
    }
    if (auto* star = _StarBase[0].Get()) Punch(*star);
  }
}

void UIStarPeople::CheckPoorNext() {
  const GameState state = MainManager::gameState;
  if (state != GameState::START && state != GameState::INGAME) return;
  engine::GameObject* group = _PoorNextButton.Get();
  if (!group || group->ActiveSelf()) return;
  // The timer runs only while this holds and the group is hidden. ExitPeople sets it back to zero,
  // so each counted walker restarts the five-second wait.
  if (starCount != 1 && starCount != 2) return;
  if (auto* controller = _ColorCircleControllerNoInst.Get();
      controller && controller->GetLivingPeople() == 0) {
    group->SetActive(true);
  }
  timePoorNext += GetTime().deltaTime;
  if (timePoorNext >= kPoorNextWait) group->SetActive(true);
}

}  // namespace game
