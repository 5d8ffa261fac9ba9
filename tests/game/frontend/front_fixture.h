#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "game/services/audio_manager.h"
#include "tests/support/game_fixture.h"

namespace front_test {

using Kind = engine::audio::NullAudioBackend::EventKind;

// The whole game, headless, on a 1920 x 1080 screen (1.5 pixels a canvas unit), with what
// the front scenes' stories ask of it.
class FrontGame : public testing_support::GameFixture {
 public:
  explicit FrontGame(std::map<std::string, int> stored = {}, int width = 1920, int height = 1080)
      : GameFixture(std::move(stored), width, height) {}

  // Opens `scene` and plays its first frame.
  void Open(const std::string& scene) {
    Load(scene);
    Step();
  }
  const std::string& Scene() { return World().ActiveSceneName(); }

  // A tap (press, then release on the next frame) at canvas units from the screen's
  // centre, starting in the next frame.
  void TapAt(glm::vec2 canvasPoint = {0.0f, 0.0f}) {
    const glm::vec2 screen = glm::vec2(960.0f, 540.0f) + canvasPoint * 1.5f;
    Script().Tap(NextInputFrame(), screen);
  }
  // Where an element of the canvas stands, in canvas units from the screen's centre.
  glm::vec2 CanvasPointOf(const std::string& name) {
    engine::GameObject* object = World().Find(name);
    if (!object) return glm::vec2(1e6f);
    const glm::vec3 p = object->GetTransform().Position();
    return {p.x, p.y};
  }

  int Count(const std::string& name) {
    int n = 0;
    for (engine::GameObject* root : World().RootObjects())
      if (root->Name() == name && !root->IsRemoved()) ++n;
    return n;
  }

  // ---- the sound service as the null backend heard it
  engine::audio::SourceKey SourceKey(int number) {
    auto* manager = game::AudioManager::instance.Get();
    return engine::audio::AudioSystem::KeyOf(*manager->soundSources[size_t(number)]);
  }
  // Every music start since the last call, as "clip" or "clip (loop)", and "stop".
  std::vector<std::string> TakeMusicEvents() {
    std::vector<std::string> out;
    const auto key = SourceKey(game::AudioManager::instance->BGMSourceNo);
    const auto& events = AudioRecorder().Events();
    for (size_t i = musicSeen_; i < events.size(); ++i) {
      const auto& e = events[i];
      if (e.source != key) continue;
      if (e.kind == Kind::PLAY) out.push_back(e.clip + (e.loop ? " (loop)" : ""));
      if (e.kind == Kind::STOP) out.push_back("stop");
    }
    musicSeen_ = events.size();
    return out;
  }
  // The button sounds started so far, by clip name.
  std::vector<std::string> ButtonSounds() {
    std::vector<std::string> out;
    const auto key = SourceKey(game::AudioManager::instance->ButtonSESourceNo);
    for (const auto& e : AudioRecorder().Events())
      if (e.source == key && (e.kind == Kind::PLAY_ONE_SHOT || e.kind == Kind::PLAY))
        out.push_back(e.clip);
    return out;
  }

 private:
  size_t musicSeen_ = 0;
};

}  // namespace front_test
