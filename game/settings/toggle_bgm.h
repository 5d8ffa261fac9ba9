#pragma once
#include "game/settings/setting_toggle.h"

namespace game {

// Music: 0 on, 1 off; the music volume follows at once.
class ToggleBGM : public SettingToggle {
 public:
  int thisBGMEnable = 0;
  int OptionValue() const override { return thisBGMEnable; }
  size_t PrefixLength() const override { return 11; }
  const char* Key() const override;

 protected:
  void SetOptionValue(int inputValue) override { thisBGMEnable = inputValue; }
  int& Setting() const override;
  void ApplySetting() override;
};

}  // namespace game
