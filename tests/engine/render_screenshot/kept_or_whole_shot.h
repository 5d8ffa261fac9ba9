#pragma once
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/device/device.h"
#include "engine/render/render_system.h"
#include "tests/support/window_shot.h"

namespace render_shot {

// The main of a shot program whose scene is drawn either as a game window draws it, only
// what changed ("kept"), or every frame anew ("whole"):
//   <name> OUT.png kept|whole
// The picture is drawn at three quarters of the window, as the game's highest level does,
// and stretched over it. `compose` adds the scene's subsystems, registers and loads it,
// once the render system is installed; `beforeFrame` moves it (optional). The picture is
// of frame `frames`.
inline int RunKeptOrWholeShot(int argc, char** argv, const std::string& name, int frames,
                              std::function<void(engine::World&)> compose,
                              std::function<void(engine::World&, int frame)> beforeFrame) {
  if (argc < 3 || (std::strcmp(argv[2], "kept") != 0 && std::strcmp(argv[2], "whole") != 0)) {
    std::fprintf(stderr, "usage: %s OUT.png kept|whole\n", name.c_str());
    return 2;
  }
  const bool kept = std::strcmp(argv[2], "kept") == 0;
  testing_support::WindowShot shot;
  shot.name = name;
  shot.path = argv[1];
  shot.frames = frames;
  shot.compose = [kept, compose](engine::World& world,
                                 std::shared_ptr<engine::render::RenderBackend> backend) {
    auto& render = engine::render::RenderSystem::Install(world, std::move(backend));
    render.SetRetainsFrames(kept);
    world.Get<engine::device::Device>().RequestResolution(960, 540, 60);
    compose(world);
  };
  shot.beforeFrame = std::move(beforeFrame);
  return testing_support::RunWindowShot(shot);
}

}  // namespace render_shot
