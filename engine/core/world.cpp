/*
 * Runs the frame loop and holds the tables behind every object and component handle. A new
 * component goes from AttachComponent into newComponents_, then at a safe point MergeNewComponents
 * sorts it into the running lists and toStart_. RunStarts sets started_, and ForRunning skips
 * whatever lacks it. Removal has two stages: MarkRemoved only flags and queues, so pointers held
 * by a running hook stay good, and FlushRemovals later runs the last hooks, purges the lists and
 * calls FreeObject. The order matters, since a list entry that outlived its component would
 * dangle.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <unordered_set>

namespace engine {

namespace {
// A strict total order, because creation sequences are unique: order 0 with sequence 7 runs before
// order 5 with sequence 1, and equal orders fall back to age.
bool RunsBefore(const Component* a, const Component* b) {
  if (a->ExecutionOrder() != b->ExecutionOrder()) return a->ExecutionOrder() < b->ExecutionOrder();
  return a->CreationSequence() < b->CreationSequence();
}
// A physics step is due when the accumulator holds a whole fixed step; the tolerance
// absorbs float rounding of the frame step (six 1/60 s frames make five steps).
constexpr double kStepTolerance = 1e-6;
}  // namespace

// Counts from 1, so the stamp of 0 in a fresh TryGet answer matches no world. The counter is
// shared by all worlds, hence atomic; relaxed order is enough because only uniqueness matters.
uint64_t World::NextServicesStamp() {
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

World::World(std::unique_ptr<Clock> clock)
    : clock_(clock ? std::move(clock) : std::make_unique<SteadyClock>()) {
  // The first Step measures its real time from here, so slow setup between construction and that
  // Step counts towards its clamped delta.
  lastClock_ = clock_->Now();
}

World::~World() {
  // Components (and the bodies, sources and textures they own) go before the subsystems.
  for (auto* object : creationOrder_)
    if (!object->removed_) MarkRemoved(*object);
  // A destructor must not let an exception out, or the program terminates; a throwing hook
  // therefore just ends the flush early.
  try {
    FlushRemovals();
  } catch (...) {
  }
  // Objects can remain here when a hook threw, or when one created an unparented object during the
  // flush. They must go before the subsystems, which are then destroyed last added first.
  for (auto& slot : objectSlots_) slot.object.reset();
  while (!subsystems_.empty()) subsystems_.pop_back();
}

[[noreturn]] void World::MissingService(const char* name) {
  throw std::logic_error(std::string("World::Get: no service of type ") + name +
                         " was added to this world");
}

// iterating_ is above zero inside ForRunning and the Start loop. Both hold raw component pointers,
// which a flush would free under them.
void World::GuardIteration(const char* what) const {
  if (iterating_ > 0)
    throw std::logic_error(std::string(what) +
                           " was called while the world walks its components; use "
                           "LoadScene() or Destroy(), which take effect at the end of the frame");
}

// ---------------------------------------------------------------- objects

GameObject* World::CreateObject(const std::string& name, GameObject* parent) {
  // A freed slot is reused before the table grows. Handles carry slot + 1, so slot 0 gives index
  // 1, and the slot's current generation tells the new object from earlier tenants.
  uint32_t slot;
  if (!freeObjectSlots_.empty()) {
    slot = freeObjectSlots_.back();
    freeObjectSlots_.pop_back();
  } else {
    slot = uint32_t(objectSlots_.size());
    objectSlots_.push_back({});
  }
  Handle handle{slot + 1, objectSlots_[slot].generation};
  objectSlots_[slot].object = std::make_unique<GameObject>(*this, handle, name);
  GameObject* object = objectSlots_[slot].object.get();
  creationOrder_.push_back(object);
  ++liveObjects_;
  if (parent) object->SetParent(parent, false);
  return object;
}

GameObject* World::Find(const std::string& name) const {
  // Flagged objects stay in creationOrder_ until the flush, so removed_ has to be tested here.
  for (auto* object : creationOrder_)
    if (!object->removed_ && object->activeInHierarchy_ && object->name_ == name) return object;
  return nullptr;
}

GameObject* World::FindWithTag(const std::string& tag) const {
  for (auto* object : creationOrder_)
    if (!object->removed_ && object->activeInHierarchy_ && object->tag_ == tag) return object;
  return nullptr;
}

std::vector<GameObject*> World::RootObjects() const {
  std::vector<GameObject*> roots;
  for (auto* object : creationOrder_)
    if (!object->parent_ && !object->removed_) roots.push_back(object);
  return roots;
}

void World::Destroy(GameObject& object, float delaySeconds) {
  if (object.removed_) return;
  if (delaySeconds > 0.0f) {
    // Stores a handle, not a pointer: the object may be freed by other means first, and the lookup
    // then gives null. The due time is in scaled time, so a time scale of 0 holds it back.
    delayedRemovals_.push_back({object.handle_, time_.time + delaySeconds});
    return;
  }
  MarkRemoved(object);
}

// Queues the object ahead of its descendants: A with child B gives A, B. The early return keeps
// each handle in the queue at most once.
void World::MarkRemoved(GameObject& object) {
  if (object.removed_) return;
  object.removed_ = true;
  pendingRemovals_.push_back(object.handle_);
  for (auto* child : object.children_) MarkRemoved(*child);
}

// ---------------------------------------------------------------- components

void World::AttachComponent(GameObject& object, std::unique_ptr<Component> component,
                            std::type_index type) {
  uint32_t slot;
  if (!freeComponentSlots_.empty()) {
    slot = freeComponentSlots_.back();
    freeComponentSlots_.pop_back();
  } else {
    slot = uint32_t(componentSlots_.size());
    componentSlots_.push_back({});
  }
  Component* c = component.get();
  c->object_ = &object;
  c->handle_ = Handle{slot + 1, componentSlots_[slot].generation};
  c->sequence_ = nextSequence_++;
  // Read once, at attachment: changing a type's order later does not move components that already
  // exist.
  c->executionOrder_ = ExecutionOrderOf(type);
  c->kinds_ = c->Kinds();
  componentSlots_[slot].component = c;
  // The object owns the component from here on, before any hook runs, so Awake already finds it
  // among the object's components.
  object.components_.push_back(std::move(component));
  newComponents_.push_back(c);
  if (buildDepth_ > 0) {
    toWake_.push_back(c);
  } else {
    WakeComponent(*c);
  }
}

int World::ExecutionOrderOf(std::type_index type) const {
  auto it = executionOrder_.find(type);
  return it == executionOrder_.end() ? 0 : it->second;
}

void World::WakeComponent(Component& c) {
  if (c.awoken_ || c.object_->removed_ || !c.object_->activeInHierarchy_) return;
  // Set before the call, so that an Awake which toggles its own object or component cannot run
  // Awake twice. EnableIfRunning then checks the state afresh, as Awake may have disabled the
  // component.
  c.awoken_ = true;
  c.Awake();
  EnableIfRunning(c);
}

// enabledCalled_ pairs the hooks: OnEnable runs only while it is false and OnDisable only while it
// is true, so repeated or redundant state changes call nothing.
void World::EnableIfRunning(Component& c) {
  if (c.enabledCalled_ || !c.awoken_ || !c.enabled_ || !c.object_->activeInHierarchy_ ||
      c.object_->removed_)
    return;
  c.enabledCalled_ = true;
  c.OnEnable();
}

void World::DisableIfEnabled(Component& c) {
  if (!c.enabledCalled_) return;
  c.enabledCalled_ = false;
  c.OnDisable();
}

void World::ComponentEnabledChanged(Component& c) {
  if (c.enabled_) {
    startsMayBeDue_ = true;
    EnableIfRunning(c);
  } else {
    DisableIfEnabled(c);
  }
}

// Expects activeInHierarchy_ to hold the new state already, with wasActive the state before it.
void World::ObjectActivationChanged(GameObject& object, bool wasActive) {
  bool nowActive = object.activeInHierarchy_;
  if (nowActive == wasActive) return;
  if (nowActive) startsMayBeDue_ = true;
  // Index loop: a hook may add components to this object.
  for (size_t i = 0; i < object.components_.size(); ++i) {
    // A hook turned the object back: that change has been dispatched to every component.
    if (object.activeInHierarchy_ != nowActive) return;
    Component& c = *object.components_[i];
    if (nowActive) {
      if (!c.awoken_) {
        if (buildDepth_ > 0) {
          toWake_.push_back(&c);
        } else {
          WakeComponent(c);
        }
      } else {
        EnableIfRunning(c);
      }
    } else {
      DisableIfEnabled(c);
    }
  }
}

void World::BeginBuild() {
  ++buildDepth_;
}

void World::EndBuild() {
  if (buildDepth_ == 0) throw std::logic_error("World::EndBuild without BeginBuild");
  // Inner builds only lower the depth. With two BeginBuild calls, the first EndBuild takes it from
  // 2 to 1 and wakes nothing; the second reaches 0 and wakes the queue.
  if (--buildDepth_ > 0) return;
  WakePending();
}

// The depth is already 0 here, so an Awake that opens and closes its own build enters this method
// again. That inner call walks from the front, skips what has awoken_ set and clears the queue,
// which also ends the outer loop.
void World::WakePending() {
  // Waking may build more (an Awake that instantiates); those join the queue.
  for (size_t i = 0; i < toWake_.size(); ++i) {
    if (LookupComponent(toWake_[i]->handle_) != toWake_[i]) continue;
    WakeComponent(*toWake_[i]);
  }
  toWake_.clear();
}

// Must run only between walks, since inserting shifts the entries that ForRunning indexes. A
// component without either update hook joins toStart_ alone.
void World::MergeNewComponents() {
  if (newComponents_.empty()) return;
  std::vector<Component*> added;
  added.swap(newComponents_);
  for (Component* c : added) {
    for (auto* list : {c->hasFixedUpdate_ ? &fixedRunning_ : nullptr,
                       c->hasUpdate_ ? &updateRunning_ : nullptr}) {
      if (!list) continue;
      // Keeps the list sorted without a full sort: a newcomer goes after entries of its own
      // execution order, as its sequence is higher.
      list->insert(std::upper_bound(list->begin(), list->end(), c, RunsBefore), c);
    }
    toStart_.push_back(c);
  }
  startsMayBeDue_ = true;
}

template <class Fn>
void World::ForRunning(const std::vector<Component*>& list, Fn&& fn) {
  ++iterating_;
  try {
    for (size_t i = 0; i < list.size(); ++i) {
      Component* c = list[i];
      // Components merged after this frame's starts are already in the list but wait here until
      // RunStarts has called their Start.
      if (!c->started_) continue;
      // IsActiveAndEnabled, spelled out: this runs for every component twice a frame.
      if (!c->enabled_ || !c->awoken_ || !c->object_->activeInHierarchy_ || c->object_->removed_)
        continue;
      fn(*c);
    }
  } catch (...) {
    --iterating_;
    throw;
  }
  --iterating_;
}

// ---------------------------------------------------------------- the frame

void World::RunStarts() {
  // Another round follows only if a Start created components. One that merely enables an existing
  // component leaves startsMayBeDue_ set, and the next frame picks it up.
  for (;;) {
    MergeNewComponents();
    // What waits for its start (on an inactive object, or disabled) becomes ready only when
    // it is enabled or activated: until then the list is not looked through.
    if (!startsMayBeDue_) break;
    startsMayBeDue_ = false;
    std::vector<Component*> ready;
    for (Component* c : toStart_)
      if (!c->started_ && c->IsActiveAndEnabled()) ready.push_back(c);
    if (ready.empty()) break;
    std::sort(ready.begin(), ready.end(), RunsBefore);
    ++iterating_;
    try {
      for (Component* c : ready) {
        // An earlier Start may have deactivated or removed this one.
        if (c->started_ || !c->IsActiveAndEnabled()) continue;
        c->started_ = true;
        c->Start();
      }
    } catch (...) {
      // Without this, a throwing Start would leave the count raised and every later flush would be
      // refused.
      --iterating_;
      throw;
    }
    --iterating_;
    toStart_.erase(
        std::remove_if(toStart_.begin(), toStart_.end(), [](Component* c) { return c->started_; }),
        toStart_.end());
    if (newComponents_.empty()) break;
  }
}

void World::RunPhysicsSteps() {
  const float frameDelta = time_.deltaTime;
  physicsAccumulator_ += double(frameDelta);
  const double fixed = double(time_.fixedDeltaTime);
  while (physicsAccumulator_ + kStepTolerance >= fixed) {
    physicsAccumulator_ -= fixed;
    // The tolerance can let a step run slightly early: 0.0199995 passes for a 0.02 step and leaves
    // -0.0000005, which is dropped rather than carried as debt.
    if (physicsAccumulator_ < 0.0) physicsAccumulator_ = 0.0;
    time_.inPhysicsStep = true;
    // Hooks that read deltaTime during a step see the fixed step; the frame's own value is put
    // back after the loop.
    time_.deltaTime = time_.fixedDeltaTime;
    MergeNewComponents();
    ForRunning(fixedRunning_, [](Component& c) { c.FixedUpdate(); });
    for (auto& s : subsystems_) s->PhysicsStep(*this, time_.fixedDeltaTime);
    ++time_.physicsStepCount;
    time_.inPhysicsStep = false;
  }
  time_.deltaTime = frameDelta;
}

void World::RunUpdates() {
  MergeNewComponents();
  ForRunning(updateRunning_, [](Component& c) { c.Update(); });
}

void World::Step() {
  if (inFrame_) throw std::logic_error("World::Step was called from inside a frame");
  inFrame_ = true;
  try {
    // 1. input
    for (auto& s : subsystems_) s->FrameBegin(*this);

    // 2. time
    double now = clock_->Now();
    // A clock that runs backwards gives 0 and a long stall gives the maximum. lastClock_ still
    // moves to now, so the time cut off is lost, not made up in later frames.
    double real = std::clamp(now - lastClock_, 0.0, double(Time::kMaxRealStep));
    lastClock_ = now;
    time_.unscaledDeltaTime = float(real);
    time_.realtimeSinceStartup = now;
    time_.deltaTime = time_.unscaledDeltaTime * time_.timeScale;
    time_.time += double(time_.deltaTime);

    // 3. starts, 4. physics, 5. frame hooks
    RunStarts();
    RunPhysicsSteps();
    RunUpdates();

    // 6. tweens, 7. rendering
    for (auto& s : subsystems_) s->LateUpdate(*this, time_.deltaTime);
    for (auto& s : subsystems_) s->Render(*this);
    for (auto& s : subsystems_) s->RenderEnd(*this);

    // 8. removals, then a requested scene load
    for (auto it = delayedRemovals_.begin(); it != delayedRemovals_.end();) {
      if (it->dueTime <= time_.time) {
        if (GameObject* o = LookupObject(it->object)) MarkRemoved(*o);
        it = delayedRemovals_.erase(it);
      } else {
        ++it;
      }
    }
    FlushRemovals();
    if (!pendingScene_.empty()) {
      std::string scene;
      // Emptied before the load, so a LoadScene call made by the builder or an Awake is kept as a
      // new request for the end of the next frame.
      scene.swap(pendingScene_);
      PerformSceneLoad(scene);
    }
    for (auto& s : subsystems_) s->FrameEnd(*this);
  } catch (...) {
    // Cleared on failure too, or every later Step would throw as if nested.
    inFrame_ = false;
    throw;
  }
  ++time_.frameCount;
  inFrame_ = false;
}

void World::FlushRemovals() {
  GuardIteration("World::FlushRemovals");
  // Hooks in one round may flag more objects; those land in the emptied queue and get a round of
  // their own.
  while (!pendingRemovals_.empty()) {
    std::vector<GameObject*> doomed;
    std::vector<Handle> handles;
    handles.swap(pendingRemovals_);
    for (Handle h : handles)
      if (GameObject* o = LookupObject(h)) doomed.push_back(o);

    // Hooks first (they may ask for more removals or create objects), then free.
    for (GameObject* o : doomed)
      for (size_t i = 0; i < o->components_.size(); ++i) DisableIfEnabled(*o->components_[i]);
    for (GameObject* o : doomed)
      for (size_t i = 0; i < o->components_.size(); ++i) {
        Component& c = *o->components_[i];
        // A component that never woke, such as one on an object that was never active, gets no
        // OnDestroy.
        if (c.awoken_) c.OnDestroy();
      }

    // Each list of raw pointers has to be purged before FreeObject runs, because later walks
    // dereference the entries unchecked.
    std::unordered_set<const Component*> dead;
    for (GameObject* o : doomed)
      for (auto& c : o->components_) dead.insert(c.get());
    auto isDead = [&](Component* c) { return dead.count(c) > 0; };
    fixedRunning_.erase(std::remove_if(fixedRunning_.begin(), fixedRunning_.end(), isDead),
                        fixedRunning_.end());
    updateRunning_.erase(std::remove_if(updateRunning_.begin(), updateRunning_.end(), isDead),
                         updateRunning_.end());
    toStart_.erase(std::remove_if(toStart_.begin(), toStart_.end(), isDead), toStart_.end());
    newComponents_.erase(std::remove_if(newComponents_.begin(), newComponents_.end(), isDead),
                         newComponents_.end());
    toWake_.erase(std::remove_if(toWake_.begin(), toWake_.end(), isDead), toWake_.end());

    std::unordered_set<const GameObject*> doomedSet(doomed.begin(), doomed.end());
    creationOrder_.erase(std::remove_if(creationOrder_.begin(), creationOrder_.end(),
                                        [&](GameObject* o) { return doomedSet.count(o) > 0; }),
                         creationOrder_.end());
    // Children before parents, so no parent is freed while a child still points at it.
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) FreeObject(**it);
  }
}

void World::FreeObject(GameObject& object) {
  if (object.parent_) {
    auto& siblings = object.parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &object), siblings.end());
    object.parent_ = nullptr;
  }
  // Needed when a child was flagged before its parent: the queue is then child, parent, the
  // reverse walk frees the parent first, and the child must not keep a pointer to it.
  for (auto* child : object.children_) child->parent_ = nullptr;
  object.children_.clear();
  for (auto& c : object.components_) {
    ComponentSlot& cs = componentSlots_[c->handle_.index - 1];
    cs.component = nullptr;
    // Makes old handles stale: one with generation 1 no longer matches a slot at 2, even after the
    // slot is reused.
    ++cs.generation;
    freeComponentSlots_.push_back(c->handle_.index - 1);
  }
  uint32_t slot = object.handle_.index - 1;
  ObjectSlot& os = objectSlots_[slot];
  // Ownership is taken out and the tables are updated before the object is destroyed, so code run
  // by its destructor already gets null for this handle.
  std::unique_ptr<GameObject> owned = std::move(os.object);
  ++os.generation;
  freeObjectSlots_.push_back(slot);
  --liveObjects_;
  ++freedObjects_;
  owned.reset();
}

// ---------------------------------------------------------------- scenes

void World::RegisterScene(const std::string& name, SceneBuilder builder) {
  scenes_[name] = std::move(builder);
}

bool World::HasScene(const std::string& name) const {
  return scenes_.count(name) > 0;
}

std::vector<std::string> World::SceneNames() const {
  std::vector<std::string> names;
  names.reserve(scenes_.size());
  for (const auto& entry : scenes_) names.push_back(entry.first);
  return names;
}

void World::LoadScene(const std::string& name) {
  if (inFrame_) {
    pendingScene_ = name;
    return;
  }
  PerformSceneLoad(name);
}

void World::PerformSceneLoad(const std::string& requested) {
  GuardIteration("World::LoadScene");
  std::string name = requested;
  if (!HasScene(name)) {
    if (!fallbackScene_.empty() && HasScene(fallbackScene_) && name != fallbackScene_) {
      log_.Write("there is no scene \"" + name + "\"; opening \"" + fallbackScene_ + "\" instead");
      name = fallbackScene_;
    } else {
      log_.Write("there is no scene \"" + name + "\"; staying in \"" + activeScene_ + "\"");
      return;
    }
  }
  // Only the flag on a root counts; MarkRemoved takes the whole tree below it, and a surviving
  // root keeps its tree.
  for (auto* object : creationOrder_)
    if (!object->parent_ && !object->survivesLoads_) MarkRemoved(*object);
  // Runs while activeScene_ still has the old name, so teardown hooks see the scene they belonged
  // to.
  FlushRemovals();
  physicsAccumulator_ = 0.0;
  activeScene_ = name;
  ++sceneLoads_;
  // A copy, so the running builder stays intact if it registers a scene under its own name.
  SceneBuilder builder = scenes_[name];
  BeginBuild();
  try {
    builder(*this);
  } catch (...) {
    // Balances the depth before rethrowing; otherwise later components would stay queued and never
    // wake.
    EndBuild();
    throw;
  }
  EndBuild();
}

// ---------------------------------------------------------------- dispatch

namespace {
template <class Fn>
void SendTo(GameObject& self, Fn&& fn) {
  if (self.IsRemoved() || !self.ActiveInHierarchy()) return;
  // Indexed, with the size read each time, because a hook may add components and reallocate the
  // vector.
  for (size_t i = 0; i < self.Components().size(); ++i) {
    Component& c = *self.Components()[i];
    if (!c.IsActiveAndEnabled()) continue;
    fn(c);
    if (self.IsRemoved()) return;
  }
}
}  // namespace

// Notifies self alone; the other object hears of the contact only through a second call with the
// arguments swapped.
void World::SendCollisionEnter(GameObject& self, GameObject& other) {
  if (other.IsRemoved()) return;
  SendTo(self, [&](Component& c) { c.OnCollisionEnter(other); });
}

void World::SendCollisionStay(GameObject& self, GameObject& other) {
  if (other.IsRemoved()) return;
  SendTo(self, [&](Component& c) { c.OnCollisionStay(other); });
}

void World::SendTriggerEnter(GameObject& self, GameObject& other) {
  if (other.IsRemoved()) return;
  SendTo(self, [&](Component& c) { c.OnTriggerEnter(other); });
}

void World::SendPostRender(GameObject& self) {
  SendTo(self, [&](Component& c) { c.OnPostRender(); });
}

}  // namespace engine
