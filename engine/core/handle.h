#pragma once
#include <cstdint>

namespace engine {

// A generational id: a slot index plus the generation of that slot. A slot is reused
// with a higher generation once its occupant has been freed, so a stale handle never
// reaches the new occupant. Zero means "none".
struct Handle {
  uint32_t index = 0;  // slot number + 1; 0 is "none"
  uint32_t generation = 0;

  bool IsNone() const { return index == 0; }
  uint64_t Packed() const { return (uint64_t(generation) << 32) | index; }
  static Handle FromPacked(uint64_t packed) {
    return Handle{uint32_t(packed & 0xffffffffu), uint32_t(packed >> 32)};
  }
  friend bool operator==(Handle a, Handle b) = default;
};

}  // namespace engine
