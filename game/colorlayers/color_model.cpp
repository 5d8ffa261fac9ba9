/*
 * Ties the game's colours and its hiding to the engine. One index leads to a name, a drawn value
 * and a shared material, and named layers decide what collides. InstallGameLayers has to run
 * before ConfigureGameCollisions, which looks the layers up by name. SetLayerRecursively then
 * moves whole objects between those layers.
 */
#include "game/colorlayers/color_model.h"

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/material.h"
#include "game/colorlayers/color_symbols.h"

namespace game {

// Compares whole names, case included: "Red" gives 1, "red" gives -1, which must not be used as an
// index.
int ColorIndexFromName(std::string_view name) {
  for (int i = 0; i < COLOR_COUNT; ++i)
    if (COLOR_NAMES[i] == name) return i;
  return -1;
}

glm::vec4 ColorValue(int inputColorIndex) {
  // Bright and apart from each other, so every ring sector and block reads at a glance;
  // black and white are softened a little so outlines still show on them.
  static constexpr std::array<glm::vec4, COLOR_COUNT> kValues = {{
      {0.14f, 0.14f, 0.17f, 1.0f},  // Black
      {0.91f, 0.22f, 0.25f, 1.0f},  // Red
      {0.97f, 0.56f, 0.16f, 1.0f},  // Orange
      {0.98f, 0.86f, 0.23f, 1.0f},  // Yellow
      {0.30f, 0.76f, 0.36f, 1.0f},  // Green
      {0.24f, 0.80f, 0.89f, 1.0f},  // Cyan
      {0.22f, 0.40f, 0.89f, 1.0f},  // Blue
      {0.58f, 0.33f, 0.81f, 1.0f},  // Purple
      {0.97f, 0.56f, 0.73f, 1.0f},  // Pink
      {0.96f, 0.96f, 0.94f, 1.0f},  // White
  }};
  // Tested before the cast below, where -1 would turn into a huge index.
  if (inputColorIndex < 0 || inputColorIndex >= COLOR_COUNT) return {0.5f, 0.5f, 0.5f, 1.0f};
  return kValues[size_t(inputColorIndex)];
}

const std::vector<std::shared_ptr<engine::render::Material>>& ColorMaterials() {
  // Filled on the first call, in index order, so entry 6 is named "Blue" and has the value
  // ColorValue(6).
  static const std::vector<std::shared_ptr<engine::render::Material>> materials = [] {
    std::vector<std::shared_ptr<engine::render::Material>> out;
    for (int i = 0; i < COLOR_COUNT; ++i)
      out.push_back(
          engine::render::MakeColorMaterial(std::string(COLOR_NAMES[size_t(i)]), ColorValue(i)));
    return out;
  }();
  return materials;
}

void InstallGameLayers(engine::LayerTable& layers) {
  layers.SetName(8, LAYER_GROUND);
  layers.SetName(9, LAYER_HIDING_GROUND);
  layers.SetName(10, LAYER_PEOPLE);
  layers.SetName(11, LAYER_HIDING_PEOPLE);
  layers.SetName(12, LAYER_DEBRIS);
  layers.SetName(kColorSymbolLayer, LAYER_COLOR_SYMBOL);
}

void ConfigureGameCollisions(engine::Physics2D& physics, const engine::LayerTable& layers) {
  const int ground = layers.NameToLayer(LAYER_GROUND);
  const int hidingGround = layers.NameToLayer(LAYER_HIDING_GROUND);
  const int people = layers.NameToLayer(LAYER_PEOPLE);
  const int hidingPeople = layers.NameToLayer(LAYER_HIDING_PEOPLE);
  const int debris = layers.NameToLayer(LAYER_DEBRIS);
  // Debris loses all its contacts here and gets two back below, so this loop must come first; run
  // later, it would wipe out the contact with shown ground.
  for (int other = 0; other < engine::LayerTable::kCount; ++other) {
    physics.SetLayerCollision(hidingGround, other, false);
    physics.SetLayerCollision(hidingPeople, other, false);
    physics.SetLayerCollision(debris, other, false);
  }
  physics.SetLayerCollision(people, people, false);
  physics.SetLayerCollision(debris, ground, true);
  physics.SetLayerCollision(debris, debris, true);
}

void SetLayerRecursively(engine::GameObject& self, int layer) {
  // A colour symbol stays on its own layer, out of the outline camera's sight.
  if (self.Layer() == kColorSymbolLayer && layer != kColorSymbolLayer) return;
  // Reached only when the test above lets the object through, so a symbol cuts off its whole
  // branch.
  self.SetLayer(layer);
  for (engine::GameObject* child : self.Children()) SetLayerRecursively(*child, layer);
}

}  // namespace game
