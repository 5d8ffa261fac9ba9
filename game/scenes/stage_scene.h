#pragma once

namespace engine {
class World;
}

namespace game {

// A stage scene: the services, the main camera, the stage's texts (start, the three
// results, the prompt for the next stage, the stage number) and `MainManager` wired to
// them, with named placeholders for the stage's buttons, star panel and outline image.
// The stage number comes from the scene's name when the play starts.
void BuildStageScene(engine::World& inputWorld);

}  // namespace game
