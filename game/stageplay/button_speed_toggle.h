#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"

namespace game {

// A toggle button: each press switches between normal and triple speed, and the button's
// image shows which (green while fast).
class ButtonSpeedToggle : public engine::Component {
 public:
  static constexpr glm::vec4 kNormalColor{0.2f, 0.2f, 0.2f, 1.0f};
  static constexpr glm::vec4 kFastColor{0.07199998f, 0.9f, 0.2099998f, 1.0f};

  engine::Ref<engine::ui::Image> _Image;
  bool isToggled = false;  // triple speed is on

  void Start() override;
  // Bound to the button's click event.
  void OnClick();
};

}  // namespace game
