#pragma once
#include <map>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/ui_system.h"
#include "game/scenes/register_scenes.h"
#include "game/services/audio_manager.h"
#include "tests/support/headless_game.h"

namespace testing_support {

// The headless game with every scene of the game registered. Class-wide state is reset when
// the fixture is made and again when it goes, so no test sees another's leftovers.
//
// Header-only on purpose: a test links it with DEPS test_support game_scenes and nothing
// in test_support itself needs the game.
class GameFixture {
 public:
  // A first start unless `stored` holds keys, which then count as an earlier run's.
  explicit GameFixture(std::map<std::string, int> stored = {}, int screenWidth = 1920,
                       int screenHeight = 1080, bool japanese = false)
      : reset_() {
    for (const auto& [key, value] : stored) game_.Store().SetInt(key, value);
    game_.Store().Flush();
    game_.Store().ClearEvents();
    game_.Device().SetScreenSize(screenWidth, screenHeight);
    game_.Device().SetSystemLanguageJapanese(japanese);
    game::RegisterScenes(game_.World());
  }
  ~GameFixture() { game::ResetClassWideState(); }
  GameFixture(const GameFixture&) = delete;
  GameFixture& operator=(const GameFixture&) = delete;

  HeadlessGame& Game() { return game_; }
  engine::World& World() { return game_.World(); }
  engine::store::MemoryStore& Store() { return game_.Store(); }
  engine::device::NullDevice& Device() { return game_.Device(); }
  engine::input::ScriptedInput& Script() { return game_.Script(); }
  engine::audio::NullAudioBackend& AudioRecorder() { return *game_.Audio().Recorder(); }

  void Load(const std::string& scene) { game_.Load(scene); }
  void Step(int frames = 1) { game_.Step(frames); }
  void RunFor(double seconds) { game_.RunFor(seconds); }

  // The frame the input script plays next, so a test can tap "now".
  int NextInputFrame() { return game_.Script().Frame(); }

  // Times sound `number` of the sound service has been started so far.
  int PlaysOfSound(int number) {
    auto* manager = game::AudioManager::instance.Get();
    if (!manager || number < 0 || size_t(number) >= manager->soundSources.size()) return 0;
    auto* source = manager->soundSources[size_t(number)].Get();
    if (!source) return 0;
    const auto key = engine::audio::AudioSystem::KeyOf(*source);
    int count = 0;
    for (const auto& event : AudioRecorder().Events())
      if (event.source == key &&
          (event.kind == engine::audio::NullAudioBackend::EventKind::PLAY ||
           event.kind == engine::audio::NullAudioBackend::EventKind::PLAY_ONE_SHOT))
        ++count;
    return count;
  }

 private:
  struct ResetFirst {
    ResetFirst() { game::ResetClassWideState(); }
  };
  ResetFirst reset_;
  HeadlessGame game_;
};

}  // namespace testing_support
