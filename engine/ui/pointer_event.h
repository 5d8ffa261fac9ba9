#pragma once
#include <glm/glm.hpp>

namespace engine::ui {

// The pointer as the canvas hands it to a control. Screen pixels, origin bottom-left.
struct PointerEvent {
  glm::vec2 position{0.0f};       // now
  glm::vec2 pressPosition{0.0f};  // where it went down
  glm::vec2 delta{0.0f};          // since the previous event of this press
};

// Controls that follow a drag (scroll views, scroll bars). A press becomes a drag once
// the pointer has moved past the drag threshold; from then on it is no longer a click.
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnBeginDrag(const PointerEvent& event) = 0;
  virtual void OnDrag(const PointerEvent& event) = 0;
  virtual void OnEndDrag(const PointerEvent& event) = 0;
};

}  // namespace engine::ui
