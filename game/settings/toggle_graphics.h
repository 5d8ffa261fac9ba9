#pragma once
#include "game/settings/setting_toggle.h"

namespace game {

// Graphics: 0 high, 1 medium, 2 low. The quality level, render resolution and frame rate
// follow at once; the title camera's post-processing on its next frame, a stage camera's
// when its scene is next loaded.
class ToggleGraphics : public SettingToggle {
 public:
  int thisGraphicsSetting = 0;
  int OptionValue() const override { return thisGraphicsSetting; }
  size_t PrefixLength() const override { return 16; }
  const char* Key() const override;

 protected:
  void SetOptionValue(int inputValue) override { thisGraphicsSetting = inputValue; }
  int& Setting() const override;
  void ApplySetting() override;
};

}  // namespace game
