#pragma once
#include "engine/core/object_template.h"
#include "game/scenes/templates/stage_play_templates.h"

namespace engine {
class World;
}

namespace testing_support {

// The hand-built test stage: a floor from x -6 to 6 (white, never hidden), a red wall at
// x 0 between the entrance at x -4 and the goal at x 4, and three green walkers two
// seconds apart needing (1, 2, 3). The walkers only get through if the background turns
// red before the first one meets the wall; otherwise they turn, run back and fall off the
// floor's left end.
inline constexpr float kTestStageWallX = 0.0f;
inline constexpr int kTestStageWallColor = 1;  // "Red"
game::StagePlayValues TestStageValues();
// The whole stage scene, with walkers from `inputPeopleTemplate`.
void BuildTestStage(engine::World& inputWorld, const engine::ObjectTemplate& inputPeopleTemplate);

}  // namespace testing_support
