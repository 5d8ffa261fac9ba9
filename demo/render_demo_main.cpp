// Beside the game's main in chromawalk-render-demo: the render demo's scenes join the
// scenes of every world the executable composes, before main runs.
#include "app/world_setup.h"
#include "demo/render_demo_scene.h"

namespace {
[[maybe_unused]] const bool kRenderDemoScenes =
    (app::AddSceneRegistrar(game::render_demo::Register), true);
}  // namespace
