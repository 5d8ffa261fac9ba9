/*
 * Reaches transform, world and time through the owning object, so these calls need a component
 * already attached to one.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {

Transform& Component::GetTransform() const {
  return object_->GetTransform();
}
World& Component::GetWorld() const {
  return object_->GetWorld();
}
const Time& Component::GetTime() const {
  return object_->GetWorld().GetTime();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Stored before the world is told, so IsActiveAndEnabled already answers with the new value
  // during that call.
  enabled_ = enabled;
  object_->GetWorld().ComponentEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const {
  // An enabled component still answers false until it has awoken.
  return enabled_ && awoken_ && object_->ActiveInHierarchy() && !object_->IsRemoved();
}

}  // namespace engine
