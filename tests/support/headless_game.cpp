/*
 * Wires a world to a virtual clock, in-memory or recording services and scripted input, then
 * drives it in whole frames. The clock and the script are handed over to the world, and plain
 * pointers to them are kept so that tests can still reach them.
 */
#include "tests/support/headless_game.h"

#include <cmath>

namespace testing_support {

HeadlessGame::HeadlessGame(double frameStep) {
  auto clock = std::make_unique<engine::VirtualClock>(frameStep);
  clock_ = clock.get();
  world_ = std::make_unique<engine::World>(std::move(clock));
  world_->GetLog().SetSink([](const std::string&) {});
  auto script = std::make_unique<engine::input::ScriptedInput>();
  script_ = script.get();
  world_->AddSubsystem<engine::input::Input>(std::move(script));
  world_->Provide<engine::store::PreferenceStore>(&store_);
  world_->Provide<engine::device::Device>(&device_);
  renderBackend_ = std::make_shared<engine::render::NullBackend>();
  engine::render::RenderSystem::Install(*world_, renderBackend_);
  world_->AddSubsystem<engine::ui::UiSystem>();
  world_->AddSubsystem<engine::Physics2D>(*world_);
  world_->AddSubsystem<engine::tween::TweenSystem>();
  world_->AddSubsystem<engine::audio::AudioSystem>(*world_);
}

HeadlessGame::~HeadlessGame() = default;

void HeadlessGame::Step(int frames) {
  for (int i = 0; i < frames; ++i) world_->Step();
}

void HeadlessGame::RunFor(double seconds) {
  // Rounds up to whole frames; the 1e-9 stops a quotient a hair above a whole number from costing
  // an extra frame. At 1/60 s, 0.5 s gives 30 frames and 0.51 s gives 31.
  int frames = int(std::ceil(seconds / clock_->Step() - 1e-9));
  Step(frames);
}

void HeadlessGame::RegisterScene(const std::string& name, engine::SceneBuilder builder) {
  world_->RegisterScene(name, std::move(builder));
}

void HeadlessGame::Load(const std::string& name) {
  world_->LoadScene(name);
}

}  // namespace testing_support
