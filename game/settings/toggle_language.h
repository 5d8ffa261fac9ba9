#pragma once
#include "game/settings/setting_toggle.h"

namespace game {

// Language: 0 Japanese, 1 English. The title's texts follow on their next frame, every
// other scene's when it is next loaded.
class ToggleLanguage : public SettingToggle {
 public:
  int thisLocalizeLanguage = 0;
  int OptionValue() const override { return thisLocalizeLanguage; }
  size_t PrefixLength() const override { return 16; }
  const char* Key() const override;

 protected:
  void SetOptionValue(int inputValue) override { thisLocalizeLanguage = inputValue; }
  int& Setting() const override;
};

}  // namespace game
