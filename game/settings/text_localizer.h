#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/label.h"

namespace game {

// One language's text of a plain label; a label carries one per language. The one whose
// language is the current setting writes its font size and text into the label on its
// own object, once, when the object first becomes active (before it is first drawn, and
// after the store has read the setting in the scene that opens the game). A later
// language change shows when the scene is loaded again.
class TextLocalizer : public engine::Component {
 public:
  int localizeNumber = 0;  // the language served: 0 Japanese, 1 English
  std::string localizeText;
  int localizeFontSize = 32;
  engine::Ref<engine::ui::Label> label;

  void Awake() override;
  // Writes this component's font size and text, whatever the language.
  void SetLocalizeLanguage();
};

}  // namespace game
