#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/rich_label.h"

namespace game {

// The title's rich-text localizer: as TMPTextLocalizer, and again every frame while its
// language is the current setting.
class TitleTMPTextLocalizer : public engine::Component {
 public:
  int localizeNumber = 0;
  std::string localizeText;
  int localizeFontSize = 32;
  std::string localizeFont;
  engine::Ref<engine::ui::RichLabel> label;

  void Awake() override;
  void Update() override;
  void SetLocalizeLanguage();
};

}  // namespace game
