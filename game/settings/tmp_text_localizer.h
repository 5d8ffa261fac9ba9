#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/rich_label.h"

namespace game {

// What a rich-text localizer writes besides the text: the faint black outline every
// localized rich-text label gets, whatever its scene gave it. The alpha is 0.1 as an
// 8-bit colour holds it (26 of 255).
inline constexpr glm::vec4 kLocalizedOutlineColor{0.0f, 0.0f, 0.0f, 26.0f / 255.0f};
inline constexpr float kLocalizedOutlineWidth = 0.5f;

// Writes font, size, text and outline into the rich-text label.
void WriteLocalizedRichText(engine::ui::RichLabel& inputLabel, const std::string& inputFont,
                            int inputFontSize, const std::string& inputText);

// One language's font, font size and text of a rich-text label, written once when its
// object first becomes active and its language is the current setting.
class TMPTextLocalizer : public engine::Component {
 public:
  int localizeNumber = 0;
  std::string localizeText;
  int localizeFontSize = 32;
  std::string localizeFont;  // a fontconfig family; empty: the default
  engine::Ref<engine::ui::RichLabel> label;

  void Awake() override;
};

}  // namespace game
