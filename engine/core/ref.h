#pragma once
#include <cstddef>
#include <stdexcept>
#include <type_traits>

#include "engine/core/world.h"

namespace engine {

// A weak reference to a scene object or a component. It answers null once its target
// has been freed (at the end of the frame in which it was removed), never dangling.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {  // NOLINT: implicit on purpose, like a pointer
    if (!target) return;
    world_ = &target->GetWorld();
    handle_ = target->GetHandle();
  }

  T* Get() const {
    if (!world_ || handle_.IsNone()) return nullptr;
    if constexpr (std::is_base_of_v<GameObject, T>) {
      return static_cast<T*>(world_->LookupObject(handle_));
    } else {
      return static_cast<T*>(world_->LookupComponent(handle_));
    }
  }
  T* operator->() const {
    T* t = Get();
    if (!t) throw std::logic_error("Ref: the referenced object has been removed");
    return t;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return Get() != nullptr; }
  Handle GetHandle() const { return handle_; }
  void Reset() { *this = Ref(); }
  friend bool operator==(const Ref& a, const Ref& b) { return a.handle_ == b.handle_; }

 private:
  World* world_ = nullptr;
  Handle handle_;
};

}  // namespace engine
