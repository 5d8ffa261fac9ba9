#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/handle.h"

namespace engine {

// Box2D gives each fixture and body one pointer-sized word of user data: 32 bits on a
// 32-bit target (wasm32), too narrow for a packed 64-bit handle, whose generation would be
// cut off. The word holds the handle's 32-bit slot index alone; this table keeps the
// generation of every slot whose component is registered with the physics, so the word
// turns back into the full handle. A word of a slot no longer registered finds nothing.
class HandleTable {
 public:
  static uintptr_t UserData(Handle handle) { return uintptr_t(handle.index); }

  void Add(Handle handle) {
    if (handle.IsNone()) return;
    if (generations_.size() <= handle.index) generations_.resize(size_t(handle.index) + 1, 0);
    generations_[handle.index] = handle.generation;
    present_.resize(generations_.size(), 0);
    present_[handle.index] = 1;
  }

  void Remove(Handle handle) {
    if (handle.index < present_.size() && generations_[handle.index] == handle.generation)
      present_[handle.index] = 0;
  }

  Handle Find(uintptr_t userData) const {
    if (userData == 0 || userData >= present_.size() || !present_[userData]) return Handle{};
    return Handle{uint32_t(userData), generations_[userData]};
  }

 private:
  std::vector<uint32_t> generations_;  // by slot index
  std::vector<uint8_t> present_;
};

}  // namespace engine
