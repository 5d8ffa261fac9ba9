#pragma once

namespace engine {
class World;
}

namespace game {

// The one list of components whose start must come before others' (lower first; every
// other class runs at 0, in creation order):
//   StageLoadManager             builds "Stage Data" and hands the stage's values to the
//                                entrance, the star panel and the colour controller
//   ColorCircleControllerNoInst  registers "Stage Data" and empties its walker registry
//                                before anything (the tutorial director) registers walkers
// Declare it once per world, before any scene is built.
void DeclareExecutionOrder(engine::World& inputWorld);

}  // namespace game
