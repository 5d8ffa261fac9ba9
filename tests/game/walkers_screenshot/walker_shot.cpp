// Opens a window, plays the walker test scene for a while and writes the last frame as a
// PNG, with the walkers mid-run. Run by the screenshot test under a virtual display:
//   walker_shot OUT.png [FRAMES [X Y SIZE]]
// X, Y and SIZE move the camera to look closer (its centre and half-height).
#include "tests/game/walkers_screenshot/walker_shot.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/world.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/tween/tween_system.h"
#include "game/walkers/walker_templates.h"
#include "tests/support/walker_test_scene.h"
#include "tests/support/window_shot.h"

int main(int argc, char** argv) {
  using namespace walker_shot;
  if (argc < 2) {
    std::fprintf(stderr, "usage: walker_shot OUT.png [FRAMES [X Y SIZE]]\n");
    return 2;
  }
  testing_support::WindowShot shot;
  shot.name = "walker_shot";
  shot.path = argv[1];
  shot.width = kWidth;
  shot.height = kHeight;
  shot.frames = argc > 2 ? std::atoi(argv[2]) : kFrames;
  shot.compose = [](engine::World& world, std::shared_ptr<engine::render::RenderBackend> backend) {
    engine::render::RenderSystem::Install(world, std::move(backend));
    world.AddSubsystem<engine::Physics2D>(world);
    world.AddSubsystem<engine::tween::TweenSystem>();
    world.AddSubsystem<engine::audio::AudioSystem>(world);
    testing_support::RegisterWalkerTestScene(world);
    world.LoadScene(testing_support::kWalkerTestScene);
  };
  if (argc > 5) {
    const glm::vec3 centre(std::strtof(argv[3], nullptr), std::strtof(argv[4], nullptr), -10.0f);
    const float size = std::strtof(argv[5], nullptr);
    shot.beforeFrame = [centre, size](engine::World& world, int frame) {
      if (frame != 0) return;
      auto* camera = engine::render::Camera::Main(world);
      camera->Object().GetTransform().SetPosition(centre);
      camera->orthographicSize = size;
    };
  }
  return testing_support::RunWindowShot(shot);
}
