#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/audio/null_audio_backend.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/camera.h"
#include "game/colorlayers/color_model.h"
#include "game/services/audio_manager.h"
#include "game/walkers/exit_counter.h"
#include "game/walkers/people.h"
#include "game/walkers/walker_templates.h"
#include "tests/support/headless_game.h"
#include "tests/support/walker_test_scene.h"

namespace walker_test {

// Stands in for the goal: counts the walkers that leave.
class CountingGoal : public game::ExitCounter {
 public:
  int count = 0;
  void DecreasePeople() override { ++count; }
};

// The walker test scene without walkers, on real physics, one physics step per frame
// unless a test asks for another frame step.
class WalkerWorld {
 public:
  explicit WalkerWorld(double frameStep = 0.02) : game_(frameStep) {
    game::AudioManager::instance.Reset();
    testing_support::BuildWalkerTestScene(World(), false);
    walkerTemplate_ = game::PeopleTemplate();
  }
  ~WalkerWorld() { game::AudioManager::instance.Reset(); }

  engine::World& World() { return game_.World(); }
  testing_support::HeadlessGame& Game() { return game_; }
  void Step(int frames = 1) { game_.Step(frames); }

  game::People* Spawn(glm::vec2 position, int color = 1) {
    return game::SpawnPeople(World(), walkerTemplate_, position,
                             game::ColorMaterials()[size_t(color)]);
  }

  // A static box of `tag` on layer "Ground" (or another), a trigger when asked.
  engine::GameObject* Box(const std::string& name, glm::vec2 min, glm::vec2 max,
                          const std::string& tag = "Blue", bool trigger = false,
                          const char* layer = game::LAYER_GROUND) {
    engine::GameObject* o = World().CreateObject(name);
    o->SetTag(tag);
    o->SetLayer(World().Layers().NameToLayer(layer));
    o->GetTransform().SetLocalPosition({(min + max) * 0.5f, 0.0f});
    auto* box = o->AddComponent<engine::BoxCollider2D>(max - min);
    box->SetIsTrigger(trigger);
    return o;
  }

  CountingGoal* AddGoal() {
    engine::GameObject* o = World().CreateObject("Goal");
    return o->AddComponent<CountingGoal>();
  }

  // Times sound `number` of the sound service has been started.
  int PlaysOfSound(int number) {
    auto* manager = game::AudioManager::instance.Get();
    if (!manager) return 0;
    auto* source = manager->soundSources[size_t(number)].Get();
    if (!source) return 0;
    const auto key = engine::audio::AudioSystem::KeyOf(*source);
    int count = 0;
    for (const auto& e : game_.Audio().Recorder()->Events())
      if (e.source == key && (e.kind == engine::audio::NullAudioBackend::EventKind::PLAY ||
                              e.kind == engine::audio::NullAudioBackend::EventKind::PLAY_ONE_SHOT))
        ++count;
    return count;
  }

  engine::GameObject& Camera() { return engine::render::Camera::Main(World())->Object(); }

  // Steps until `done` holds or `maxFrames` have passed; true when it held.
  template <class Fn>
  bool StepUntil(Fn&& done, int maxFrames = 600) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }

 private:
  testing_support::HeadlessGame game_;
  engine::ObjectTemplate walkerTemplate_;
};

inline float FloorTop() {
  return testing_support::WalkerTestLayout::kFloorTop;
}

}  // namespace walker_test
