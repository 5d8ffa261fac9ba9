#pragma once

namespace engine {

class World;

// A room of the engine that takes part in the frame (input, physics, tweens, render ...).
// Subsystems of one phase run in the order they were added to the world.
class Subsystem {
 public:
  virtual ~Subsystem() = default;
  virtual void FrameBegin(World&) {}                 // 1. input for this frame
  virtual void PhysicsStep(World&, float /*dt*/) {}  // 4. after every component's FixedUpdate
  virtual void LateUpdate(World&, float /*dt*/) {}   // 6. after every Update (tweens)
  virtual void Render(World&) {}                     // 7. cameras, then the canvas
  virtual void RenderEnd(World&) {}                  //    after every Render: the picture whole
  virtual void FrameEnd(World&) {}                   // after removals and any scene load
};

}  // namespace engine
