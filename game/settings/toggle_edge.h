#pragma once
#include "game/settings/setting_toggle.h"

namespace game {

// Outlines: 0 shown, 1 hidden. In a stage the outline image follows at once.
class ToggleEdge : public SettingToggle {
 public:
  int thisEdgeEnable = 0;
  int OptionValue() const override { return thisEdgeEnable; }
  size_t PrefixLength() const override { return 12; }
  const char* Key() const override;

 protected:
  void SetOptionValue(int inputValue) override { thisEdgeEnable = inputValue; }
  int& Setting() const override;
  void ApplySetting() override;
};

}  // namespace game
