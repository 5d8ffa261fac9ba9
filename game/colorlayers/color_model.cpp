#include "game/colorlayers/color_model.h"

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"

namespace game {

int ColorIndexFromName(std::string_view name) {
  for (int i = 0; i < COLOR_COUNT; ++i)
    if (COLOR_NAMES[i] == name) return i;
  return -1;
}

void InstallGameLayers(engine::LayerTable& layers) {
  layers.SetName(8, LAYER_GROUND);
  layers.SetName(9, LAYER_HIDING_GROUND);
  layers.SetName(10, LAYER_PEOPLE);
  layers.SetName(11, LAYER_HIDING_PEOPLE);
  layers.SetName(12, LAYER_DEBRIS);
}

void ConfigureGameCollisions(engine::Physics2D& physics, const engine::LayerTable& layers) {
  const int ground = layers.NameToLayer(LAYER_GROUND);
  const int hidingGround = layers.NameToLayer(LAYER_HIDING_GROUND);
  const int people = layers.NameToLayer(LAYER_PEOPLE);
  const int hidingPeople = layers.NameToLayer(LAYER_HIDING_PEOPLE);
  const int debris = layers.NameToLayer(LAYER_DEBRIS);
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
  self.SetLayer(layer);
  for (engine::GameObject* child : self.Children()) SetLayerRecursively(*child, layer);
}

}  // namespace game
