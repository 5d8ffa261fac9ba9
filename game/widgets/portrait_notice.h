#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"

namespace game {

// The game is laid out for screens held sideways. While the screen is upright (narrower
// than it is high), this shows `_Content`, a cover over the whole canvas that asks for the
// screen to be turned and takes every press, so nothing behind it is started by
// accident; turned back, the cover goes and the scene is as it was. `_Backdrop` is sized
// to the whole canvas each time the cover is shown.
class PortraitNotice : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _Content;
  engine::Ref<engine::ui::RectTransform> _Backdrop;
  bool isShown = false;

  void Start() override { Apply(); }
  void Update() override { Apply(); }

 private:
  void Apply();
};

}  // namespace game
