#pragma once
#include <array>
#include <string>

namespace engine {

// 32 layers, each with an optional name. Layer 0 is "Default".
class LayerTable {
 public:
  static constexpr int kCount = 32;
  LayerTable();
  void SetName(int layer, const std::string& name);
  const std::string& Name(int layer) const;
  // -1 when no layer has this name.
  int NameToLayer(const std::string& name) const;
  static uint32_t Bit(int layer) { return 1u << layer; }

 private:
  std::array<std::string, kCount> names_;
};

}  // namespace engine
