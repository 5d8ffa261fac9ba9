#pragma once
#include <memory>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/world.h"
#include "engine/device/null_device.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/null_backend.h"
#include "engine/render/render_system.h"
#include "engine/store/memory_store.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/ui_system.h"

namespace testing_support {

// Boots a world on a virtual clock (1/60 s per frame unless told otherwise) with the
// headless services, in the same order as the game composes them: scripted input, the
// null render backend, the UI, 2D physics, tweens and audio on the recording null backend,
// with an in-memory preference store and a null device.
// Tests read as short stories: build or load a scene, step frames, look at the result.
class HeadlessGame {
 public:
  explicit HeadlessGame(double frameStep = 1.0 / 60.0);
  ~HeadlessGame();

  engine::World& World() { return *world_; }
  engine::VirtualClock& Clock() { return *clock_; }
  engine::input::ScriptedInput& Script() { return *script_; }
  engine::store::MemoryStore& Store() { return store_; }
  engine::device::NullDevice& Device() { return device_; }
  engine::render::RenderSystem& Render() { return world_->Get<engine::render::RenderSystem>(); }
  engine::render::NullBackend& RenderRecorder() { return *renderBackend_; }
  engine::ui::UiSystem& Ui() { return world_->Get<engine::ui::UiSystem>(); }
  engine::Physics2D& Physics() { return world_->Get<engine::Physics2D>(); }
  engine::tween::TweenSystem& Tweens() { return world_->Get<engine::tween::TweenSystem>(); }
  engine::audio::AudioSystem& Audio() { return world_->Get<engine::audio::AudioSystem>(); }

  void Step(int frames = 1);
  // Steps until at least `seconds` of real (virtual) time have passed.
  void RunFor(double seconds);
  void RegisterScene(const std::string& name, engine::SceneBuilder builder);
  void Load(const std::string& name);

 private:
  engine::VirtualClock* clock_;
  engine::store::MemoryStore store_;
  engine::device::NullDevice device_;
  engine::input::ScriptedInput* script_;
  std::shared_ptr<engine::render::NullBackend> renderBackend_;
  std::unique_ptr<engine::World> world_;
};

}  // namespace testing_support
