#pragma once
#include <array>
#include <vector>

#include "game/stagedata/stage_file.h"

namespace solve {

// The colours of a stage as the search sees them.
struct StageColors {
  // The ring colours worth choosing: every ring colour that some element or walker of the
  // stage wears, and one that nothing wears (it shows everything), in index order. Two
  // colours that nothing wears do the same to a stage, so one of them is enough.
  std::vector<int> choices;
  std::array<bool, game::stagefile::STAGE_FILE_COLOR_COUNT> worn{};
  int initial = 0;  // the background's at the start

  // What a background of `color` hides: the colour itself, or -1 for nothing.
  int Hides(int color) const;
};

StageColors StageColorsOf(const game::stagefile::StageData& stage);

}  // namespace solve
