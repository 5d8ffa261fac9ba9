#pragma once
#include "engine/core/component.h"
#include "engine/ui/ui_kinds.h"

namespace engine::ui {

// Clips everything drawn below its object (and the object itself) to the object's
// rectangle, and lets the pointer reach it only there: the viewport of a scroll view.
// Exact for elements that are not rotated; a rotated one is drawn whole or not at all.
class RectMask : public Component {
 public:
  ComponentKinds Kinds() const override { return kRectMaskKind; }
};

}  // namespace engine::ui
