#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"

namespace engine {

class World;

// True when T takes the hook from Component unchanged (an override anywhere between, or
// one that cannot be seen from here, counts as its own).
template <class T>
inline constexpr bool kKeepsBaseFixedUpdate = requires {
  requires std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
};
template <class T>
inline constexpr bool kKeepsBaseUpdate = requires {
  requires std::is_same_v<decltype(&T::Update), void (Component::*)()>;
};

// A scene object: name, tag, layer, active flag, parent and ordered children, a
// transform and an ordered list of components. Made by World::CreateObject; owned by
// the world; freed at the end of the frame in which Destroy was asked for.
class GameObject {
 public:
  GameObject(World& world, Handle handle, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  World& GetWorld() const { return world_; }
  Handle GetHandle() const { return handle_; }

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  int Layer() const { return layer_; }
  void SetLayer(int layer);

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  GameObject* Parent() const { return parent_; }
  // worldPositionStays keeps the world position, rotation and scale.
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  const std::vector<GameObject*>& Children() const { return children_; }
  GameObject* FindChild(const std::string& name) const;       // direct children
  GameObject* FindDescendant(const std::string& name) const;  // depth-first, any depth
  bool IsDescendantOf(const GameObject& ancestor) const;

  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }

  // A component that mirrors where this object is (a collider fixed in the world) watches
  // its placement: from then on every change to this transform or to one above it
  // advances Transform::WatchedPlacementClock(), so a still clock means nothing watched
  // has moved. Watches follow the object when it is reparented; each watch is undone
  // once.
  void WatchPlacement();
  void UnwatchPlacement();

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    raw->hasFixedUpdate_ = !kKeepsBaseFixedUpdate<T>;
    raw->hasUpdate_ = !kKeepsBaseUpdate<T>;
    Attach(std::move(owned), std::type_index(typeid(T)));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  // The first component of a kind (see ComponentKinds) as T, the class that names the
  // kind: no dynamic_cast.
  template <class T>
  T* GetComponentOfKind(ComponentKinds kind) const {
    for (auto& c : components_)
      if (c->IsOfKind(kind)) return static_cast<T*>(c.get());
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Depth-first from this object; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto* child : children_)
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // Removal is a request: the object (and its children) is skipped by every later hook
  // and freed at the end of the frame, or after `delaySeconds` of scaled time.
  void Destroy(float delaySeconds = 0.0f);
  bool IsRemoved() const { return removed_; }

  // Keeps this root object through scene loads.
  void DontDestroyOnLoad();
  bool SurvivesLoads() const;

 private:
  friend class World;
  friend class Transform;
  void Attach(std::unique_ptr<Component> component, std::type_index type);
  void RefreshActiveInHierarchy(bool parentActive);

  World& world_;
  Handle handle_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool removed_ = false;
  bool survivesLoads_ = false;
  std::vector<GameObject*> children_;
  uint32_t placementWatches_ = 0;  // on this object and below it
  GameObject* parent_ = nullptr;   // beside the transform: walks up the chain read both
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
