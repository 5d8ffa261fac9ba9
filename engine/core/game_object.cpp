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
  for (auto& c : components_) c->OnLayerChanged();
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
  for (auto* child : children_) child->RefreshActiveInHierarchy(now);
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
  RefreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);

  std::vector<GameObject*> stack{this};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    for (auto& c : o->components_) c->OnParentChanged();
    for (auto* child : o->children_) stack.push_back(child);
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
