#pragma once

namespace engine {
class World;
}

namespace game {

// The scene of a stage, chosen by the active scene's name: "Stage" + N builds record N of
// the stage file with everything a stage holds (services, camera, canvas, colour layers,
// entrance, goal, star panel, controls, the stage state machine); "StageModel" builds
// record 1 with the exporter; "Stage0" is the tutorial's stage.
void BuildStageScene(engine::World& inputWorld);

}  // namespace game
