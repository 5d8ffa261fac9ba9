// Shows a screen picture of PICTURE_WIDTH x PICTURE_HEIGHT pixels in the window three
// times whole, in one colour (by then the backend knows whether the window keeps its
// picture), then paints two parts of the picture in two other colours and shows only the
// first part, and writes what the window shows to PART_PNG; then shows the picture whole
// and writes WHOLE_PNG.
//
//   present_shot PART_PNG WHOLE_PNG WINDOW_WIDTH WINDOW_HEIGHT PICTURE_WIDTH PICTURE_HEIGHT
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/render/gl_backend.h"
#include "engine/render/png_image.h"
#include "engine/render/render_backend.h"
#include "tests/engine/present_screenshot/present_colors.h"

namespace {

bool WriteShown(engine::render::RenderBackend& backend, const std::string& path) {
  engine::render::RgbaImage image;
  std::string error;
  if (!backend.ReadPresented(image.pixels, image.width, image.height))
    error = "nothing was presented";
  if (error.empty() && engine::render::WritePng(path, image, error)) return true;
  std::fprintf(stderr, "present_shot: %s: %s\n", path.c_str(), error.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 7) {
    std::fprintf(stderr,
                 "usage: present_shot PART_PNG WHOLE_PNG WINDOW_W WINDOW_H PICTURE_W "
                 "PICTURE_H\n");
    return 2;
  }
  const int windowWidth = std::atoi(argv[3]), windowHeight = std::atoi(argv[4]);
  const int pictureWidth = std::atoi(argv[5]), pictureHeight = std::atoi(argv[6]);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "present_shot: no display: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_Window* window =
      SDL_CreateWindow("present_shot", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowWidth,
                       windowHeight, SDL_WINDOW_OPENGL);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) {
    std::fprintf(stderr, "present_shot: no OpenGL 3.3 context: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  int exitCode = 0;
  {
    auto backend = engine::render::MakeGlBackend();
    backend->SetScreenSize(pictureWidth, pictureHeight, 0);
    for (int i = 0; i < 3; ++i) {
      backend->BindTarget(0);
      backend->Clear(false, true, present_colors::kBefore);
      backend->Present(windowWidth, windowHeight, nullptr);
      SDL_GL_SwapWindow(window);
    }
    if (!backend->KeepsWindowPicture()) {
      std::fprintf(stderr, "present_shot: the window does not keep its picture here\n");
      exitCode = 1;
    }
    const engine::render::PixelRect part = present_colors::PartOf(pictureWidth, pictureHeight);
    backend->BindTarget(0);
    backend->SetScissor(&part);
    backend->Clear(false, true, present_colors::kPart);
    const engine::render::PixelRect notShown =
        present_colors::NotShownOf(pictureWidth, pictureHeight);
    backend->SetScissor(&notShown);
    backend->Clear(false, true, present_colors::kNotShown);
    backend->SetScissor(nullptr);
    engine::render::PixelRegion region;
    region.Add(part);
    backend->Present(windowWidth, windowHeight, &region);
    if (!WriteShown(*backend, argv[1])) exitCode = 1;
    backend->Present(windowWidth, windowHeight, nullptr);
    if (!WriteShown(*backend, argv[2])) exitCode = 1;
  }
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return exitCode;
}
