#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"

namespace game {

// Keeps a scroll bar's handle a faint white (alpha 0.25), from the start and every frame,
// whatever else would colour it.
class ScrollBarHandleColor : public engine::Component {
 public:
  static constexpr glm::vec4 kColor{1.0f, 1.0f, 1.0f, 0.25f};

  engine::Ref<engine::ui::Image> _HandleImage;

  void Start() override { Apply(); }
  void Update() override { Apply(); }

 private:
  void Apply() {
    if (engine::ui::Image* handle = _HandleImage.Get()) handle->color = kColor;
  }
};

}  // namespace game
