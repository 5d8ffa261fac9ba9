/*
 * Keeps a material's inputs by property name and answers for unset ones with a default, so a
 * reader needs no check first. The Make functions fill new materials through the setters, which
 * raise the version.
 */
#include "engine/render/material.h"

#include <atomic>
#include <cmath>

namespace engine::render {

// Numbers start at 1; relaxed order is enough because only their uniqueness matters.
uint64_t Material::Identity::Next() {
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

Material::Material(std::string name, std::string shader)
    : name_(std::move(name)), shader_(std::move(shader)) {}

glm::vec4 Material::GetColor(const std::string& property) const {
  auto it = colors_.find(property);
  if (it != colors_.end()) return it->second;
  // An unset main colour multiplies by one; any other colour adds nothing.
  return property == kColorProperty ? glm::vec4(1.0f) : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
}

float Material::GetFloat(const std::string& property, float fallback) const {
  auto it = floats_.find(property);
  return it == floats_.end() ? fallback : it->second;
}

TextureId Material::GetTexture(const std::string& property) const {
  auto it = textures_.find(property);
  return it == textures_.end() ? TextureId{} : it->second;
}

void Material::SetTexture(const std::string& property, TextureId texture) {
  // An empty id removes the entry, so the map holds only textures that are really set.
  if (texture)
    textures_[property] = texture;
  else
    textures_.erase(property);
  ++version_;
}

MaterialPtr MakeColorMaterial(const std::string& name, const glm::vec4& color) {
  auto m = std::make_shared<Material>(name, shaders::kLit);
  m->SetColor(color);
  return m;
}

MaterialPtr MakeDepthEdgeMaterial(const glm::vec4& edgeColor, float threshold, float width) {
  auto m = std::make_shared<Material>("Depth Edge", shaders::kDepthEdge);
  m->SetColor("_EdgeColor", edgeColor);
  m->SetFloat("_Threshold", threshold);
  m->SetFloat("_Width", width);
  return m;
}

// Hue wraps, so -0.25 counts as 0.75. With h 0.25, s 1, v 1, x is 1.5: sector 1 and f 0.5 give q
// 0.5, p 0 and the colour (0.5, 1, 0).
glm::vec4 HsvToRgb(float h, float s, float v) {
  h = h - std::floor(h);
  float x = h * 6.0f;
  // The remainder catches a tiny negative hue that rounds up to 1 above: x is then 6 and must land
  // in sector 0.
  int sector = static_cast<int>(x) % 6;
  float f = x - std::floor(x);
  float p = v * (1.0f - s), q = v * (1.0f - s * f), t = v * (1.0f - s * (1.0f - f));
  switch (sector) {
    case 0:
      return {v, t, p, 1.0f};
    case 1:
      return {q, v, p, 1.0f};
    case 2:
      return {p, v, t, 1.0f};
    case 3:
      return {p, q, v, 1.0f};
    case 4:
      return {t, p, v, 1.0f};
    default:
      return {v, p, q, 1.0f};
  }
}

}  // namespace engine::render
