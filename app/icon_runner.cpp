// `chromawalk --icon FILE --size N`: the game draws its own icon. The icon scene is drawn
// through OpenGL on SDL's off-screen video driver, so no display is needed (the build
// makes the installed icons this way).
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/exit_codes.h"
#include "app/gl_module.h"
#include "app/icon_image.h"
#include "app/runners.h"
#include "app/world_setup.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/png_image.h"
#include "engine/sdl/sdl_library.h"
#include "game/scenes/icon_scene.h"

namespace app {

using engine::sdl::Sdl;

namespace {

// Drawn this many times larger each way and shrunk, for smooth edges; never larger than
// this many pixels across.
constexpr int kSupersampling = 4;
constexpr int kLargestDrawing = 2048;

// An off-screen window and its GL context, released in reverse order of making.
struct OffscreenWindow {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  ~OffscreenWindow() {
    if (!Sdl().problem.empty()) return;  // nothing was opened
    if (context) Sdl().SDL_GL_DeleteContext(context);
    if (window) Sdl().SDL_DestroyWindow(window);
    Sdl().SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

bool OpenOffscreen(OffscreenWindow& w, int size) {
  if (!Sdl().problem.empty()) {
    std::fprintf(stderr, "chromawalk: no off-screen drawing without SDL (%s)\n",
                 Sdl().problem.c_str());
    return false;
  }
  Sdl().SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  if (Sdl().SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "chromawalk: no off-screen drawing (%s)\n", Sdl().SDL_GetError());
    return false;
  }
  Sdl().SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  Sdl().SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  Sdl().SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  Sdl().SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  Sdl().SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  Sdl().SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  w.window = Sdl().SDL_CreateWindow("Chromawalk icon", 0, 0, size, size,
                                    SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (w.window) w.context = Sdl().SDL_GL_CreateContext(w.window);
  if (!w.context) {
    std::fprintf(stderr, "chromawalk: no off-screen OpenGL 3.3 context: %s\n",
                 Sdl().SDL_GetError());
    return false;
  }
  return true;
}

// The icon scene over one background colour, as the window shows it.
bool DrawOver(GameWorld& g, engine::render::Camera& camera, const glm::vec4& background, int size,
              engine::render::RgbaImage& image) {
  camera.backgroundColor = background;
  camera.Render();
  g.render->SetActiveTarget(nullptr);
  g.render->Present(size, size);
  return g.render->Backend().ReadPresented(image.pixels, image.width, image.height) &&
         image.width == size && image.height == size;
}

}  // namespace

int RunIcon(const GameOptions& options) {
  const int factor = std::max(1, std::min(kSupersampling, kLargestDrawing / options.iconSize));
  const int drawn = options.iconSize * factor;
  OffscreenWindow window;
  if (!OpenOffscreen(window, drawn)) return ToInt(ExitCode::FAILED);

  engine::render::RgbaImage overBlack, overWhite;
  {
    std::string problem;
    auto backend = MakeGlBackend(problem);
    if (!backend) {
      std::fprintf(stderr, "chromawalk: no OpenGL backend: %s\n", problem.c_str());
      return ToInt(ExitCode::FAILED);
    }
    // The headless make-up (no store file, no sound), but with frames drawn through GL.
    auto g = ComposeWorld(Platform::HEADLESS, std::make_unique<engine::VirtualClock>(1.0 / 60.0),
                          backend, nullptr, drawn, drawn);
    engine::World& w = *g->world;
    // The icon is no scene of the game: only this world knows it.
    w.RegisterScene(game::kIconScene, game::BuildIconScene);
    w.LoadScene(game::kIconScene);
    // The walker runs into its pose; then it holds still for both pictures.
    for (int i = 0; i < game::kIconPoseFrames; ++i) w.Step();
    auto* camera = engine::render::Camera::Main(w);
    const bool drawnBoth = camera && DrawOver(*g, *camera, {0, 0, 0, 1}, drawn, overBlack) &&
                           DrawOver(*g, *camera, {1, 1, 1, 1}, drawn, overWhite);
    g.reset();  // every component and texture before the backend and its context
    if (!drawnBoth) {
      std::fprintf(stderr, "chromawalk: the icon was not drawn\n");
      return ToInt(ExitCode::FAILED);
    }
  }
  const engine::render::RgbaImage icon = MatteAndShrink(overBlack, overWhite, factor);
  std::string error;
  if (!engine::render::WritePng(options.icon, icon, error)) {
    std::fprintf(stderr, "chromawalk: icon %s: %s\n", options.icon.c_str(), error.c_str());
    return ToInt(ExitCode::OUTPUT_NOT_WRITTEN);
  }
  return ToInt(ExitCode::OK);
}

}  // namespace app
