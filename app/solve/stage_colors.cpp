/*
 * Marks the colours that a stage's elements and walkers wear, and derives from those marks which
 * ring colours the search tries.
 */
#include "app/solve/stage_colors.h"

#include <array>

#include "game/colorlayers/color_model.h"

namespace solve {

int StageColors::Hides(int color) const {
  // Unworn and out-of-range colours all give -1, so Grow can skip a change between two of them by
  // comparing results.
  return color >= 0 && color < int(worn.size()) && worn[size_t(color)] ? color : -1;
}

StageColors StageColorsOf(const game::stagefile::StageData& stage) {
  StageColors colors;
  auto& worn = colors.worn;
  for (const game::stagefile::StageObject& element : stage.stageObject) {
    const int color = game::ColorIndexFromName(element.tagName);
    if (color >= 0 && color < int(worn.size())) worn[size_t(color)] = true;
  }
  // Entries from enterPeopleMax on do not count as worn.
  for (int k = 0; k < stage.enterPeopleMax && k < int(stage.enterPeopleColor.size()); ++k) {
    const int color = stage.enterPeopleColor[size_t(k)];
    if (color >= 0 && color < int(worn.size())) worn[size_t(color)] = true;
  }
  bool plain = false;
  for (int color = 0; color < game::RING_COLOR_COUNT; ++color) {
    if (worn[size_t(color)]) {
      // With only 1 and 3 worn among 0 to 4, choices becomes 0, 1, 3.
      colors.choices.push_back(color);
    } else if (!plain) {
      colors.choices.push_back(color);
      plain = true;
    }
  }
  colors.initial = stage.InitBGColor;
  return colors;
}

}  // namespace solve
