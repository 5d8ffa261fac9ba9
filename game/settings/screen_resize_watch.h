#pragma once
#include "engine/core/component.h"

namespace game {

// Keeps the layout rules of the store on every screen shape the window is given: when
// the screen changes size, the store takes the new size as its own, asks for the graphics
// level's resolution of it and works out the canvas height and the camera's half-height
// again, then raises its layout version so that cameras and full-screen elements follow.
// A resized scene looks as the same scene started at the new size. On the object of the
// store, which every scene keeps.
class ScreenResizeWatch : public engine::Component {
 public:
  void Update() override;
};

}  // namespace game
