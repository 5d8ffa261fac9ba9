#pragma once
#include <glm/glm.hpp>
#include <memory>

#include "engine/core/component.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine
namespace engine::render {
class Material;
class Mesh;
}  // namespace engine::render

namespace game {

// Every colour the ring offers also has a shape, so that no choice depends on telling
// hues apart: blocks, walkers and the ring's sectors carry their colour's symbol. The
// shapes differ in outline, not only in fill, and stay apart at the size of the narrowest
// block of a stage. Pink and white, which the ring never offers and so never hide, have
// none.
enum class ColorSymbolShape { NONE, RING, TRIANGLE, DIAMOND, STAR, PLUS, BAR, SQUARE, CRESCENT };

// Black ring, red triangle, orange diamond, yellow star, green plus, cyan bar, blue square,
// purple crescent; NONE for the others.
ColorSymbolShape ColorSymbolShapeOf(int inputColor);

// The symbol as a flat mesh within the unit square round the origin (z = 0), or null for
// a colour without one. Made once and shared.
std::shared_ptr<engine::render::Mesh> ColorSymbolMesh(int inputColor);

// The ink the symbol is drawn in on its own colour: near black on the light colours,
// near white on the dark ones, so it stands out in colour and in grey alike.
glm::vec4 ColorSymbolInk(int inputColor);
std::shared_ptr<engine::render::Material> ColorSymbolMaterial(int inputColor);

// The symbols keep a layer of their own: the colour changes move their owners between
// the shown and hiding layers but leave the symbols on it, so the outline camera, which
// does not see it, never outlines a symbol.
inline constexpr const char* LAYER_COLOR_SYMBOL = "Color Symbol";
inline constexpr int kColorSymbolLayer = 13;

// On each symbol object: the colour it shows. Its renderer is on while the setting
// "ColorSymbolEnable" is 0.
class ColorSymbol : public engine::Component {
 public:
  int color = -1;

  // The setting is known once the store of the first scene has woken, after the scene
  // was built: a symbol built with it looks again when it wakes.
  void Awake() override;
  // Shows `inputColor`'s symbol (none for a colour without one).
  void Show(int inputColor);
};

// A symbol object "Color Symbol" under `inputParent` at the local place and size given,
// showing `inputColor`.
engine::GameObject* CreateColorSymbol(engine::World& inputWorld, engine::GameObject& inputParent,
                                      int inputColor, glm::vec3 inputLocalPosition,
                                      glm::vec2 inputLocalSize);

// Symbols across the face of a box-shaped block (a unit cube scaled by its transform)
// towards the camera: one every so often along its length and height, each a fixed size
// in the world whatever the block's proportions. Nothing for a colour without a symbol.
void AddBlockSymbols(engine::World& inputWorld, engine::GameObject& inputBlock, int inputColor);

// World size of a block's symbols, and the spacing they are laid at.
float BlockSymbolSize(glm::vec2 inputBlockSize);
inline constexpr float kBlockSymbolSpacing = 1.25f;

// Turns every symbol of the world on or off at once, as the setting changes.
void ShowColorSymbols(engine::World& inputWorld, bool inputShown);
bool ColorSymbolsShown();

}  // namespace game
