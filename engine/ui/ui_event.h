#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/ref.h"

namespace engine::ui {

// A list of callbacks bound in scene builders: button clicks, toggle and scroll changes.
template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t ListenerCount() const { return listeners_.size(); }

  // Walks a copy, so a listener may add or remove listeners (or destroy the sender's
  // object) without upsetting the call in progress.
  void Invoke(Args... args) const {
    const std::vector<Listener> snapshot = listeners_;
    for (const auto& listener : snapshot)
      if (listener) listener(args...);
  }

 private:
  std::vector<Listener> listeners_;
};

// Binds a component method as a listener through a weak reference: once the component
// has been removed the listener does nothing instead of calling into freed memory.
template <class T, class... Args>
std::function<void(Args...)> Bind(T* component, void (T::*method)(Args...)) {
  Ref<T> target(component);
  return [target, method](Args... args) {
    if (T* t = target.Get()) (t->*method)(args...);
  };
}

// The same for handlers that ignore the event's arguments (a toggle's OnToggleChange()
// bound to its value-changed event).
template <class... EventArgs, class T>
std::function<void(EventArgs...)> BindIgnoringArgs(T* component, void (T::*method)()) {
  Ref<T> target(component);
  return [target, method](EventArgs...) {
    if (T* t = target.Get()) (t->*method)();
  };
}

}  // namespace engine::ui
