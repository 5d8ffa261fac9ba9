#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/label.h"

namespace game {

// Shows the device's current quality level (the graphics setting sets it) in its own
// label, every frame.
class QualityTest : public engine::Component {
 public:
  engine::Ref<engine::ui::Label> label;

  void Start() override;
  void Update() override;
};

}  // namespace game
