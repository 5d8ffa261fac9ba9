#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"

namespace game {

// Test aid: refreshes the outlines on every press, without a colour change.
class EdgeTest : public engine::Component {
 public:
  engine::Ref<engine::render::Camera> _EdgeCamera;

  void Update() override;
};

}  // namespace game
