// Opens a window, plays the walker test scene for a while and writes the last frame as a
// PNG, with the walkers mid-run. Run by the screenshot test under a virtual display:
//   walker_shot OUT.png [FRAMES [X Y SIZE]]
// X, Y and SIZE move the camera to look closer (its centre and half-height).
#include "tests/game/walkers_screenshot/walker_shot.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/world.h"
#include "engine/device/null_device.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/camera.h"
#include "engine/render/gl_backend.h"
#include "engine/render/png_image.h"
#include "engine/render/render_system.h"
#include "engine/tween/tween_system.h"
#include "game/scenes/templates/walker_templates.h"

int main(int argc, char** argv) {
  using namespace walker_shot;
  if (argc < 2) {
    std::fprintf(stderr, "usage: walker_shot OUT.png [FRAMES]\n");
    return 2;
  }
  const std::string path = argv[1];
  const int frames = argc > 2 ? std::atoi(argv[2]) : kFrames;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "walker_shot: no display: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_Window* window = SDL_CreateWindow("Walkers", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        kWidth, kHeight, SDL_WINDOW_OPENGL);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) {
    std::fprintf(stderr, "walker_shot: no OpenGL 3.3 context: %s\n", SDL_GetError());
    return 1;
  }

  int exitCode = 0;
  {
    auto backend = engine::render::MakeGlBackend();
    engine::device::NullDevice device(kWidth, kHeight);
    engine::World world(std::make_unique<engine::VirtualClock>());
    world.Provide<engine::device::Device>(&device);
    auto& render = engine::render::RenderSystem::Install(world, backend);
    world.AddSubsystem<engine::Physics2D>(world);
    world.AddSubsystem<engine::tween::TweenSystem>();
    world.AddSubsystem<engine::audio::AudioSystem>(world);
    game::RegisterWalkerTestScene(world);
    world.LoadScene(game::kWalkerTestScene);

    int drawableWidth = 0, drawableHeight = 0;
    SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
    for (int frame = 0; frame < frames; ++frame) {
      SDL_Event e;
      while (SDL_PollEvent(&e)) {
      }
      if (frame == 0 && argc > 5) {
        auto* camera = engine::render::Camera::Main(world);
        camera->Object().GetTransform().SetPosition(
            {std::strtof(argv[3], nullptr), std::strtof(argv[4], nullptr), -10.0f});
        camera->orthographicSize = std::strtof(argv[5], nullptr);
      }
      world.Step();
      render.Present(drawableWidth, drawableHeight);
      if (frame + 1 < frames) SDL_GL_SwapWindow(window);
    }
    engine::render::RgbaImage image;
    std::string error;
    if (!backend->ReadPresented(image.pixels, image.width, image.height))
      error = "nothing was presented";
    if (!error.empty() || !engine::render::WritePng(path, image, error)) {
      std::fprintf(stderr, "walker_shot: %s: %s\n", path.c_str(), error.c_str());
      exitCode = 1;
    }
    for (const std::string& line : world.GetLog().Lines())
      std::fprintf(stderr, "%s\n", line.c_str());
  }
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return exitCode;
}
