// Opens a window, shows the UI demo canvas for a few frames and writes the last one as a
// PNG. Run by the screenshot test under a virtual display:
//   ui_demo_shot OUT.png [WIDTH HEIGHT]
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "demo/ui_demo.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_system.h"
#include "tests/support/window_shot.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: ui_demo_shot OUT.png [WIDTH HEIGHT]\n");
    return 2;
  }
  testing_support::WindowShot shot;
  shot.name = "ui_demo_shot";
  shot.path = argv[1];
  if (argc >= 4) {
    shot.width = std::atoi(argv[2]);
    shot.height = std::atoi(argv[3]);
  }
  shot.frames = 5;
  shot.compose = [](engine::World& world, std::shared_ptr<engine::render::RenderBackend> backend) {
    world.AddSubsystem<engine::input::Input>();
    engine::render::RenderSystem::Install(world, std::move(backend));
    world.AddSubsystem<engine::ui::UiSystem>();
    world.RegisterScene("UiDemo", engine::ui::BuildUiDemo);
    world.LoadScene("UiDemo");
  };
  return testing_support::RunWindowShot(shot);
}
