#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/input/keys.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace game {

class ButtonEachStage;

// The stage-select list by mouse wheel and keys, beside dragging it with a finger or the
// mouse. It opens with the current stage in view. The wheel scrolls it a column a notch. The arrows
// move a focus frame from stage to stage (left and right a column, up and down a stage), Page Up
// and Page Down a view's width of columns, Home and End to the first and the last stage; the list
// scrolls to keep the focused stage in view, and Enter (or Space) opens it when it is open. Nothing
// moves while the settings panel is open.
class SelectListNavigator : public engine::Component {
 public:
  static constexpr float kScrollRate = 14.0f;  // of the way to the target, per second
  // A key held down steps again after a while, and then again and again.
  static constexpr float kRepeatDelay = 0.4f;
  static constexpr float kRepeatInterval = 0.09f;

  // ---- scene configuration
  engine::Ref<engine::ui::ScrollRect> _ScrollRect;
  std::vector<engine::Ref<ButtonEachStage>> _Buttons;  // by stage number
  engine::Ref<engine::GameObject> _FocusFrame;  // shown on the focused stage once a key is used
  engine::Ref<engine::GameObject> _SettingPanel;
  int stagesPerColumn = 4;
  float columnWidth = 260.0f;  // the list's own units from one column to the next

  // ---- state
  int focusedStage = 0;
  bool isKeyboardUsed = false;
  bool isScrolling = false;  // towards targetPosition
  float targetPosition = 0.0f;

  void Start() override;
  void Update() override;

  // Moves the focus to `inputStageNumber` (clamped to the list) and scrolls it into view.
  void Focus(int inputStageNumber);
  // How many whole columns the view shows.
  int VisibleColumns() const;
  // Canvas units from one column to the next: the list is scaled to the canvas height.
  float ColumnPitch() const;

 private:
  int StageCount() const { return int(_Buttons.size()); }
  int ColumnCount() const;
  // The normalised position that scrolls the list by `inputColumns` columns from `inputFrom`.
  float PositionAfter(float inputFrom, float inputColumns) const;
  void ScrollIntoView(int inputColumn);
  void ShowFocus();
  // The focus step of a key that moves it; false for other keys.
  bool StepFor(engine::input::Key inputKey, int& outStep) const;

  // Scrolls the focused stage's column into view without a glide.
  void ShowFocusedColumnAtOnce(engine::ui::ScrollRect& inputView);
  // The wheel, the keys and the scrolling towards the target, once a frame.
  void Steer(engine::ui::ScrollRect& inputView);

  engine::input::Key heldKey_ = engine::input::Key::UNKNOWN;
  float heldTime_ = 0.0f;
  float laidOutPitch_ = 0.0f;  // the column pitch of the last frame
  float lastPosition_ = 0.0f;  // where the list stood at the end of the last frame
};

}  // namespace game
