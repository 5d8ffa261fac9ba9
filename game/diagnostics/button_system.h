#pragma once
#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/label.h"

namespace game {

// A button that shows or hides two stored counters, the clears of stage 1 and of the
// final stage, under a caption in the current language. Nothing in the game writes the
// two keys, so without an outside writer both read -1.
class ButtonSystem : public engine::Component {
 public:
  // The caption's pieces in one language: first line, second line, the counter word.
  struct Caption {
    std::string stage1;
    std::string last;
    std::string times;
  };

  engine::Ref<engine::ui::Label> _Label;
  std::array<Caption, 2> captions;  // by language
  bool isVisible = false;

  // Bound to the button's click event: the first click reads the counters afresh and
  // shows them, the next hides them.
  void Onclick();
};

}  // namespace game
