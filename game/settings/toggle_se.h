#pragma once
#include "game/settings/setting_toggle.h"

namespace game {

// Sound effects: 0 on, 1 off; the effects volume follows at once.
class ToggleSE : public SettingToggle {
 public:
  int thisSEEnable = 0;
  int OptionValue() const override { return thisSEEnable; }
  size_t PrefixLength() const override { return 10; }
  const char* Key() const override;

 protected:
  void SetOptionValue(int inputValue) override { thisSEEnable = inputValue; }
  int& Setting() const override;
  void ApplySetting() override;
};

}  // namespace game
