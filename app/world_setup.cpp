#include "app/world_setup.h"

#include <cstdio>
#include <functional>
#include <iostream>
#include <vector>

#include "app/runners.h"
#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_system.h"
#include "engine/device/desktop_device.h"
#include "engine/device/null_device.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/null_backend.h"
#include "engine/store/memory_store.h"
#include "engine/store/sqlite_store.h"
#include "engine/store/user_folders.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/ui_system.h"
#include "game/scenes/diagnostics_overlay.h"
#include "game/scenes/register_scenes.h"
#include "game/scenes/select_scene.h"

namespace app {

std::unique_ptr<engine::store::PreferenceStore> OpenStore(Platform platform,
                                                          const std::string& prefsFile) {
  if (platform != Platform::DESKTOP && prefsFile.empty())
    return std::make_unique<engine::store::MemoryStore>();
  auto file =
      prefsFile.empty() ? engine::store::DefaultStorePath() : std::filesystem::path(prefsFile);
  // Straight to stderr, headless too: a headless run's log is silent, and the store
  // outlives the world (it may still say something when it closes).
  return std::make_unique<engine::store::SqliteStore>(file, [](const std::string& line) {
    std::fprintf(stderr, "chromawalk: %s\n", line.c_str());
  });
}

std::unique_ptr<GameWorld> ComposeWorld(
    Platform platform, std::unique_ptr<engine::Clock> clock,
    std::shared_ptr<engine::render::RenderBackend> renderBackend,
    std::unique_ptr<engine::input::InputSource> input, int screenWidth, int screenHeight,
    const std::string& prefsFile, std::unique_ptr<engine::store::PreferenceStore> store) {
  auto g = std::make_unique<GameWorld>();
  bool desktop = platform == Platform::DESKTOP;
  if (desktop)
    g->device = std::make_unique<engine::device::DesktopDevice>(screenWidth, screenHeight);
  else
    g->device = std::make_unique<engine::device::NullDevice>(screenWidth, screenHeight);
  g->world = std::make_unique<engine::World>(std::move(clock));
  engine::World& w = *g->world;
  if (!desktop) w.GetLog().SetSink([](const std::string&) {});
  g->store = store ? std::move(store) : OpenStore(platform, prefsFile);
  w.Provide<engine::store::PreferenceStore>(g->store.get());
  w.Provide<engine::device::Device>(g->device.get());

  // Order matters within a phase: input first, the UI after it so that it sees this
  // frame's pointer, and the UI's drawing after the cameras.
  g->input = &w.AddSubsystem<engine::input::Input>(std::move(input));
  if (!renderBackend) renderBackend = std::make_shared<engine::render::NullBackend>();
  g->render = &engine::render::RenderSystem::Install(w, std::move(renderBackend));
  auto& ui = w.AddSubsystem<engine::ui::UiSystem>();
  // Nobody looks at a headless run: its frames are not drawn (on-demand renders still are).
  g->render->SetDrawsFrames(desktop);
  ui.SetDrawsFrames(desktop);
  w.AddSubsystem<engine::Physics2D>(w);
  w.AddSubsystem<engine::tween::TweenSystem>();
  w.AddSubsystem<engine::audio::AudioSystem>(
      w, desktop ? engine::audio::CreateAudioBackend(w.GetLog()) : nullptr);

  RegisterScenes(w);
#ifndef __EMSCRIPTEN__
  // The stage list keeps the pictures it draws in the user's cache (a page has no disk).
  if (desktop)
    game::SetStagePictureCacheFolder(engine::store::DefaultCacheFolder() / "stage-pictures");
#endif
  return g;
}

namespace {
std::vector<std::function<void(engine::World&)>>& SceneRegistrars() {
  static std::vector<std::function<void(engine::World&)>> registrars;
  return registrars;
}
}  // namespace

void AddSceneRegistrar(std::function<void(engine::World&)> registrar) {
  SceneRegistrars().push_back(std::move(registrar));
}

void RegisterScenes(engine::World& world) {
  game::RegisterScenes(world);
  for (const auto& registrar : SceneRegistrars()) registrar(world);
}

void AddDiagnostics(engine::World& world, const GameOptions& options) {
  if (!options.diagnostics && options.diagnosticsCamera.empty()) return;
  game::DiagnosticsCamera camera = game::DiagnosticsCamera::NONE;
  if (options.diagnosticsCamera == "move") camera = game::DiagnosticsCamera::MOVE;
  if (options.diagnosticsCamera == "slide") camera = game::DiagnosticsCamera::SLIDE;
  game::CreateDiagnosticsOverlay(world, camera);
}

}  // namespace app
