// Opens a window, plays the colour ring stage with a scripted press and drag into the
// red sector, and writes the frame in which the colour changes as a PNG. Run by the
// screenshot test under a virtual display:
//   color_ring_shot OUT.png
#include <SDL.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/world.h"
#include "engine/device/null_device.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/gl_backend.h"
#include "engine/render/png_image.h"
#include "engine/render/render_system.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/ui_system.h"
#include "tests/game/colorlayers_screenshot/color_ring_stage.h"

int main(int argc, char** argv) {
  using namespace color_ring_shot;
  if (argc < 2) {
    std::fprintf(stderr, "usage: color_ring_shot OUT.png\n");
    return 2;
  }
  const std::string path = argv[1];
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "color_ring_shot: no display: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_Window* window = SDL_CreateWindow("Colour ring", SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, kWidth, kHeight, SDL_WINDOW_OPENGL);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) {
    std::fprintf(stderr, "color_ring_shot: no OpenGL 3.3 context: %s\n", SDL_GetError());
    return 1;
  }

  int exitCode = 0;
  {
    auto backend = engine::render::MakeGlBackend();
    engine::device::NullDevice device(kWidth, kHeight);
    engine::World world(std::make_unique<engine::VirtualClock>());
    world.Provide<engine::device::Device>(&device);
    auto script = std::make_unique<engine::input::ScriptedInput>();
    ScriptDrag(*script);
    world.AddSubsystem<engine::input::Input>(std::move(script));
    auto& render = engine::render::RenderSystem::Install(world, backend);
    world.AddSubsystem<engine::ui::UiSystem>();
    world.AddSubsystem<engine::Physics2D>(world);
    world.AddSubsystem<engine::tween::TweenSystem>();
    world.AddSubsystem<engine::audio::AudioSystem>(world);
    world.RegisterScene("ColorRingStage", BuildStage);
    world.LoadScene("ColorRingStage");

    int drawableWidth = 0, drawableHeight = 0;
    SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
    for (int frame = 0; frame < kFrames; ++frame) {
      SDL_Event e;
      while (SDL_PollEvent(&e)) {
      }
      world.Step();
      render.Present(drawableWidth, drawableHeight);
      if (frame + 1 < kFrames) SDL_GL_SwapWindow(window);
    }
    engine::render::RgbaImage image;
    std::string error;
    if (!backend->ReadPresented(image.pixels, image.width, image.height))
      error = "nothing was presented";
    if (!error.empty() || !engine::render::WritePng(path, image, error)) {
      std::fprintf(stderr, "color_ring_shot: %s: %s\n", path.c_str(), error.c_str());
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
