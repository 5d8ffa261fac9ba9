/*
 * Opens an OpenGL window, steps a world through a number of frames and saves the last one as a
 * PNG. The caller's compose function fills the world and must provide a RenderSystem, which is
 * fetched straight afterwards; beforeFrame may then act on the world ahead of each step. A failure
 * to get a display or a context ends the run early, while a failed picture still goes through the
 * log output and the normal teardown.
 */
#include "tests/support/window_shot.h"

#include <SDL.h>

#include <cstdio>

#include "engine/core/world.h"
#include "engine/device/null_device.h"
#include "engine/render/gl_backend.h"
#include "engine/render/png_image.h"
#include "engine/render/render_system.h"

namespace testing_support {

int RunWindowShot(const WindowShot& shot) {
  const char* name = shot.name.c_str();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "%s: no display: %s\n", name, SDL_GetError());
    return 1;
  }
  // SDL reads these attributes when it creates the window and context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_Window* window = SDL_CreateWindow(name, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        shot.width, shot.height, SDL_WINDOW_OPENGL);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) {
    std::fprintf(stderr, "%s: no OpenGL 3.3 context: %s\n", name, SDL_GetError());
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
    return 1;
  }

  int exitCode = 0;
  {
    auto backend = engine::render::MakeGlBackend();
    engine::device::NullDevice device(shot.width, shot.height);
    engine::World world(std::make_unique<engine::VirtualClock>());
    world.Provide<engine::device::Device>(&device);
    shot.compose(world, backend);
    auto& render = world.Get<engine::render::RenderSystem>();

    int drawableWidth = 0, drawableHeight = 0;
    SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
    for (int frame = 0; frame < shot.frames; ++frame) {
      // Frame 0 cannot be a resize frame, since 0 means no resize.
      if (shot.resizeFrame > 0 && frame == shot.resizeFrame) {
        SDL_SetWindowSize(window, shot.resizeWidth, shot.resizeHeight);
        // The display server takes a moment to give the window its new size.
        for (int wait = 0; wait < 100; ++wait) {
          SDL_PumpEvents();
          SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
          if (drawableWidth == shot.resizeWidth && drawableHeight == shot.resizeHeight) break;
          SDL_Delay(10);
        }
      }
      SDL_Event e;
      // Events are only drained, to keep the window responsive; none reaches the world.
      while (SDL_PollEvent(&e)) {
      }
      if (shot.resizeFrame > 0 && frame == shot.resizeFrame) {
        // Read again after the drain, so the device and Present get the size the window really
        // has, even if it differs from the one requested.
        SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
        device.SetScreenSize(drawableWidth, drawableHeight);
      }
      if (shot.beforeFrame) shot.beforeFrame(world, frame);
      world.Step();
      render.Present(drawableWidth, drawableHeight);
      // The last frame is not swapped, because a swap leaves the back buffer's contents undefined
      // before the picture is read.
      if (frame + 1 < shot.frames) SDL_GL_SwapWindow(window);
    }
    engine::render::RgbaImage image;
    std::string error;
    if (!backend->ReadPresented(image.pixels, image.width, image.height))
      error = "nothing was presented";
    // When nothing was read back, the first test short-circuits and no PNG is written.
    if (!error.empty() || !engine::render::WritePng(shot.path, image, error)) {
      std::fprintf(stderr, "%s: %s: %s\n", name, shot.path.c_str(), error.c_str());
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

}  // namespace testing_support
