#include "engine/core/game_object.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/world.h"

namespace engine {

GameObject::GameObject(World& world, Handle handle, std::string name)
    : world_(world), handle_(handle), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer >= LayerTable::kCount)
    throw std::out_of_range("GameObject::SetLayer: layer must be 0..31");
  if (layer == layer_) return;
  layer_ = layer;
  // The components there were before the change: one a hook adds was made on the new
  // layer and has nothing to hear. Components leave an object only when it is freed.
  const size_t count = components_.size();
  for (size_t i = 0; i < count && !removed_; ++i) components_[i]->OnLayerChanged();
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::RefreshActiveInHierarchy(bool parentActive) {
  bool now = parentActive && activeSelf_;
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  world_.ObjectActivationChanged(*this, !now);
  if (children_.empty()) return;
  // Over the children there were before the hooks ran, by handle: a hook may create, move
  // or remove children. One created since came in with this object's present state, one
  // moved away is no longer this object's concern. A hook may even have turned this
  // object back, so the children follow what it is now.
  std::vector<Handle> children;
  children.reserve(children_.size());
  for (GameObject* child : children_) children.push_back(child->handle_);
  for (Handle handle : children) {
    GameObject* child = world_.LookupObject(handle);
    if (child && child->parent_ == this) child->RefreshActiveInHierarchy(activeInHierarchy_);
  }
}

bool GameObject::IsDescendantOf(const GameObject& ancestor) const {
  for (const GameObject* p = parent_; p; p = p->parent_)
    if (p == &ancestor) return true;
  return false;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent == this || (parent && parent->IsDescendantOf(*this)))
    throw std::logic_error("GameObject::SetParent: an object cannot be its own ancestor");
  if (parent && &parent->world_ != &world_)
    throw std::logic_error("GameObject::SetParent: parent belongs to another world");

  glm::vec3 position = transform_.Position();
  glm::quat rotation = transform_.Rotation();
  glm::vec3 scale = transform_.LossyScale();

  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  for (GameObject* o = parent_; o; o = o->parent_) o->placementWatches_ -= placementWatches_;
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  for (GameObject* o = parent_; o; o = o->parent_) o->placementWatches_ += placementWatches_;

  if (worldPositionStays) {
    transform_.SetPosition(position);
    transform_.SetRotation(rotation);
    glm::vec3 parentScale = parent_ ? parent_->GetTransform().LossyScale() : glm::vec3(1.0f);
    auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    transform_.SetLocalScale(
        {div(scale.x, parentScale.x), div(scale.y, parentScale.y), div(scale.z, parentScale.z)});
  }
  transform_.Touch();
  // A child of an object on its way out goes with it.
  if (parent_ && parent_->removed_) world_.Destroy(*this);
  RefreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);

  // Everyone below that was there when the parent changed hears of it, once, in a fixed
  // order (this object, then depth first from the last child); looked up by handle as
  // the hooks run, so that what a hook creates hears nothing and what it removes is
  // skipped.
  std::vector<Handle> concerned;
  std::vector<GameObject*> stack{this};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    concerned.push_back(o->handle_);
    for (GameObject* child : o->children_) stack.push_back(child);
  }
  for (Handle handle : concerned) {
    GameObject* o = world_.LookupObject(handle);
    if (!o) continue;
    const size_t count = o->components_.size();
    for (size_t i = 0; i < count && !o->removed_; ++i) o->components_[i]->OnParentChanged();
  }
}

void GameObject::WatchPlacement() {
  for (GameObject* o = this; o; o = o->parent_) ++o->placementWatches_;
}

void GameObject::UnwatchPlacement() {
  for (GameObject* o = this; o; o = o->parent_)
    if (o->placementWatches_ > 0) --o->placementWatches_;
}

GameObject* GameObject::FindChild(const std::string& name) const {
  for (auto* child : children_)
    if (child->name_ == name) return child;
  return nullptr;
}

GameObject* GameObject::FindDescendant(const std::string& name) const {
  for (auto* child : children_) {
    if (child->name_ == name) return child;
    if (auto* found = child->FindDescendant(name)) return found;
  }
  return nullptr;
}

void GameObject::Destroy(float delaySeconds) {
  world_.Destroy(*this, delaySeconds);
}

void GameObject::DontDestroyOnLoad() {
  // Only a root survives loads; a child goes to the root level first, as it would have to.
  if (parent_) SetParent(nullptr, true);
  survivesLoads_ = true;
}

bool GameObject::SurvivesLoads() const {
  const GameObject* root = this;
  while (root->parent_) root = root->parent_;
  return root->survivesLoads_;
}

void GameObject::Attach(std::unique_ptr<Component> component, std::type_index type) {
  world_.AttachComponent(*this, std::move(component), type);
}

}  // namespace engine
