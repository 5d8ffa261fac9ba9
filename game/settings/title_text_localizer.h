#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/label.h"

namespace game {

// The title's kind of plain-label localizer: it writes its text when its object first
// becomes active and again every frame while its language is the current setting, so a
// language chosen in the settings panel over the title relabels the title in that frame.
class TitleTextLocalizer : public engine::Component {
 public:
  int localizeNumber = 0;
  std::string localizeText;
  engine::Ref<engine::ui::Label> label;

  void Awake() override;
  void Update() override;
  // Writes this component's text, whatever the language.
  void SetLocalizeLanguage();
};

}  // namespace game
