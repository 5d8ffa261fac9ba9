#pragma once
#include <cstdint>

namespace engine {
class World;
}

namespace testing_support {

// A running FNV-1a hash over the state of every walker in a world: where each stands and
// how it is turned and scaled, its body's velocity, its layer and active flag, and the
// walker's own state fields, bit for bit, in creation order. Folding it in after every
// frame of a replay gives one number that changes when any walker anywhere in the play
// did anything differently.
class WalkerDigest {
 public:
  void Add(const engine::World& inputWorld);
  uint64_t Value() const { return hash_; }
  int Walkers() const { return walkers_; }  // walker-frames folded in

 private:
  void Bytes(const void* inputData, unsigned long inputSize);
  template <class T>
  void Value(const T& inputValue) {
    Bytes(&inputValue, sizeof inputValue);
  }

  uint64_t hash_ = 14695981039346656037ull;
  int walkers_ = 0;
};

}  // namespace testing_support
