/*
 * Drives the tutorial as a state machine: each frame Update measures the real time step, and
 * StateUpdate runs the one handler that tutorialState selects. A handler waits for a tap, a delay,
 * the ring opening or closing, or a background colour, then changes texts, hint sprites and
 * pointer images and sets the next state. The states from 1000 up form the opening chapter and the
 * low numbers the practice, where a ring released too early leads back to an earlier state. Some
 * handlers also set MainManager::gameState, which other components read.
 */
#include "game/tutorial/tutorial_manager.h"

#include <utility>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/colorlayers/color_circle_controller_no_inst.h"
#include "game/services/audio_manager.h"
#include "game/services/stage_manager.h"
#include "game/stageplay/main_manager.h"
#include "game/stageplay/screen_tap.h"
#include "game/tutorial/image_blink.h"
#include "game/widgets/screen_edge_anchor.h"

namespace game {

namespace {

// Sounds: a step of an exercise done, an exercise done, the end.
constexpr int kStepSound = 10;
constexpr int kSuccessSound = 11;
constexpr int kEndSound = 12;

constexpr float kFirstTextDelay = 0.25f;
constexpr float kBlinkRestartDelay = 0.7f;
// Hint sprites stand this far above a figure they point at.
constexpr float kAboveFigure = 1.5f;
// Pointer images stand this far from what they point at.
constexpr float kPointerGap = 100.0f;
// The decoration's climb: (height + 1) x this per second, until the leader is this high.
constexpr float kFlyUpRate = 7.5f;
constexpr float kFlyUpHeight = 20.0f;
// The sector of the ring the drag exercise asks for ("Orange", to the right), and how far
// right of the ring the release hint then stands.
constexpr int kDragColor = 2;
constexpr float kReleaseHintOffset = 1.8f;

}  // namespace

void TutorialManager::Start() {
  tutorialState = kFirstState;
  // The figures hide like walkers: the controller has emptied its walker registry in its
  // own start, which comes first.
  if (auto* controller = _ColorCircleControllerNoInst.Get()) {
    // Pairs beyond the shorter list are skipped, as are figures without a material.
    for (size_t i = 0; i < _TitlePeople.size() && i < _TitleMaterial.size(); ++i) {
      engine::GameObject* figure = _TitlePeople[i].Get();
      if (figure && _TitleMaterial[i]) controller->NoticeCreatePeople(*figure, *_TitleMaterial[i]);
    }
  }
}

void TutorialManager::Update() {
  // The step must be taken before StateUpdate, because states 1000, 1005 and 1014 read
  // realDeltaTime.
  realTime.Calc(GetTime());
  // Placed again each frame, so the pointer follows its target and a change of canvas size for as
  // long as it is shown.
  if (pointerState_ != 0) PointFrom(pointerState_);
  StateUpdate();
}

void TutorialManager::StateUpdate() {
  switch (tutorialState) {
    case 3:
      State3();
      break;
    case 4:
      State4();
      break;
    case 5:
      State5();
      break;
    case 6:
      State6();
      break;
    case 7:
      State7();
      break;
    case 8:
      State8();
      break;
    case 9:
      State9();
      break;
    case 10:
      State10();
      break;
    case 11:
      State11();
      break;
    case 12:
      State12();
      break;
    case 13:
      State13();
      break;
    case 14:
      State14();
      break;
    case 15:
      State15();
      break;
    case 16:
      State16();
      break;
    case 17:
      State17();
      break;
    case 18:
      State18();
      break;
    case 19:
      State19();
      break;
    case 20:
      State20();
      break;
    case 21:
      State21();
      break;
    case 22:
      State22();
      break;
    case 23:
      State23();
      break;
    case 24:
      State24();
      break;
    case 25:
      State25();
      break;
    case 26:
      State26();
      break;
    case 1000:
      State1000();
      break;
    case 1001:
      State1001();
      break;
    case 1002:
      State1002();
      break;
    case 1003:
      State1003();
      break;
    case 1004:
      State1004();
      break;
    case 1005:
      State1005();
      break;
    case 1006:
      State1006();
      break;
    case 1007:
      State1007();
      break;
    case 1008:
      State1008();
      break;
    case 1009:
      State1009();
      break;
    case 1010:
      State1010();
      break;
    case 1011:
      State1011();
      break;
    case 1012:
      State1012();
      break;
    case 1013:
      State1013();
      break;
    case 1014:
      State1014();
      break;
    // 10056 and 10067 are the steps between 1005 and 1006 and between 1006 and 1007; each waits
    // for one more tap.
    case 10056:
      State1005_6();
      break;
    case 10067:
      State1006_7();
      break;
    default:
      // 27, the final state, and any number without a handler: nothing to do.
      break;
  }
}

bool TutorialManager::CheckTouch() const {
  return IsScreenTap(GetWorld());
}

void TutorialManager::AllTextDisable() {
  for (auto& text : _TutorialTexts)
    if (auto* label = text.Get()) label->SetEnabled(false);
}

void TutorialManager::AllSpriteDisable() {
  for (auto& sprite : _HintSprites) SetActive(sprite, false);
}

void TutorialManager::AllImageDisable() {
  for (auto& image : _PointerImages) SetActive(image, false);
  // Clearing this stops Update from placing the pointer. OnlyImage comes through here, so a state
  // has to call OnlyImage first and PointFrom after it, or the pointer would no longer follow its
  // target.
  pointerState_ = 0;
}

// ---- helpers

void TutorialManager::EnableText(int inputIndex) {
  // An index outside the list is ignored, so the script still advances when a scene supplies fewer
  // texts.
  if (inputIndex < 0 || size_t(inputIndex) >= _TutorialTexts.size()) return;
  if (auto* label = _TutorialTexts[size_t(inputIndex)].Get()) label->SetEnabled(true);
}

void TutorialManager::ShowText(int inputIndex) {
  AllTextDisable();
  EnableText(inputIndex);
}

void TutorialManager::SetSpriteActive(int inputIndex, bool inputActive) {
  if (inputIndex < 0 || size_t(inputIndex) >= _HintSprites.size()) return;
  SetActive(_HintSprites[size_t(inputIndex)], inputActive);
}

void TutorialManager::OnlySprite(int inputIndex) {
  AllSpriteDisable();
  SetSpriteActive(inputIndex, true);
}

void TutorialManager::OnlyImage(int inputIndex) {
  AllImageDisable();
  if (inputIndex < 0 || size_t(inputIndex) >= _PointerImages.size()) return;
  SetActive(_PointerImages[size_t(inputIndex)], true);
}

void TutorialManager::PlaceSprite(int inputIndex, float inputX, float inputY) {
  if (inputIndex < 0 || size_t(inputIndex) >= _HintSprites.size()) return;
  engine::GameObject* sprite = _HintSprites[size_t(inputIndex)].Get();
  if (!sprite) return;
  const float z = sprite->GetTransform().Position().z;
  sprite->GetTransform().SetPosition({inputX, inputY, z});
}

void TutorialManager::PlaceImage(int inputIndex, float inputX, float inputY) {
  if (inputIndex < 0 || size_t(inputIndex) >= _PointerImages.size()) return;
  engine::GameObject* image = _PointerImages[size_t(inputIndex)].Get();
  if (!image) return;
  const float width = PointerCanvasWidth();
  // A width of 0 means no pointer image has a canvas; the point is then used as given instead of
  // going through KeepToEdgeColumn.
  const glm::vec2 at =
      width > 0.0f ? KeepToEdgeColumn({inputX, inputY}, width) : glm::vec2(inputX, inputY);
  image->GetTransform().SetLocalPosition({at, 0.0f});
}

float TutorialManager::PointerCanvasWidth() const {
  for (const auto& image : _PointerImages)
    if (const engine::GameObject* object = image.Get())
      if (const engine::ui::Canvas* canvas = engine::ui::CanvasOf(*object)) return canvas->Size().x;
  return 0.0f;
}

void TutorialManager::PointFrom(int inputState) {
  // The argument is the state whose handler brought the pointer up, not the current one: after the
  // tap in 1008 tutorialState is 1009 while pointerState_ stays 1008. Other numbers return before
  // pointerState_ is written.
  switch (inputState) {
    case 1008:
      PlaceImage(0, -602.0f, (LocalY(_FakeStarPeople) + 136.0f) + 50.0f);
      break;
    case 1009:
      // Measured from the canvas's lower edge: with a canvas height of 720 this gives -360 + 60 +
      // 100 = -200.
      PlaceImage(0, -456.0f, (-0.5f * StageManager::canvasHeight + 60.0f) + kPointerGap);
      break;
    case 1010:
      PlaceImage(0, 0.0f, LocalY(_FakeSpeed) + kPointerGap);
      break;
    case 1011:
      PlaceImage(0, 580.0f, LocalY(_FakeRetry) + kPointerGap);
      break;
    case 1012:
      // The menu is pointed at from below, hence the second image and the minus sign.
      PlaceImage(1, 580.0f, LocalY(_Menu) - kPointerGap);
      break;
    default:
      return;
  }
  pointerState_ = inputState;
}

void TutorialManager::PlaceSpriteAbove(int inputSprite, int inputFigure) {
  if (inputFigure < 0 || size_t(inputFigure) >= _TitlePeople.size()) return;
  engine::GameObject* figure = _TitlePeople[size_t(inputFigure)].Get();
  if (!figure) return;
  const glm::vec3 at = figure->GetTransform().Position();
  PlaceSprite(inputSprite, at.x, at.y + kAboveFigure);
}

void TutorialManager::StartBlink() {
  if (auto* blink = _ImageBlink.Get()) blink->StartImage();
}

void TutorialManager::StopBlink() {
  if (auto* blink = _ImageBlink.Get()) blink->StopImage();
}

void TutorialManager::PlaySound(int inputNumber) {
  if (AudioManager* audio = AudioManager::instance.Get()) audio->PlaySound(inputNumber);
}

void TutorialManager::ChangeColor(int inputColor) {
  if (auto* controller = _ColorCircleControllerNoInst.Get())
    controller->ChangeColorTutorial(inputColor);
}

bool TutorialManager::RingShown() const {
  const engine::GameObject* ring = _ColorCircle.Get();
  return ring && ring->ActiveInHierarchy();
}

int TutorialManager::BackgroundColor() const {
  const auto* controller = _ColorCircleControllerNoInst.Get();
  // -1 matches none of the colours 0 to 7 the exercises wait for, so without a controller they do
  // not advance.
  return controller ? controller->GetBackGroundColor() : -1;
}

float TutorialManager::LocalY(const engine::Ref<engine::GameObject>& inputObject) const {
  const engine::GameObject* object = inputObject.Get();
  return object ? object->GetTransform().LocalPosition().y : 0.0f;
}

void TutorialManager::SetActive(const engine::Ref<engine::GameObject>& inputObject,
                                bool inputActive) {
  if (engine::GameObject* object = inputObject.Get()) object->SetActive(inputActive);
}

// Runs the actions in the frame of the tap and only then moves on, so the next state starts with
// its text and hints already in place. StateUpdate runs one handler per frame, so a frame advances
// the script by one step at most.
template <class Actions>
void TutorialManager::OnTap(int inputNext, Actions&& inputActions) {
  if (!CheckTouch()) return;
  std::forward<Actions>(inputActions)();
  tutorialState = inputNext;
}

void TutorialManager::WatchRing(bool inputShown, int inputNext) {
  // Tests the ring's present condition, not a change: if it is already as wanted on entry, the
  // state passes at once.
  if (RingShown() != inputShown) return;
  PlaySound(kStepSound);
  tutorialState = inputNext;
}

void TutorialManager::WatchSweep(int inputColor, int inputNext, bool inputWithSound) {
  if (BackgroundColor() == inputColor) {
    if (inputWithSound) PlaySound(kSuccessSound);
    tutorialState = inputNext;
  }
  // This test comes last and overrides the one above, so closing the ring in the frame a colour is
  // reached still leads back to 13, and the sweep starts over from colour 0.
  if (!RingShown()) tutorialState = 13;
}

// ---- the opening chapter

void TutorialManager::State1000() {
  timeElapsed += realTime.realDeltaTime;
  if (timeElapsed < kFirstTextDelay) return;
  SetActive(_TextGroup, true);
  EnableText(0);
  // timeElapsed is shared with State1005, so it is left at zero.
  timeElapsed = 0.0f;
  tutorialState = 1001;
}

void TutorialManager::State1001() {
  OnTap(1002, [this] {
    ShowText(1);
    AllSpriteDisable();
    SetSpriteActive(4, true);
    PlaceSpriteAbove(4, 0);
    SetSpriteActive(5, true);
    PlaceSpriteAbove(5, 1);
  });
}

void TutorialManager::State1002() {
  OnTap(1003, [this] {
    ShowText(2);
    OnlySprite(4);
    PlaceSprite(4, 3.0f, -0.5f);
  });
}

void TutorialManager::State1003() {
  OnTap(1004, [this] {
    ShowText(3);
    OnlySprite(4);
    PlaceSprite(4, -3.5f, 1.0f);
  });
}

void TutorialManager::State1004() {
  OnTap(1005, [this] {
    ShowText(4);
    AllSpriteDisable();
    ChangeColor(0);
    // State1005 ignores taps for the next 0.7 s, so the tap sign is hidden until StartBlink there.
    StopBlink();
    timeElapsed = 0.0f;
  });
}

void TutorialManager::State1005() {
  timeElapsed += realTime.realDeltaTime;
  if (timeElapsed < kBlinkRestartDelay) return;
  StartBlink();
  timeElapsed = 0.0f;
  tutorialState = 10056;
}

void TutorialManager::State1005_6() {
  OnTap(1006, [this] { ShowText(14); });
}

void TutorialManager::State1006() {
  OnTap(10067, [this] {
    ShowText(5);
    OnlySprite(4);
    PlaceSpriteAbove(4, 1);
    ChangeColor(1);
  });
}

void TutorialManager::State1006_7() {
  OnTap(1007, [this] { ShowText(15); });
}

void TutorialManager::State1007() {
  OnTap(1008, [this] {
    ShowText(6);
    AllSpriteDisable();
    ChangeColor(4);
  });
}

void TutorialManager::State1008() {
  OnTap(1009, [this] {
    ShowText(7);
    OnlyImage(0);
    PointFrom(1008);
    SetActive(_FakeStarPeople, true);
  });
}

void TutorialManager::State1009() {
  OnTap(1010, [this] {
    ShowText(8);
    OnlyImage(0);
    PointFrom(1009);
    SetActive(_FakeNext, true);
  });
}

void TutorialManager::State1010() {
  OnTap(1011, [this] {
    ShowText(9);
    OnlyImage(0);
    PointFrom(1010);
    SetActive(_FakeSpeed, true);
  });
}

void TutorialManager::State1011() {
  OnTap(1012, [this] {
    ShowText(10);
    OnlyImage(0);
    PointFrom(1011);
    SetActive(_FakeRetry, true);
  });
}

void TutorialManager::State1012() {
  OnTap(1013, [this] {
    ShowText(11);
    OnlyImage(1);
    PointFrom(1012);
  });
}

void TutorialManager::State1013() {
  OnTap(1014, [this] {
    ShowText(12);
    AllImageDisable();
    // No tap is awaited during the climb; State1014 starts the sign again.
    StopBlink();
    SetActive(_FakeStarPeople, false);
    SetActive(_FakeNext, false);
    SetActive(_FakeSpeed, false);
    SetActive(_FakeRetry, false);
  });
}

void TutorialManager::State1014() {
  // Every element takes its new height from the leader's, so they rise as one and all
  // leave in the frame in which the leader passes the top.
  bool anyDeactivated = false;
  // The first element leads and has to exist: without it nothing is moved or deactivated, and the
  // chapter stays here.
  engine::GameObject* leader = _StageObject.empty() ? nullptr : _StageObject[0].Get();
  for (auto& element : _StageObject) {
    engine::GameObject* object = element.Get();
    if (!leader || !object) continue;
    const float r = leader->GetTransform().Position().y;
    const glm::vec3 own = object->GetTransform().Position();
    // The climb speeds up with height: with the leader at 4 and a 0.02 s frame it rises by 5 x
    // 0.02 x 7.5 = 0.75, to 4.75. The leader must start above -1, since at -1 the step is zero.
    object->GetTransform().SetPosition(
        {own.x, r + (r + 1.0f) * realTime.realDeltaTime * kFlyUpRate, own.z});
    if (leader->GetTransform().Position().y >= kFlyUpHeight) {
      object->SetActive(false);
      anyDeactivated = true;
    }
  }
  if (!anyDeactivated) return;
  StartBlink();
  tutorialState = kPracticeState;
}

// ---- the practice chapter

void TutorialManager::State3() {
  OnTap(4, [this] {
    ShowText(16);
    OnlySprite(0);
    // No tap is awaited again until State25, so the sign stays hidden; State24 brings it back.
    StopBlink();
    MainManager::gameState = GameState::TUTORIAL_COLOR;
  });
}

void TutorialManager::State4() {
  WatchRing(true, 5);
}

void TutorialManager::State5() {
  ShowText(17);
  OnlySprite(1);
  tutorialState = 6;
}

void TutorialManager::State6() {
  WatchRing(false, 7);
}

void TutorialManager::State7() {
  // Set-up states such as this one run for a single frame. They are separate from the waits so
  // that a failed attempt can return to them: State10 comes back here, and the sweep goes back to
  // State13.
  ShowText(18);
  OnlySprite(0);
  tutorialState = 8;
}

void TutorialManager::State8() {
  WatchRing(true, 9);
}

void TutorialManager::State9() {
  ShowText(19);
  OnlySprite(2);
  tutorialState = 10;
}

void TutorialManager::State10() {
  if (BackgroundColor() == kDragColor) {
    PlaySound(kSuccessSound);
    tutorialState = 11;
  }
  // Letting go before State11 has asked for it starts the attempt again, even if the colour was
  // reached in this same frame.
  if (!RingShown()) tutorialState = 7;
}

void TutorialManager::State11() {
  ShowText(20);
  AllSpriteDisable();
  if (const engine::GameObject* ring = _ColorCircle.Get()) {
    const glm::vec3 at = ring->GetTransform().Position();
    // Placed before it is switched on, so it is not shown at its former spot first; a ring at x =
    // 1 puts it at 2.8.
    PlaceSprite(1, at.x + kReleaseHintOffset, at.y);
  }
  SetSpriteActive(1, true);
  tutorialState = 12;
}

void TutorialManager::State12() {
  WatchRing(false, 13);
}

void TutorialManager::State13() {
  ShowText(21);
  OnlySprite(0);
  tutorialState = 14;
}

void TutorialManager::State14() {
  WatchRing(true, 15);
}

void TutorialManager::State15() {
  ShowText(22);
  OnlySprite(3);
  tutorialState = 16;
}

void TutorialManager::State16() {
  // States 16 to 23 want colours 0 to 7 in that order. A colour out of turn is ignored: with the
  // background going 0, 2, 1, State17 passes on the 1 and State18 still waits for a 2.
  WatchSweep(0, 17, false);
}
void TutorialManager::State17() {
  WatchSweep(1, 18, false);
}
void TutorialManager::State18() {
  WatchSweep(2, 19, false);
}
void TutorialManager::State19() {
  WatchSweep(3, 20, false);
}
void TutorialManager::State20() {
  WatchSweep(4, 21, false);
}
void TutorialManager::State21() {
  WatchSweep(5, 22, false);
}
void TutorialManager::State22() {
  WatchSweep(6, 23, false);
}
void TutorialManager::State23() {
  // Only the last colour plays the success sound; the earlier ones pass silently.
  WatchSweep(7, 24, true);
}

void TutorialManager::State24() {
  AllTextDisable();
  AllSpriteDisable();
  EnableText(23);
  StartBlink();
  // Ends the TUTORIAL_COLOR phase begun in State3; the two remaining steps take taps, not ring
  // gestures.
  MainManager::gameState = GameState::TUTORIAL_WAIT;
  tutorialState = 25;
}

void TutorialManager::State25() {
  OnTap(26, [this] { ShowText(24); });
}

void TutorialManager::State26() {
  // kFinalState has no handler, so the sound, the effect and the change to PRE_CLEAR happen once.
  OnTap(kFinalState, [this] {
    SetActive(_TextGroup, false);
    PlaySound(kEndSound);
    // The effect appears at this object's own position; without a template the script still
    // finishes.
    if (_EffectGoal) _EffectGoal.Instantiate(GetWorld(), GetTransform().Position());
    MainManager::gameState = GameState::PRE_CLEAR;
  });
}

}  // namespace game
