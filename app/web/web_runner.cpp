// The game in a browser page: the page's animation callback drives the frame loop (no
// blocking waits), the store lives in IndexedDB, and a hidden page stands still.
#include <SDL2/SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/runners.h"
#include "app/web/web_page.h"
#include "app/world_setup.h"
#include "engine/device/desktop_device.h"
#include "engine/input/sdl_input_source.h"
#include "engine/render/gl_backend.h"
#include "engine/store/sqlite_store.h"

namespace app::web {
namespace {

constexpr const char* kStoreFolder = "/prefs";
constexpr const char* kStoreFile = "/prefs/prefs.sqlite";
constexpr const char* kDataFolder = "/data";  // where the page's data package puts data/

// Real time that stands still while the page is hidden, so that coming back is not one
// long step. With a fixed step every frame is that long, however long it took: the same
// touches at the same frames then play the same game (the page's tests ask for it).
class PageClock final : public engine::Clock {
 public:
  explicit PageClock(double fixedStep) : fixedStep_(fixedStep) {}
  double Now() override {
    if (fixedStep_ <= 0.0) return steady_.Now() - pausedSeconds_;
    const double now = fixedNow_;
    fixedNow_ += fixedStep_;
    return now;
  }
  void Pause() {
    if (paused_) return;
    paused_ = true;
    pausedAt_ = steady_.Now();
  }
  void Resume() {
    if (!paused_) return;
    paused_ = false;
    pausedSeconds_ += steady_.Now() - pausedAt_;
  }

 private:
  engine::SteadyClock steady_;
  double pausedSeconds_ = 0.0, pausedAt_ = 0.0;
  bool paused_ = false;
  double fixedStep_ = 0.0, fixedNow_ = 0.0;
};

struct Page {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  std::shared_ptr<engine::render::RenderBackend> backend;
  std::unique_ptr<GameWorld> game;
  engine::input::SdlInputSource* input = nullptr;
  engine::device::DesktopDevice* device = nullptr;
  PageClock* clock = nullptr;
  int width = 0, height = 0, drawableWidth = 0, drawableHeight = 0;
  long frames = 0;
  bool focused = true, hidden = false;
  std::string scene = "TitleScene";  // the first scene, from the page's address
  double fixedStep = 0.0;            // from the address too; 0: real time
  std::string shownScene;            // the scene of the last frame, and since when
  long sceneFrames = 0;
  double sceneStart = 0.0;
};

Page* page = nullptr;  // lives as long as the page

// The game works in the canvas's own pixels (the page's size times the screen's pixel
// density), as the desktop does in a window's; touches come in page units and are scaled.
void MeasureWindow(Page& p) {
  SDL_GetWindowSize(p.window, &p.width, &p.height);
  SDL_GL_GetDrawableSize(p.window, &p.drawableWidth, &p.drawableHeight);
  if (p.input && p.width > 0 && p.height > 0 && p.drawableWidth > 0 && p.drawableHeight > 0)
    p.input->SetPixelScale(
        {float(p.drawableWidth) / float(p.width), float(p.drawableHeight) / float(p.height)});
}

// The player is with the game while the page shows and has the focus (FocusPause stops
// game time otherwise, as on the desktop).
void UpdateFocus(Page& p) {
  p.device->SetInFocus(p.focused && !p.hidden);
}

void Frame() {
  Page& p = *page;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
      MeasureWindow(p);
      if (p.drawableWidth > 0 && p.drawableHeight > 0)
        p.device->SetScreenSize(p.drawableWidth, p.drawableHeight);
    }
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
      p.focused = false;
      // Its releases would go elsewhere: let go of everything now.
      p.input->ReleaseAll();
    }
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
      p.focused = true;
    p.input->HandleEvent(e, p.drawableWidth, p.drawableHeight);
  }
  UpdateFocus(p);
  engine::World& world = *p.game->world;
  world.Step();
  p.game->render->Present(p.drawableWidth, p.drawableHeight);
  if (++p.frames == 1) FirstFramePresented();

  if (world.ActiveSceneName() != p.shownScene) {
    p.shownScene = world.ActiveSceneName();
    p.sceneFrames = 0;
    p.sceneStart = world.GetTime().time;
  }
  ++p.sceneFrames;
  const std::string status = HeadlessSummary(world, int(p.sceneFrames)) +
                             " seconds=" + std::to_string(world.GetTime().time - p.sceneStart);
  PublishStatus(status.c_str());
}

// A hidden page is paused as a phone pauses a game that loses the screen: no frames, no
// sound, its fingers let go, and its clock stands still until the page shows again.
EM_BOOL OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void*) {
  if (!page) return EM_FALSE;
  page->hidden = event->hidden;
  UpdateFocus(*page);
  if (event->hidden) {
    page->input->ReleaseAll();
    page->clock->Pause();
    emscripten_pause_main_loop();
    SetAudioPaused(true);
  } else {
    page->clock->Resume();
    SetAudioPaused(false);
    emscripten_resume_main_loop();
  }
  return EM_FALSE;
}

bool OpenWindow(Page& p) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "chromawalk: %s\n", SDL_GetError());
    return false;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // The game draws into targets of its own and copies the picture to the canvas, which
  // needs no depth and no multisampling (a copy into a multisampled one is not allowed).
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
  // The page's style sizes the canvas (the whole window); SDL follows it.
  p.window =
      SDL_CreateWindow("Chromawalk", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1280, 720,
                       SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!p.window) {
    std::fprintf(stderr, "chromawalk: no canvas: %s\n", SDL_GetError());
    return false;
  }
  p.context = SDL_GL_CreateContext(p.window);
  if (!p.context) {
    std::fprintf(stderr, "chromawalk: no WebGL 2 context: %s\n", SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace
}  // namespace app::web

// Called by the page once the saved progress has been read (MountStore).
extern "C" EMSCRIPTEN_KEEPALIVE void chroma_web_start() {
  using namespace app::web;
  Mark("chromawalk-store-read");
  Page& p = *page;
  if (!OpenWindow(p)) return;
  p.backend = engine::render::MakeGlBackend();
  auto source = std::make_unique<engine::input::SdlInputSource>();
  p.input = source.get();
  MeasureWindow(p);
  auto clock = std::make_unique<PageClock>(p.fixedStep);
  p.clock = clock.get();
  p.game = app::ComposeWorld(app::Platform::DESKTOP, std::move(clock), p.backend, std::move(source),
                             p.drawableWidth, p.drawableHeight, kStoreFile);
  p.device = static_cast<engine::device::DesktopDevice*>(p.game->device.get());
  // Every commit goes to IndexedDB at once: a page may be closed at any moment.
  if (auto* store = dynamic_cast<engine::store::SqliteStore*>(p.game->store.get()))
    store->SetCommitHook([] { PersistStore(); });
  UnlockAudioOnFirstGesture();
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibilityChange);
  engine::World& world = *p.game->world;
  world.LoadScene(world.HasScene(p.scene) ? p.scene : "TitleScene");
  Mark("chromawalk-world-built");
  // 0: at the page's own animation rate; the loop never returns into main.
  emscripten_set_main_loop(Frame, 0, 0);
}

// The page passes "--stage N" for an address with "?stage=N", to open that stage as the
// desktop's --stage does, and "--fixed-step" for "?clock=fixed": frames of 1/60 s each.
int main(int argc, char** argv) {
  setenv("CHROMA_DATA_DIR", app::web::kDataFolder, 1);
  app::web::page = new app::web::Page();
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--stage" && i + 1 < argc)
      app::web::page->scene = std::string("Stage") + argv[++i];
    if (argument == "--fixed-step") app::web::page->fixedStep = 1.0 / 60.0;
  }
  app::web::MountStore(app::web::kStoreFolder);
  return 0;  // the page goes on: chroma_web_start runs once the store is read
}
