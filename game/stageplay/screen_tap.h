#pragma once

namespace engine {
class World;
}

namespace game {

// A screen tap: the primary pointer went down in this frame (a touch raises it too) and
// the first touch, or the mouse when there is no touch, is not over a user-interface
// control. The next-stage wait, the tutorial and the front-end scenes all use this test.
bool IsScreenTap(const engine::World& inputWorld);

}  // namespace game
