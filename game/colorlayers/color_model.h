#pragma once
#include <array>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class LayerTable;
class Physics2D;
}  // namespace engine
namespace engine::render {
class Material;
}  // namespace engine::render

namespace game {

// The colour index: 0..9 in this order. A colour's identity at run time is the name of its
// material, which is exactly the colour name; a stage element's colour is its tag.
inline constexpr int COLOR_COUNT = 10;
inline constexpr int RING_COLOR_COUNT = 8;  // the ring offers colours 0..7
inline constexpr std::array<std::string_view, COLOR_COUNT> COLOR_NAMES = {
    "Black", "Red", "Orange", "Yellow", "Green", "Cyan", "Blue", "Purple", "Pink", "White"};

// -1 when the name is not a colour name.
int ColorIndexFromName(std::string_view name);

// The colour each colour index is drawn in (opaque). Out-of-range indices give grey.
glm::vec4 ColorValue(int inputColorIndex);

// The ten colour materials, one per colour, indexed by colour index and named exactly by
// the colour names. Made once per process and shared by every scene: the name is the
// colour's identity, so a component compares names, never pointers, and writes go
// through a renderer's own copy.
const std::vector<std::shared_ptr<engine::render::Material>>& ColorMaterials();

// The layers that carry the hiding, and the burst's debris.
inline constexpr const char* LAYER_GROUND = "Ground";
inline constexpr const char* LAYER_HIDING_GROUND = "Hiding Ground";
inline constexpr const char* LAYER_PEOPLE = "People";
inline constexpr const char* LAYER_HIDING_PEOPLE = "Hiding People";
inline constexpr const char* LAYER_DEBRIS = "Debris";

// Gives the game's layers their names (8 "Ground", 9 "Hiding Ground", 10 "People",
// 11 "Hiding People", 12 "Debris", 13 "Color Symbol").
void InstallGameLayers(engine::LayerTable& layers);

// Walkers touch shown ground and nothing hidden, and never each other; hidden layers touch
// nothing; debris flies off shown ground and lets walkers be.
void ConfigureGameCollisions(engine::Physics2D& physics, const engine::LayerTable& layers);

// The layer of `self` and of all its descendants, inactive ones included; colour symbols
// (and what hangs under them) keep theirs.
void SetLayerRecursively(engine::GameObject& self, int layer);

}  // namespace game
