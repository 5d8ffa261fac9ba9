#pragma once
#include "engine/core/component.h"

namespace game {

// The entry to the stage select, in the title and in the stages: remembers the column of
// the current stage, so the list opens scrolled to it, and opens "SelectScene".
class ButtonGoToSelect : public engine::Component {
 public:
  static constexpr int kButtonSound = 5;
  static constexpr int kStagesPerColumn = 4;

  void OnClick();

  // `inputValue` from the range start1..stop1 carried over to start2..stop2.
  static float ReMap(int inputValue, int inputStart1, int inputStop1, float inputStart2,
                     float inputStop2);
};

}  // namespace game
