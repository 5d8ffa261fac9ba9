#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/render/render_backend.h"
#include "engine/render/render_system.h"
#include "engine/store/preference_store.h"

namespace app {

enum class Platform { DESKTOP, HEADLESS };

// A world with every subsystem and service of the game, and the services it does not own.
// Members go in reverse order: the world (and every component in it) before the store and
// the device it uses.
struct GameWorld {
  std::unique_ptr<engine::store::PreferenceStore> store;
  std::unique_ptr<engine::device::Device> device;
  std::unique_ptr<engine::World> world;
  engine::render::RenderSystem* render = nullptr;
  engine::input::Input* input = nullptr;
};

// The one place that decides what a game world is made of. Desktop: the SQLite store,
// the desktop device, SDL audio (null when there is no sound device) and the given
// render backend and input; headless: the in-memory store, a null device and audio, the
// null render backend and, unless given, no input. A prefsFile picks the SQLite store's
// file on either platform. A store opened before (OpenStore) is used as it is.
std::unique_ptr<GameWorld> ComposeWorld(
    Platform platform, std::unique_ptr<engine::Clock> clock,
    std::shared_ptr<engine::render::RenderBackend> renderBackend,
    std::unique_ptr<engine::input::InputSource> input, int screenWidth, int screenHeight,
    const std::string& prefsFile = {},
    std::unique_ptr<engine::store::PreferenceStore> store = nullptr);

// The store ComposeWorld would open for this platform and file.
std::unique_ptr<engine::store::PreferenceStore> OpenStore(Platform platform,
                                                          const std::string& prefsFile);

// Every scene the game can load, by name, and those of the registrars added.
void RegisterScenes(engine::World& world);

// More scenes for every world this process composes, for a build of the game executable
// that carries scenes of its own beside the game's (the render demo). Add before main's
// work begins.
void AddSceneRegistrar(std::function<void(engine::World&)> registrar);

}  // namespace app
