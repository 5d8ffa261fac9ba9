#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/subsystem.h"
#include "engine/core/time.h"

namespace engine {

using SceneBuilder = std::function<void(World&)>;

// The runtime that components live in: it owns every scene object, runs the frame, and
// builds scenes by name. One frame (Step) is, in order:
//   1. input (subsystems' FrameBegin)
//   2. time: real step clamped to 1/3 s, scaled step = real step x time scale
//   3. Start of every component that has not started (repeated while starts create more)
//   4. physics steps: for each whole 0.02 s of accumulated scaled time, every FixedUpdate,
//      then the subsystems' PhysicsStep (Box2D step and contact dispatch)
//   5. every Update, in execution order, then creation order
//   6. subsystems' LateUpdate (tweens and their completion callbacks)
//   7. subsystems' Render, then their RenderEnd (the frame's picture put together)
//   8. removals that are due; then a requested scene load
//
// Hooks and changes. Any hook may create, reparent, activate and remove objects and add
// components: every dispatch walks what was there when it began, looked up again as it
// goes, so what a hook adds does not hear of a change made before it existed and what it
// removes is skipped by the rest of the dispatch. Which calls run hooks at once:
//   CreateObject     none (the new object has no components yet). Under a parent that
//                    is being removed, the new object is removed with it.
//   AddComponent     Awake and OnEnable at once when the object is active and no build
//                    is open; at the end of the outermost build otherwise, or on the
//                    object's first activation. Start waits for step 3 of the next
//                    frame (of this one, when added during a Start).
//   SetActive        OnEnable / OnDisable (and a first Awake) of the object and of every
//   SetParent        descendant whose state changes; SetParent then OnParentChanged of
//                    the object and all below it. SetLayer: OnLayerChanged of the object.
//   Destroy          none. The object and its descendants are flagged: the frame's
//                    hooks, contacts and notifications skip them. At the end of this
//                    frame (or the next, when asked outside a frame, or at a scene load)
//                    they get OnDisable (unless disabled already), then OnDestroy, and
//                    are freed; their handles answer null from then on. Removals that
//                    hooks ask for during that flush are freed in the same flush.
//   Get, TryGet,     none.
//   Provide
//   LoadScene        inside a frame, none until the frame's end; outside one, at once:
//                    the flush of the old scene, then the builder, then Awake and
//                    OnEnable of what it built.
// What throws (std::logic_error unless said): Step from inside a frame; Get of a service
// that was never added; EndBuild without BeginBuild; SetParent that makes an object its
// own ancestor or crosses worlds; SetLayer outside 0..31 (std::out_of_range);
// Ref::operator-> on a removed target. An exception from a hook leaves the frame and
// reaches the caller of Step.
class World {
 public:
  explicit World(std::unique_ptr<Clock> clock = nullptr);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // ---- the frame
  void Step();
  const Time& GetTime() const { return time_; }
  float TimeScale() const { return time_.timeScale; }
  void SetTimeScale(float scale) { time_.timeScale = scale < 0.0f ? 0.0f : scale; }
  Clock& GetClock() { return *clock_; }
  bool InFrame() const { return inFrame_; }

  // ---- objects
  GameObject* CreateObject(const std::string& name, GameObject* parent = nullptr);
  // Active object with this name (the first in creation order), or null.
  GameObject* Find(const std::string& name) const;
  GameObject* FindWithTag(const std::string& tag) const;
  std::vector<GameObject*> RootObjects() const;
  size_t ObjectCount() const { return liveObjects_; }
  GameObject* LookupObject(Handle handle) const;
  // Rises whenever an object is freed: an object pointer found before stays good while
  // this has not changed.
  uint64_t FreedObjectCount() const { return freedObjects_; }
  Component* LookupComponent(Handle handle) const;
  void Destroy(GameObject& object, float delaySeconds = 0.0f);

  // While building (a template or a scene builder), new components are woken only when
  // the outermost build ends, so a component's Awake sees its whole hierarchy.
  void BeginBuild();
  void EndBuild();

  // ---- scenes
  void RegisterScene(const std::string& name, SceneBuilder builder);
  bool HasScene(const std::string& name) const;
  // Every registered scene, in name order.
  std::vector<std::string> SceneNames() const;
  // Deferred to the end of the current frame; immediate when called outside a frame.
  void LoadScene(const std::string& name);
  const std::string& ActiveSceneName() const { return activeScene_; }
  // Where a request for an unknown scene goes instead (logged); empty: stay.
  void SetFallbackScene(const std::string& name) { fallbackScene_ = name; }
  uint64_t SceneLoadCount() const { return sceneLoads_; }

  // ---- execution order: lower runs first for Start and Update; set before creation.
  template <class T>
  void SetExecutionOrder(int order) {
    executionOrder_[std::type_index(typeid(T))] = order;
  }
  int ExecutionOrderOf(std::type_index type) const;

  // ---- subsystems and shared services
  template <class T, class... Args>
  T& AddSubsystem(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    services_[std::type_index(typeid(T))] = owned.get();
    servicesStamp_ = NextServicesStamp();
    subsystems_.push_back(std::move(owned));
    return ref;
  }
  // Registers an object the world does not own under type T (for interfaces), in place of
  // any earlier one. It must outlive the world: components use such services up to their
  // OnDisable and OnDestroy, which run while the world is destroyed. Subsystems added with
  // AddSubsystem are owned and outlive every component.
  template <class T>
  void Provide(T* service) {
    services_[std::type_index(typeid(T))] = service;
    servicesStamp_ = NextServicesStamp();
  }
  // Components ask many times a frame: the last answer for each type is kept, with the
  // world and the stamp of its services when it was looked up (a stamp is never reused,
  // so a world made where an old one stood is not mistaken for it).
  template <class T>
  T* TryGet() const {
    struct Answer {
      const World* world = nullptr;
      uint64_t stamp = 0;
      void* service = nullptr;
    };
    thread_local Answer last;
    if (last.world != this || last.stamp != servicesStamp_) {
      auto it = services_.find(std::type_index(typeid(T)));
      last = {this, servicesStamp_, it == services_.end() ? nullptr : it->second};
    }
    return static_cast<T*>(last.service);
  }
  // The service of type T; throws std::logic_error naming the type when there is none.
  template <class T>
  T& Get() const {
    T* t = TryGet<T>();
    if (!t) MissingService(typeid(T).name());
    return *t;
  }

  LayerTable& Layers() { return layers_; }
  const LayerTable& Layers() const { return layers_; }
  Log& GetLog() { return log_; }

  // ---- contact dispatch, used by the physics room: calls the hook on every running
  // component of `self`, skipping objects already removed.
  void SendCollisionEnter(GameObject& self, GameObject& other);
  void SendCollisionStay(GameObject& self, GameObject& other);
  void SendTriggerEnter(GameObject& self, GameObject& other);
  void SendPostRender(GameObject& self);

  // ---- engine internals used by GameObject and Component
  void AttachComponent(GameObject& object, std::unique_ptr<Component> component,
                       std::type_index type);
  void ComponentEnabledChanged(Component& component);
  void ObjectActivationChanged(GameObject& object, bool wasActive);

 private:
  struct ObjectSlot {
    std::unique_ptr<GameObject> object;
    uint32_t generation = 1;
  };
  struct ComponentSlot {
    Component* component = nullptr;
    uint32_t generation = 1;
  };
  struct DelayedRemoval {
    Handle object;
    double dueTime;
  };

  [[noreturn]] static void MissingService(const char* name);
  void WakeComponent(Component& c);
  void EnableIfRunning(Component& c);
  void DisableIfEnabled(Component& c);
  void WakePending();
  void MergeNewComponents();
  void RunStarts();
  void RunPhysicsSteps();
  void RunUpdates();
  void FlushRemovals();
  void MarkRemoved(GameObject& object);
  void FreeObject(GameObject& object);
  void PerformSceneLoad(const std::string& name);
  template <class Fn>
  void ForRunning(const std::vector<Component*>& list, Fn&& fn);
  void GuardIteration(const char* what) const;

  std::unique_ptr<Clock> clock_;
  Time time_;
  double lastClock_ = -1.0;
  double physicsAccumulator_ = 0.0;
  bool inFrame_ = false;
  int iterating_ = 0;

  std::vector<ObjectSlot> objectSlots_;
  std::vector<uint32_t> freeObjectSlots_;
  std::vector<ComponentSlot> componentSlots_;
  std::vector<uint32_t> freeComponentSlots_;
  size_t liveObjects_ = 0;
  uint64_t freedObjects_ = 0;
  std::vector<GameObject*> creationOrder_;  // live objects, oldest first

  // Components with a FixedUpdate / an Update of their own, each list sorted by
  // (execution order, creation sequence); the rest are never walked by the frame.
  std::vector<Component*> fixedRunning_;
  std::vector<Component*> updateRunning_;
  std::vector<Component*> newComponents_;  // created since the last safe point
  std::vector<Component*> toWake_;         // created during a build, woken when it ends
  std::vector<Component*> toStart_;
  bool startsMayBeDue_ = false;  // something was added, enabled or activated since the last look
  uint64_t nextSequence_ = 1;
  int buildDepth_ = 0;

  std::vector<Handle> pendingRemovals_;
  std::vector<DelayedRemoval> delayedRemovals_;

  std::map<std::string, SceneBuilder> scenes_;
  std::string activeScene_;
  std::string pendingScene_;
  std::string fallbackScene_;
  uint64_t sceneLoads_ = 0;

  // A number no world has had for its services yet.
  static uint64_t NextServicesStamp();

  std::unordered_map<std::type_index, int> executionOrder_;
  std::vector<std::unique_ptr<Subsystem>> subsystems_;
  std::unordered_map<std::type_index, void*> services_;
  uint64_t servicesStamp_ = NextServicesStamp();  // new at every change of services_
  LayerTable layers_;
  Log log_;
};

// Inline: every weak reference goes through these, many times a frame.
inline GameObject* World::LookupObject(Handle handle) const {
  if (handle.IsNone() || handle.index > objectSlots_.size()) return nullptr;
  const ObjectSlot& slot = objectSlots_[handle.index - 1];
  if (slot.generation != handle.generation) return nullptr;
  return slot.object.get();
}

inline Component* World::LookupComponent(Handle handle) const {
  if (handle.IsNone() || handle.index > componentSlots_.size()) return nullptr;
  const ComponentSlot& slot = componentSlots_[handle.index - 1];
  if (slot.generation != handle.generation) return nullptr;
  return slot.component;
}

}  // namespace engine
