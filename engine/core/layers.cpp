/*
 * Maps layer numbers 0 to 31 to optional names and back, an empty string standing for a layer
 * without one.
 */
#include "engine/core/layers.h"

#include <stdexcept>

namespace engine {

LayerTable::LayerTable() {
  names_[0] = "Default";
  names_[1] = "TransparentFX";
  names_[2] = "Ignore Raycast";
  names_[4] = "Water";
  names_[5] = "UI";
}

void LayerTable::SetName(int layer, const std::string& name) {
  if (layer < 0 || layer >= kCount) throw std::out_of_range("LayerTable: layer out of range");
  names_[layer] = name;
}

const std::string& LayerTable::Name(int layer) const {
  static const std::string kNone;
  if (layer < 0 || layer >= kCount) return kNone;
  return names_[layer];
}

int LayerTable::NameToLayer(const std::string& name) const {
  // Unnamed layers hold empty strings, so without this an empty name would find layer 3 in a fresh
  // table.
  if (name.empty()) return -1;
  for (int i = 0; i < kCount; ++i)
    if (names_[i] == name) return i;
  return -1;
}

}  // namespace engine
