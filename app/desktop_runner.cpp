#include <SDL2/SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <glm/glm.hpp>
#include <string>
#include <thread>
#include <vector>

#include "app/frame_pacer.h"
#include "app/frame_timing.h"
#include "app/free_heap.h"
#include "app/gl_module.h"
#include "app/run_checks.h"
#include "app/runners.h"
#include "app/world_setup.h"
#include "engine/device/desktop_device.h"
#include "engine/input/scripted_input.h"
#include "engine/input/sdl_input_source.h"
#include "engine/render/png_image.h"
#include "engine/render/render_system.h"
#include "engine/sdl/sdl_library.h"
#include "engine/ui/text_rasterizer.h"
#include "game/services/preference_keys.h"
#include "game/stagedata/replay.h"

namespace app {

using engine::sdl::Sdl;

namespace {

// A watched replay keeps the finger in the chosen sector this long (a third of a second),
// so the ring is seen; it plays one game frame per frame, 60 a second.
constexpr int kWatchedHoldFrames = 20;
constexpr int kReplayFrameRate = 60;
// Without a frame rate of the device's and with nothing new to swap (which would wait for
// vsync), frames still come no faster than this.
constexpr int kUnpacedFrameRate = 60;

// The window and its GL context, released in reverse order of making.
struct Window {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  std::vector<SDL_GameController*> controllers;
  ~Window() {
    if (!Sdl().problem.empty()) return;  // nothing was opened
    for (SDL_GameController* pad : controllers) Sdl().SDL_GameControllerClose(pad);
    Sdl().SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (context) Sdl().SDL_GL_DeleteContext(context);
    if (window) Sdl().SDL_DestroyWindow(window);
    Sdl().SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

// A software rasterizer (Mesa's llvmpipe) draws with a thread per core. A frame of the
// game changes a small part of the picture, for which waking them all costs more than the
// drawing: two are plenty, for the frames that redraw it all (a colour change). At the
// low graphics level (a smaller picture, 30 frames a second, no post-processing) even
// those are quick, and drawing on the game's own thread spares the hand-over to others.
// The number is fixed when the GL context opens: a level changed while playing applies
// from the next start. The environment's own number stays.
void ChooseRasterThreads(int graphicsLevel) {
  constexpr int kLowGraphics = 2;
  setenv("LP_NUM_THREADS", graphicsLevel == kLowGraphics ? "0" : "2", 0);
}

// The game takes no typed text, so the X input method needs no table of compose sequences:
// reading the locale's (thousands of lines) would hold up the window. One the player names
// stays theirs. The game starts no other program that could miss it.
void SkipComposeTable() {
  setenv("XCOMPOSEFILE", "/dev/null", 0);
}

bool OpenWindow(Window& w, const GameOptions& options) {
  if (!Sdl().problem.empty()) {
    std::fprintf(stderr, "chromawalk: no window without SDL (%s); pass --headless\n",
                 Sdl().problem.c_str());
    return false;
  }
  if (Sdl().SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "chromawalk: no display (%s); run under xvfb-run or pass --headless\n",
                 Sdl().SDL_GetError());
    return false;
  }
  Sdl().SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  Sdl().SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  Sdl().SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  Sdl().SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  Sdl().SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  Sdl().SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  Sdl().SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  // The game draws into pictures of its own and only copies the finished one into the
  // window: the window needs no depth or stencil buffer of its own.
  Sdl().SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  Sdl().SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  w.window = Sdl().SDL_CreateWindow(
      "Chromawalk", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.windowWidth,
      options.windowHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w.window) {
    std::fprintf(stderr, "chromawalk: cannot open a window: %s\n", Sdl().SDL_GetError());
    return false;
  }
  w.context = Sdl().SDL_GL_CreateContext(w.window);
  if (!w.context) {
    std::fprintf(stderr, "chromawalk: no OpenGL 3.3 core context: %s\n", Sdl().SDL_GetError());
    return false;
  }
  return true;
}

// Whether the player is with the game: the window has the focus and is not minimised.
struct WindowFocus {
  bool inFocus = true;
  bool minimised = false;
  bool InFocus() const { return inFocus && !minimised; }
};

// Drawable pixels per window coordinate: 2 on a HiDPI screen that doubles them, else 1.
glm::vec2 PixelScale(int inputWidth, int inputHeight, int inputDrawableWidth,
                     int inputDrawableHeight) {
  if (inputWidth <= 0 || inputHeight <= 0 || inputDrawableWidth <= 0 || inputDrawableHeight <= 0)
    return glm::vec2(1.0f);
  return {float(inputDrawableWidth) / float(inputWidth),
          float(inputDrawableHeight) / float(inputHeight)};
}

bool SaveScreenshot(engine::render::RenderBackend& backend, const std::string& path) {
  engine::render::RgbaImage image;
  std::string error;
  if (!backend.ReadPresented(image.pixels, image.width, image.height))
    error = "nothing was presented";
  if (error.empty() && WritePng(path, image, error)) return true;
  std::fprintf(stderr, "chromawalk: screenshot %s: %s\n", path.c_str(), error.c_str());
  return false;
}

}  // namespace

int RunDesktop(const GameOptions& options) {
  // A replay plays through the pointer: the window's own pointer is left out.
  const bool replaying = !options.replay.empty();
  game::Replay replay;
  if (replaying && !ReadReplayFile(options.replay, replay)) return ToInt(ExitCode::USAGE);
  // The environment is set before any thread starts: the font thread, SDL's and the GL
  // driver's read it, and a change while another thread reads it can crash that thread.
  auto store = OpenStore(Platform::DESKTOP, options.prefs);
  ChooseRasterThreads(store->GetInt(game::prefs::kGraphicsSetting, 0));
  SkipComposeTable();
  // The fonts are made ready while the window opens, for the first frame's texts.
  engine::ui::FontPreparation fonts;
  Window window;
  if (!OpenWindow(window, options)) return ToInt(ExitCode::FAILED);
  double windowOpen = SteadySeconds();

  ExitCode exitCode = ExitCode::OK;
  {
    std::string problem;
    auto backend = MakeGlBackend(problem);
    if (!backend) {
      std::fprintf(stderr, "chromawalk: no OpenGL backend: %s\n", problem.c_str());
      return ToInt(ExitCode::FAILED);
    }
    std::unique_ptr<engine::input::InputSource> source;
    engine::input::SdlInputSource* input = nullptr;
    if (replaying) {
      source = std::make_unique<engine::input::ScriptedInput>();
    } else {
      auto sdl = std::make_unique<engine::input::SdlInputSource>();
      input = sdl.get();
      source = std::move(sdl);
    }
    int width = 0, height = 0, drawableWidth = 0, drawableHeight = 0;
    Sdl().SDL_GetWindowSize(window.window, &width, &height);
    Sdl().SDL_GL_GetDrawableSize(window.window, &drawableWidth, &drawableHeight);
    // A screenshot is of frame N of the game, not of however far the wall clock got by
    // then: on the virtual clock it is the same picture on every run. A replay runs on it
    // too, so it plays out exactly as it does headless.
    std::unique_ptr<engine::Clock> clock;
    if (options.screenshot.empty() && !replaying) {
      clock = std::make_unique<engine::SteadyClock>();
    } else {
      clock = std::make_unique<engine::VirtualClock>(1.0 / 60.0);
    }
    // The game works in drawable pixels: on a HiDPI screen it draws at the screen's own
    // density, and the pointer's window coordinates are scaled to match.
    auto g = ComposeWorld(Platform::DESKTOP, std::move(clock), backend, std::move(source),
                          drawableWidth, drawableHeight, options.prefs, std::move(store));
    if (ExitCode code = CheckStoreOpened(*g, options); code != ExitCode::OK) return ToInt(code);
    auto& device = static_cast<engine::device::DesktopDevice&>(*g->device);
    engine::World& w = *g->world;
    // A window draws only what changed, and shows a new picture only when there is one.
    g->render->SetRetainsFrames(true);
    if (!w.HasScene(options.scene)) {
      std::fprintf(stderr, "chromawalk: no scene named \"%s\"\n", options.scene.c_str());
      return ToInt(ExitCode::USAGE);
    }
    AddDiagnostics(w, options);
    OpenStartScene(w, options);
    engine::Ref<game::ReplayPlayer> player;
    if (replaying) {
      player = game::AddReplayPlayer(w, replay);
      player->holdFrames = kWatchedHoldFrames;
    }
    bool replayReported = false;
    double worldReady = SteadySeconds();

    int vsync = -1;
    WindowFocus focus;
    if (input) input->SetPixelScale(PixelScale(width, height, drawableWidth, drawableHeight));
    FrameTiming timing(options.timing);
    double firstFrame = 0.0;
    FramePacer pacer;
    HeapGiveBackSchedule giveBack(long(engine::render::RenderSystem::kStillFrames));
    for (long frame = 1;; ++frame) {
      bool quit = false;
      SDL_Event e;
      while (Sdl().SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) quit = true;
        if (e.type == SDL_WINDOWEVENT) {
          switch (e.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
              Sdl().SDL_GetWindowSize(window.window, &width, &height);
              Sdl().SDL_GL_GetDrawableSize(window.window, &drawableWidth, &drawableHeight);
              // A minimised window may report no size; the screen keeps its last one.
              if (drawableWidth > 0 && drawableHeight > 0) {
                device.SetScreenSize(drawableWidth, drawableHeight);
                if (input)
                  input->SetPixelScale(PixelScale(width, height, drawableWidth, drawableHeight));
              }
              break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
              focus.inFocus = false;
              // Its releases would go to another window: let go of everything now.
              if (input) input->ReleaseAll();
              break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
              focus.inFocus = true;
              break;
            case SDL_WINDOWEVENT_MINIMIZED:
              focus.minimised = true;
              break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_SHOWN:
              focus.minimised = false;
              g->render->PresentAgain();
              break;
            case SDL_WINDOWEVENT_EXPOSED:
              // The window lost what it showed: the last picture is shown again.
              g->render->PresentAgain();
              break;
            default:
              break;
          }
        }
        // A controller plugged in (or there at the start) is opened; its buttons then come
        // as events that the input source turns into keys.
        if (e.type == SDL_CONTROLLERDEVICEADDED && Sdl().SDL_IsGameController(e.cdevice.which))
          if (SDL_GameController* pad = Sdl().SDL_GameControllerOpen(e.cdevice.which))
            window.controllers.push_back(pad);
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && e.key.repeat == 0) {
          const bool full = (Sdl().SDL_GetWindowFlags(window.window) & SDL_WINDOW_FULLSCREEN) != 0;
          Sdl().SDL_SetWindowFullscreen(window.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        }
        if (input) input->HandleEvent(e, drawableWidth, drawableHeight);
      }
      if (quit) break;
      // A run that makes a picture of frame N must not pause because of where the
      // window manager put the focus.
      device.SetInFocus(!options.screenshot.empty() || focus.InFocus());
      if (device.VSyncCount() != vsync) {
        vsync = device.VSyncCount();
        Sdl().SDL_GL_SetSwapInterval(vsync > 0 ? 1 : 0);
      }

      const bool last = options.frames > 0 && frame >= options.frames;
      // The picture of the last frame is drawn whole, as a run without kept pictures has it.
      if (last && !options.screenshot.empty()) g->render->RedrawAll();
      timing.StepBegins();
      w.Step();
      timing.StepEnds();
      // The stage's error panel stays in sight; the run ends with the stage's exit code.
      if (frame == 1 && exitCode == ExitCode::OK) exitCode = CheckStageLoaded(w);
      if (player && !replayReported && game::StageFinished(w)) {
        // The stage stays on screen; the result is told once, as a headless replay tells it.
        player->Tally();
        std::printf("%s\n", ReplaySummary(w, game::CurrentOutcome(w, int(frame))).c_str());
        std::fflush(stdout);
        replayReported = true;
      }
      if (focus.minimised && !last) {
        // Nothing to draw; the game only keeps its pause, at a slow pace.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        continue;
      }
      const bool shown = g->render->Present(drawableWidth, drawableHeight);
      if (last && !options.screenshot.empty() && !SaveScreenshot(*backend, options.screenshot) &&
          exitCode == ExitCode::OK)
        exitCode = ExitCode::OUTPUT_NOT_WRITTEN;
      if (shown) Sdl().SDL_GL_SwapWindow(window.window);
      // What a scene's set-up and the driver's compiles left free goes back.
      if (giveBack.Due(w.SceneLoadCount())) GiveBackFreeHeap();
      timing.FrameEnds();
      if (frame == 1 && timing.Enabled()) {
        firstFrame = SteadySeconds() - options.startSeconds;
        std::printf("first frame presented at %.6f\n", WallSeconds());
        std::fflush(stdout);
      }
      if (last) break;
      // Game controllers are a bonus, looked for once the first picture is up: without
      // the subsystem the game plays on. Those plugged in already come as added devices.
      if (frame == 1) Sdl().SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);

      // The device's target frame rate paces the loop; without one, vsync (or nothing) does.
      auto now = FramePacer::Clock::now();
      int rate = replaying ? kReplayFrameRate : device.TargetFrameRate();
      if (rate <= 0 && !shown) rate = kUnpacedFrameRate;
      auto next = pacer.Next(now, rate);
      if (next > now) std::this_thread::sleep_until(next);
    }
    if (options.timing) {
      std::printf("window and GL context: %.1f ms, world and scene: %.1f ms\n",
                  (windowOpen - options.startSeconds) * 1e3, (worldReady - windowOpen) * 1e3);
      timing.Print(firstFrame);
    }
    if (ExitCode saved = CheckStoreSaved(*g); exitCode == ExitCode::OK) exitCode = saved;
    g.reset();  // every component and texture before the backend and its context
  }
  return ToInt(exitCode);
}

}  // namespace app
