#pragma once
// Small helpers the stage-play tests share: what the sound service played, where a
// control is on the screen, and objects found whether shown or not.
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "game/services/audio_manager.h"
#include "tests/support/game_fixture.h"

namespace stage_play_test {

using testing_support::GameFixture;

inline bool IsPlay(const engine::audio::NullAudioBackend::Event& inputEvent) {
  using Kind = engine::audio::NullAudioBackend::EventKind;
  return inputEvent.kind == Kind::PLAY || inputEvent.kind == Kind::PLAY_ONE_SHOT;
}

// The numbers of the sound service's sources started so far, in order. Music (14) and
// button sounds (15) are left out unless asked for.
inline std::vector<int> SoundsPlayed(GameFixture& inputFixture, bool inputAllSources = false) {
  std::vector<int> out;
  auto* manager = game::AudioManager::instance.Get();
  if (!manager) return out;
  for (const auto& event : inputFixture.AudioRecorder().Events()) {
    if (!IsPlay(event)) continue;
    for (size_t i = 0; i < manager->soundSources.size(); ++i) {
      auto* source = manager->soundSources[i].Get();
      if (!source || engine::audio::AudioSystem::KeyOf(*source) != event.source) continue;
      const int number = int(i);
      if (inputAllSources ||
          (number != manager->BGMSourceNo && number != manager->ButtonSESourceNo))
        out.push_back(number);
    }
  }
  return out;
}

// The button sounds played so far, by button-sound number.
inline std::vector<int> ButtonSoundsPlayed(GameFixture& inputFixture) {
  std::vector<int> out;
  auto* manager = game::AudioManager::instance.Get();
  if (!manager) return out;
  auto* button = manager->soundSources[size_t(manager->ButtonSESourceNo)].Get();
  if (!button) return out;
  for (const auto& event : inputFixture.AudioRecorder().Events()) {
    if (!IsPlay(event) || event.source != engine::audio::AudioSystem::KeyOf(*button)) continue;
    for (size_t i = 0; i < manager->_ButtonSEAudioClip.size(); ++i)
      if (manager->_ButtonSEAudioClip[i] && manager->_ButtonSEAudioClip[i]->name == event.clip)
        out.push_back(int(i));
  }
  return out;
}

// Any object of that name, shown or hidden.
inline engine::GameObject* FindAny(engine::World& inputWorld, const std::string& inputName) {
  for (auto* root : inputWorld.RootObjects()) {
    if (root->Name() == inputName) return root;
    if (auto* found = root->FindDescendant(inputName)) return found;
  }
  return nullptr;
}

template <class T>
T* FindComponent(engine::World& inputWorld, const std::string& inputName) {
  engine::GameObject* object = FindAny(inputWorld, inputName);
  return object ? object->GetComponent<T>() : nullptr;
}

// The centre of a user-interface element on the screen, in pixels from the bottom left.
inline glm::vec2 ScreenPointOf(const engine::GameObject& inputElement) {
  return engine::ui::ScreenRectOf(inputElement).Center();
}

// A tap in the next frame the script plays; the frame it is pressed in is stepped.
inline void Tap(GameFixture& inputFixture, glm::vec2 inputWhere) {
  inputFixture.Script().Tap(inputFixture.NextInputFrame(), inputWhere);
  inputFixture.Step();
}

}  // namespace stage_play_test

#include "game/scenes/templates/stage_play_templates.h"
#include "game/stageplay/main_manager.h"

namespace stage_play_test {

// Opens a stage scene built round the stage-play pieces with these values (no walkers
// unless a template is given) and plays its first frame.
using StageBlocks = std::function<void(engine::World&, engine::GameObject&)>;
inline void OpenPlayScene(GameFixture& inputFixture, const std::string& inputScene,
                          const game::StagePlayValues& inputValues,
                          const engine::ObjectTemplate& inputPeople = {},
                          const StageBlocks& inputBlocks = {}) {
  inputFixture.World().RegisterScene(
      inputScene, [inputValues, inputPeople, inputBlocks](engine::World& w) {
        game::BuildStagePlayScene(w, inputValues, inputPeople, inputBlocks);
      });
  inputFixture.Load(inputScene);
  inputFixture.Step();
}

// Values for a stage without walkers and with the given thresholds.
inline game::StagePlayValues Thresholds(glm::ivec3 inputStars) {
  game::StagePlayValues values;
  values.enterPeopleMax = 0;
  values.enterPeopleColor.clear();
  values.stageStarPeople = inputStars;
  return values;
}

// How many objects of that name exist.
inline int CountNamed(engine::World& inputWorld, const std::string& inputName) {
  int n = 0;
  std::vector<engine::GameObject*> stack = inputWorld.RootObjects();
  while (!stack.empty()) {
    engine::GameObject* o = stack.back();
    stack.pop_back();
    if (o->Name() == inputName && !o->IsRemoved()) ++n;
    for (auto* child : o->Children()) stack.push_back(child);
  }
  return n;
}

}  // namespace stage_play_test
