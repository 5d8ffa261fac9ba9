#pragma once
#include "game/settings/setting_toggle.h"

namespace game {

// Stage pictures in the stage-select list: 0 shown, 1 numbers only. An open list follows
// on its next frame.
class ToggleImage : public SettingToggle {
 public:
  int thisStageImageEnable = 0;
  int OptionValue() const override { return thisStageImageEnable; }
  size_t PrefixLength() const override { return 13; }
  const char* Key() const override;

 protected:
  void SetOptionValue(int inputValue) override { thisStageImageEnable = inputValue; }
  int& Setting() const override;
};

}  // namespace game
