#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object_template.h"
#include "engine/core/ref.h"

namespace game {

class EffectSelectWhite;

// The title scene: drops its nine walking figures in one by one, plays the title music's
// intro and then its loop, shows the prompt to tap after a second, and on a tap outside
// the controls (while the settings panel is closed) starts the white flash into the
// current stage.
class TitleManager : public engine::Component {
 public:
  static constexpr int kPeopleMax = 9;
  static constexpr float kPeopleInterval = 1.33f;
  static constexpr float kTouchDelay = 1.0f;
  static constexpr int kIntroMusic = 0;
  static constexpr int kLoopMusic = 1;
  static constexpr int kTapSound = 16;

  engine::Ref<engine::GameObject> _SettingPanel;
  engine::Ref<EffectSelectWhite> _EffectSelectWhite;
  engine::Ref<engine::GameObject> _TextTap;
  std::vector<engine::ObjectTemplate> TitlePeopleTemplates;

  bool isLoopIn = false;
  bool isTouched = false;
  bool isCanTouch = false;
  float touchTimeElapsed = 0.0f;
  int PeopleCreateCount = 0;
  float peopleTimeElapsed = kPeopleInterval;  // the first figure comes on the first frame

  void Start() override;
  void Update() override;
  // The tap test: a press outside the controls starts the flash into the current stage.
  void CheckInput();

 private:
  void CreatePeople();
};

}  // namespace game
