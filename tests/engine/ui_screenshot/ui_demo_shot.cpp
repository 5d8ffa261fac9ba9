// Opens a window, shows the UI demo canvas for a few frames and writes the last one as a
// PNG. Run by the screenshot test under a virtual display:
//   ui_demo_shot OUT.png [WIDTH HEIGHT]
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/device/null_device.h"
#include "engine/input/input.h"
#include "engine/render/gl_backend.h"
#include "engine/render/png_image.h"
#include "engine/render/render_system.h"
#include "engine/ui/demo/ui_demo.h"
#include "engine/ui/ui_system.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: ui_demo_shot OUT.png [WIDTH HEIGHT]\n");
    return 2;
  }
  const std::string path = argv[1];
  const int width = argc >= 4 ? std::atoi(argv[2]) : 1280;
  const int height = argc >= 4 ? std::atoi(argv[3]) : 720;

  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "ui_demo_shot: no display: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_Window* window = SDL_CreateWindow("UI demo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                        height, SDL_WINDOW_OPENGL);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) {
    std::fprintf(stderr, "ui_demo_shot: no OpenGL 3.3 context: %s\n", SDL_GetError());
    return 1;
  }

  int exitCode = 0;
  {
    auto backend = engine::render::MakeGlBackend();
    engine::device::NullDevice device(width, height);
    engine::World world(std::make_unique<engine::VirtualClock>());
    world.Provide<engine::device::Device>(&device);
    world.AddSubsystem<engine::input::Input>();
    auto& render = engine::render::RenderSystem::Install(world, backend);
    world.AddSubsystem<engine::ui::UiSystem>();
    world.RegisterScene("UiDemo", engine::ui::BuildUiDemo);
    world.LoadScene("UiDemo");

    int drawableWidth = 0, drawableHeight = 0;
    SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
    for (int frame = 0; frame < 5; ++frame) {
      SDL_Event e;
      while (SDL_PollEvent(&e)) {
      }
      world.Step();
      render.Present(drawableWidth, drawableHeight);
      if (frame < 4) SDL_GL_SwapWindow(window);
    }
    engine::render::RgbaImage image;
    std::string error;
    if (!backend->ReadPresented(image.pixels, image.width, image.height)) error = "nothing was presented";
    if (!error.empty() || !engine::render::WritePng(path, image, error)) {
      std::fprintf(stderr, "ui_demo_shot: %s: %s\n", path.c_str(), error.c_str());
      exitCode = 1;
    }
    for (const std::string& line : world.GetLog().Lines()) std::fprintf(stderr, "%s\n", line.c_str());
  }
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return exitCode;
}
