#pragma once
#include "game/settings/setting_toggle.h"

namespace game {

// Colour symbols: 0 shown, 1 hidden. Every symbol of the open scene follows at once.
class ToggleColorSymbol : public SettingToggle {
 public:
  int thisColorSymbolEnable = 0;
  int OptionValue() const override { return thisColorSymbolEnable; }
  size_t PrefixLength() const override { return 19; }
  const char* Key() const override;

 protected:
  void SetOptionValue(int inputValue) override { thisColorSymbolEnable = inputValue; }
  int& Setting() const override;
  void ApplySetting() override;
};

}  // namespace game
