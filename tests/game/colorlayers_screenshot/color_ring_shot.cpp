// Opens a window, plays the colour ring stage with a scripted press and drag into the
// red sector, and writes the frame in which the colour changes as a PNG. Run by the
// screenshot test under a virtual display:
//   color_ring_shot OUT.png
#include <cstdio>
#include <memory>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/render_system.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/ui_system.h"
#include "tests/game/colorlayers_screenshot/color_ring_stage.h"
#include "tests/support/window_shot.h"

int main(int argc, char** argv) {
  using namespace color_ring_shot;
  if (argc < 2) {
    std::fprintf(stderr, "usage: color_ring_shot OUT.png\n");
    return 2;
  }
  testing_support::WindowShot shot;
  shot.name = "color_ring_shot";
  shot.path = argv[1];
  shot.width = kWidth;
  shot.height = kHeight;
  shot.frames = kFrames;
  shot.compose = [](engine::World& world, std::shared_ptr<engine::render::RenderBackend> backend) {
    auto script = std::make_unique<engine::input::ScriptedInput>();
    ScriptDrag(*script);
    world.AddSubsystem<engine::input::Input>(std::move(script));
    engine::render::RenderSystem::Install(world, std::move(backend));
    world.AddSubsystem<engine::ui::UiSystem>();
    world.AddSubsystem<engine::Physics2D>(world);
    world.AddSubsystem<engine::tween::TweenSystem>();
    world.AddSubsystem<engine::audio::AudioSystem>(world);
    world.RegisterScene("ColorRingStage", BuildStage);
    world.LoadScene("ColorRingStage");
  };
  return testing_support::RunWindowShot(shot);
}
