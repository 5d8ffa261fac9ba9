#include "game/frontend/select_list_navigator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/frontend/button_each_stage.h"
#include "game/services/stage_manager.h"

namespace game {

namespace {
using engine::input::Key;
}  // namespace

int SelectListNavigator::ColumnCount() const {
  return std::max(1, (StageCount() + stagesPerColumn - 1) / stagesPerColumn);
}

float SelectListNavigator::ColumnPitch() const {
  const engine::ui::ScrollRect* view = _ScrollRect.Get();
  const engine::ui::RectTransform* content = view ? view->_Content.Get() : nullptr;
  const float scale = content ? content->GetTransform().LocalScale().x : 1.0f;
  return columnWidth * scale;
}

int SelectListNavigator::VisibleColumns() const {
  const engine::ui::ScrollRect* view = _ScrollRect.Get();
  const float pitch = ColumnPitch();
  if (!view || pitch <= 0.0f) return 1;
  return std::max(1, int(view->ViewBounds().Width() / pitch));
}

float SelectListNavigator::PositionAfter(float inputFrom, float inputColumns) const {
  const engine::ui::ScrollRect* view = _ScrollRect.Get();
  if (!view) return inputFrom;
  const float hidden = view->ContentBounds().Width() - view->ViewBounds().Width();
  if (hidden <= 0.0f) return 0.0f;
  return std::clamp(inputFrom + inputColumns * ColumnPitch() / hidden, 0.0f, 1.0f);
}

void SelectListNavigator::Start() {
  focusedStage = std::clamp(StageManager::nowPlayingStage, 0, std::max(0, StageCount() - 1));
  if (engine::GameObject* frame = _FocusFrame.Get()) frame->SetActive(false);
  engine::ui::ScrollRect* view = _ScrollRect.Get();
  if (!view) return;
  // The entry button's position puts the current stage's column near the view's left;
  // the last columns it leaves partly out of view, so the list opens as far on as needed
  // to show the current stage whole.
  ShowFocusedColumnAtOnce(*view);
}

void SelectListNavigator::ShowFocusedColumnAtOnce(engine::ui::ScrollRect& inputView) {
  isScrolling = false;
  ScrollIntoView(focusedStage / stagesPerColumn);
  if (isScrolling) inputView.SetHorizontalNormalizedPosition(targetPosition);
  isScrolling = false;
  targetPosition = inputView.HorizontalNormalizedPosition();
}

void SelectListNavigator::ScrollIntoView(int inputColumn) {
  engine::ui::ScrollRect* view = _ScrollRect.Get();
  if (!view) return;
  const engine::ui::Rect content = view->ContentBounds();
  const engine::ui::Rect shown = view->ViewBounds();
  const float hidden = content.Width() - shown.Width();
  if (hidden <= 0.0f) return;
  // Where the view's left edge would stand in content units for the target position.
  const float pitch = ColumnPitch();
  const float margin = (content.Width() - float(ColumnCount()) * pitch) * 0.5f;
  const float left = isScrolling ? targetPosition * hidden : shown.min.x - content.min.x;
  const float columnLeft = margin + float(inputColumn) * pitch;
  const float columnRight = columnLeft + pitch;
  float newLeft = left;
  // With the list's own margin beside it, so the first and last columns scroll to the ends.
  if (columnLeft < left) newLeft = columnLeft - margin;
  if (columnRight > left + shown.Width()) newLeft = columnRight + margin - shown.Width();
  if (newLeft == left) return;
  targetPosition = std::clamp(newLeft / hidden, 0.0f, 1.0f);
  isScrolling = true;
}

void SelectListNavigator::Focus(int inputStageNumber) {
  if (StageCount() == 0) return;
  focusedStage = std::clamp(inputStageNumber, 0, StageCount() - 1);
  isKeyboardUsed = true;
  ShowFocus();
  ScrollIntoView(focusedStage / stagesPerColumn);
}

void SelectListNavigator::ShowFocus() {
  engine::GameObject* frame = _FocusFrame.Get();
  ButtonEachStage* button =
      size_t(focusedStage) < _Buttons.size() ? _Buttons[size_t(focusedStage)].Get() : nullptr;
  if (!frame || !button) return;
  // Over the focused card, drawn after everything on it.
  frame->SetParent(&button->Object(), false);
  frame->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
  frame->SetActive(true);
}

bool SelectListNavigator::StepFor(Key inputKey, int& outStep) const {
  const int page = VisibleColumns() * stagesPerColumn;
  switch (inputKey) {
    case Key::LEFT:
      outStep = -stagesPerColumn;
      return true;
    case Key::RIGHT:
      outStep = stagesPerColumn;
      return true;
    case Key::UP:
      outStep = -1;
      return true;
    case Key::DOWN:
      outStep = 1;
      return true;
    case Key::PAGE_UP:
      outStep = -page;
      return true;
    case Key::PAGE_DOWN:
      outStep = page;
      return true;
    default:
      return false;
  }
}

void SelectListNavigator::Update() {
  engine::ui::ScrollRect* view = _ScrollRect.Get();
  if (!view) return;
  // The list is scaled with the canvas height: when the window changes shape it stays at
  // the same place along the list (its content would move by its new scale otherwise), as
  // far on as shows the focused stage whole, as a list opened at that size would.
  const float pitch = ColumnPitch();
  if (laidOutPitch_ > 0.0f && pitch != laidOutPitch_) {
    view->StopMovement();
    view->SetHorizontalNormalizedPosition(lastPosition_);
    ShowFocusedColumnAtOnce(*view);
  }
  laidOutPitch_ = pitch;
  Steer(*view);
  lastPosition_ = view->HorizontalNormalizedPosition();
}

void SelectListNavigator::Steer(engine::ui::ScrollRect& inputView) {
  engine::ui::ScrollRect* view = &inputView;
  if (engine::GameObject* panel = _SettingPanel.Get(); panel && panel->ActiveInHierarchy()) {
    isScrolling = false;
    return;
  }
  const auto* input = GetWorld().TryGet<engine::input::Input>();
  if (input) {
    const glm::vec2 wheel = input->MouseWheel();
    // Turning the wheel towards the player, or to the right, moves on along the list.
    const float notches = wheel.x - wheel.y;
    if (notches != 0.0f) {
      const float from = isScrolling ? targetPosition : view->HorizontalNormalizedPosition();
      targetPosition = PositionAfter(from, notches);
      isScrolling = true;
    }
    static constexpr Key kSteppingKeys[] = {Key::LEFT, Key::RIGHT,   Key::UP,
                                            Key::DOWN, Key::PAGE_UP, Key::PAGE_DOWN};
    int step = 0;
    for (Key key : kSteppingKeys) {
      if (input->GetKeyDown(key) && StepFor(key, step)) {
        Focus(focusedStage + step);
        heldKey_ = key;
        heldTime_ = 0.0f;
      }
    }
    if (heldKey_ != Key::UNKNOWN) {
      if (!input->GetKey(heldKey_)) {
        heldKey_ = Key::UNKNOWN;
      } else if ((heldTime_ += GetTime().unscaledDeltaTime) >= kRepeatDelay) {
        heldTime_ -= kRepeatInterval;
        if (StepFor(heldKey_, step)) Focus(focusedStage + step);
      }
    }
    if (input->AnyKeyDown()) {
      if (input->GetKeyDown(Key::HOME)) Focus(0);
      if (input->GetKeyDown(Key::END)) Focus(StageCount() - 1);
      if (input->GetKeyDown(Key::RETURN) || input->GetKeyDown(Key::SPACE)) {
        if (!isKeyboardUsed) {
          Focus(focusedStage);  // the first key shows where the focus is
        } else if (size_t(focusedStage) < _Buttons.size()) {
          if (ButtonEachStage* button = _Buttons[size_t(focusedStage)].Get()) button->OnClick();
        }
      }
    }
  }
  if (!isScrolling) return;
  if (view->IsDragging()) {  // a finger takes over
    isScrolling = false;
    return;
  }
  const float now = view->HorizontalNormalizedPosition();
  const float step = std::min(1.0f, GetTime().unscaledDeltaTime * kScrollRate);
  float next = now + (targetPosition - now) * step;
  if (std::abs(targetPosition - next) < 0.0005f) {
    next = targetPosition;
    isScrolling = false;
  }
  view->StopMovement();
  view->SetHorizontalNormalizedPosition(next);
}

}  // namespace game
