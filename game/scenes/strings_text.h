#pragma once
#include <string>

#include "engine/core/component.h"

namespace game {

// Puts a text of the strings table into the label on its own object, in the language of
// `localizeLanguage`, each time it is enabled. Being enabled comes after the store's
// set-up in the scene that opens the game, so even the first scene speaks the stored
// language. `suffix` is appended as it stands (a stage number, say).
class StringsText : public engine::Component {
 public:
  std::string textId;
  std::string suffix;

  void OnEnable() override;
  // Writes the text now.
  void Apply();
};

}  // namespace game
