#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object_template.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/ui/label.h"
#include "game/widgets/real_time_step.h"

namespace game {

class ColorCircleControllerNoInst;
class ImageBlink;

// The director of stage 0. It runs the tutorial's script on the real clock, one state a
// frame: an opening chapter that explains hiding by colour and the stage's panels and
// buttons, advancing on taps (states 1000 to 1014, 10056 and 10067), then a practice
// chapter in which the player opens the colour ring, drags to orange and sweeps once
// round the ring (states 3 to 26). It shows one text at a time, points with hint sprites
// and pointer images, changes the background itself where it demonstrates, hands colour
// input to the player and takes it back through the stage state, and ends with the goal
// celebration and PRE_CLEAR, so the stage is cleared like any other. State 27 is final.
//
// Start order: after the colour circle controller, whose start empties the walker
// registry that this start fills with the figures.
//
// Pointer positions are on the 1280-wide reference canvas, as the stage's controls are
// laid out: on a wider screen a pointer at the left or right keeps its distance from that
// edge, with the controls it points at (KeepToEdgeColumn). While a pointer is up it is
// placed again every frame by the same rule, so it stays with its control when the screen
// changes shape. Frame order: after the screen-edge anchors, so the controls it measures
// already stand where they belong.
class TutorialManager : public engine::Component {
 public:
  static constexpr int kFirstState = 1000;
  static constexpr int kPracticeState = 3;
  static constexpr int kFinalState = 27;

  engine::Ref<engine::GameObject> _TextGroup;
  // Indices 0 to 24; 13 is never shown.
  std::vector<engine::Ref<engine::ui::Label>> _TutorialTexts;
  // World-space hints, indices 0 to 5.
  std::vector<engine::Ref<engine::GameObject>> _HintSprites;
  // Canvas pointers, indices 0 and 1.
  std::vector<engine::Ref<engine::GameObject>> _PointerImages;
  engine::Ref<engine::GameObject> _FakeStarPeople;
  engine::Ref<engine::GameObject> _FakeNext;
  engine::Ref<engine::GameObject> _FakeSpeed;
  engine::Ref<engine::GameObject> _FakeRetry;
  engine::Ref<engine::GameObject> _Menu;
  engine::Ref<ImageBlink> _ImageBlink;
  engine::Ref<engine::GameObject> _ColorCircle;
  engine::Ref<ColorCircleControllerNoInst> _ColorCircleControllerNoInst;
  engine::ObjectTemplate _EffectGoal;
  // Flies up and away at the end of the opening chapter; element 0 leads.
  std::vector<engine::Ref<engine::GameObject>> _StageObject;
  std::vector<engine::Ref<engine::GameObject>> _TitlePeople;
  std::vector<engine::render::MaterialPtr> _TitleMaterial;

  RealTimeStep realTime;
  float timeElapsed = 0.0f;
  int tutorialState = 0;

  void Start() override;
  void Update() override;

  void StateUpdate();
  // A tap on the screen in this frame, not on a user-interface control.
  bool CheckTouch() const;
  void AllTextDisable();
  void AllSpriteDisable();
  void AllImageDisable();

  // ---- the opening chapter
  void State1000();
  void State1001();
  void State1002();
  void State1003();
  void State1004();
  void State1005();
  void State1005_6();
  void State1006();
  void State1006_7();
  void State1007();
  void State1008();
  void State1009();
  void State1010();
  void State1011();
  void State1012();
  void State1013();
  void State1014();

  // ---- the practice chapter
  void State3();
  void State4();
  void State5();
  void State6();
  void State7();
  void State8();
  void State9();
  void State10();
  void State11();
  void State12();
  void State13();
  void State14();
  void State15();
  void State16();
  void State17();
  void State18();
  void State19();
  void State20();
  void State21();
  void State22();
  void State23();
  void State24();
  void State25();
  void State26();

 private:
  // "Show text k": every text off, then text k on.
  void ShowText(int inputIndex);
  void EnableText(int inputIndex);
  void SetSpriteActive(int inputIndex, bool inputActive);
  // "Only sprite k" and "only image k".
  void OnlySprite(int inputIndex);
  void OnlyImage(int inputIndex);
  // Moves a hint sprite to a world (x, y), keeping its own depth.
  void PlaceSprite(int inputIndex, float inputX, float inputY);
  // Moves a pointer image to a position of the reference canvas, kept to its column.
  void PlaceImage(int inputIndex, float inputX, float inputY);
  // Places the pointer of the opening chapter's step whose tap leaves `inputState`.
  void PointFrom(int inputState);
  // The width of the pointer images' canvas (0 when there is none).
  float PointerCanvasWidth() const;
  void PlaceSpriteAbove(int inputSprite, int inputFigure);
  void StartBlink();
  void StopBlink();
  void PlaySound(int inputNumber);
  void ChangeColor(int inputColor);
  bool RingShown() const;
  int BackgroundColor() const;
  float LocalY(const engine::Ref<engine::GameObject>& inputObject) const;
  static void SetActive(const engine::Ref<engine::GameObject>& inputObject, bool inputActive);

  // The step whose pointer is up (0: none).
  int pointerState_ = 0;

  // A tap state: on a tap, run the actions and go to `inputNext`.
  template <class Actions>
  void OnTap(int inputNext, Actions&& inputActions);
  // A watch state of the ring: once it is shown (or not), play sound 10 and go on.
  void WatchRing(bool inputShown, int inputNext);
  // A step of the sweep: (a) the background has `inputColor`: go on; (b) the ring closed:
  // back to the start of the exercise. (b) is tested last, so it decides when both hold.
  void WatchSweep(int inputColor, int inputNext, bool inputWithSound);
};

}  // namespace game
