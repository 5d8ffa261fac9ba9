#pragma once
#include "game/diagnostics/diagnostics_camera_hook.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

// The developer read-outs over every scene, for the command line's diagnostics: a root
// object "Diagnostics" that outlives scene loads, with a canvas of its own over
// everything, low in the middle of the screen: the frame rate, the quality level, the
// screen's size and the records button with its two counters. `inputCamera` puts a
// camera mover on each scene's main camera as well. Normal play never has any of this.
engine::GameObject* CreateDiagnosticsOverlay(engine::World& inputWorld,
                                             DiagnosticsCamera inputCamera);

}  // namespace game
