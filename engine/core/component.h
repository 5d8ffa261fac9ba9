#pragma once
#include <cstdint>

#include "engine/core/handle.h"

namespace engine {

class GameObject;
class Transform;
class World;
struct Time;

// Base of every component. The loop calls the hooks; a component runs only while it is
// enabled and its object is active in the hierarchy and not removed.
//
//   Awake         once, when the object is first active (after a whole template or scene
//                 has been built)
//   OnEnable      each time it becomes enabled and active
//   OnDisable     each time it stops being so, and before removal
//   Start         once, before its first frame or physics step
//   FixedUpdate   every physics step (0.02 s of scaled time)
//   Update        every frame
//   OnCollision*/OnTriggerEnter  contacts of the colliders on this object
//   OnPostRender  after a camera on this object has rendered
//   OnDestroy     when the object is freed at the end of a frame
// Kinds of component that the engine's per-frame walks look for (the canvas walk wants
// rectangles, masks, graphics and controls): a class of such a kind names it by overriding
// Kinds(), and the mask is read once, when the component is attached, so that a walk tests
// a component with one load and one AND instead of a dynamic_cast. Each room keeps its own
// bits: the UI room 0 to 7 (engine/ui/ui_kinds.h).
using ComponentKinds = uint32_t;

class Component {
 public:
  virtual ~Component() = default;
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& Object() const { return *object_; }
  Transform& GetTransform() const;
  World& GetWorld() const;
  const Time& GetTime() const;
  Handle GetHandle() const { return handle_; }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;
  bool HasStarted() const { return started_; }
  bool HasAwoken() const { return awoken_; }
  int ExecutionOrder() const { return executionOrder_; }
  uint64_t CreationSequence() const { return sequence_; }
  // The kinds this component is of (see ComponentKinds), fixed when it was attached.
  ComponentKinds KindMask() const { return kinds_; }
  bool IsOfKind(ComponentKinds kind) const { return (kinds_ & kind) != 0; }
  // Overridden by the classes that are of a kind: their bits and their bases'.
  virtual ComponentKinds Kinds() const { return 0; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void OnCollisionEnter(GameObject& /*other*/) {}
  virtual void OnCollisionStay(GameObject& /*other*/) {}
  virtual void OnTriggerEnter(GameObject& /*other*/) {}
  virtual void OnPostRender() {}
  virtual void OnDestroy() {}
  // Engine notifications: the object's layer, parent or active state changed.
  virtual void OnLayerChanged() {}
  virtual void OnParentChanged() {}

 private:
  friend class World;
  friend class GameObject;
  GameObject* object_ = nullptr;
  Handle handle_;
  uint64_t sequence_ = 0;
  int executionOrder_ = 0;
  ComponentKinds kinds_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not since
  // Whether the class has FixedUpdate / Update of its own: the loop passes over the rest
  // (most components of a stage have neither).
  bool hasFixedUpdate_ = true;
  bool hasUpdate_ = true;
};

}  // namespace engine
