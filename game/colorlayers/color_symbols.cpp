/*
 * Builds a flat shape for each ring colour and hangs it on scene objects as child renderers. A
 * colour index picks a shape, the shape becomes a mesh, and the colour's brightness picks one of
 * two inks; meshes and inks are made on first use and shared. AddBlockSymbols places copies
 * through CreateColorSymbol, which leaves mesh, ink and visibility to ColorSymbol::Show. Show
 * follows the setting in StageManager, while ShowColorSymbols follows its caller's flag.
 */
#include "game/colorlayers/color_symbols.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "game/colorlayers/color_model.h"
#include "game/services/stage_manager.h"

namespace game {

namespace {

using engine::render::Mesh;
using engine::render::MeshPtr;

constexpr float kPi = 3.14159265f;

// A mesh from a list of triangles (three points each).
MeshPtr FromTriangles(const char* inputName, const std::vector<glm::vec2>& inputPoints) {
  std::vector<glm::vec3> vertices;
  std::vector<uint32_t> triangles;
  // Triangles share no vertices, so a point's index is the vertex count just before it is added;
  // the list's length must be a multiple of three.
  for (const glm::vec2& p : inputPoints) {
    triangles.push_back(uint32_t(vertices.size()));
    vertices.push_back(glm::vec3(p, 0.0f));
  }
  auto mesh = std::make_shared<Mesh>(inputName);
  mesh->SetVertices(std::move(vertices));
  mesh->SetTriangles(std::move(triangles));
  return mesh;
}

// Splits along the diagonal from A to C, so the corners must come in order round the outline.
void Quad(std::vector<glm::vec2>& outPoints, glm::vec2 inputA, glm::vec2 inputB, glm::vec2 inputC,
          glm::vec2 inputD) {
  outPoints.insert(outPoints.end(), {inputA, inputB, inputC, inputA, inputC, inputD});
}

void Box(std::vector<glm::vec2>& outPoints, glm::vec2 inputMin, glm::vec2 inputMax) {
  Quad(outPoints, inputMin, {inputMax.x, inputMin.y}, inputMax, {inputMin.x, inputMax.y});
}

MeshPtr BuildShape(ColorSymbolShape inputShape) {
  std::vector<glm::vec2> p;
  switch (inputShape) {
    case ColorSymbolShape::NONE:
      return nullptr;
    case ColorSymbolShape::RING: {
      constexpr int kSegments = 32;
      // Angles run clockwise from the top, 11.25 degrees a step; the last quad ends at 2π, where
      // the first began, and closes the ring.
      for (int i = 0; i < kSegments; ++i) {
        const float a = 2.0f * kPi * float(i) / kSegments;
        const float b = 2.0f * kPi * float(i + 1) / kSegments;
        const glm::vec2 da{std::sin(a), std::cos(a)}, db{std::sin(b), std::cos(b)};
        Quad(p, da * 0.28f, da * 0.5f, db * 0.5f, db * 0.28f);
      }
      break;
    }
    case ColorSymbolShape::TRIANGLE:
      p = {{0.0f, 0.5f}, {0.5f, -0.42f}, {-0.5f, -0.42f}};
      break;
    case ColorSymbolShape::DIAMOND:
      Quad(p, {0.0f, 0.5f}, {0.5f, 0.0f}, {0.0f, -0.5f}, {-0.5f, 0.0f});
      break;
    case ColorSymbolShape::STAR: {
      constexpr float kOuter = 0.52f, kInner = 0.21f;
      const glm::vec2 centre{0.0f, -0.04f};
      // Ten triangles fan out from the centre in steps of 36 degrees, running tip to notch on even
      // steps and notch to tip on odd ones. With the centre 0.04 low, the top tip lies at 0.48 and
      // the lowest two at about -0.46, inside the unit square although kOuter is over 0.5.
      for (int i = 0; i < 10; ++i) {
        const float a = kPi * float(i) / 5.0f, b = kPi * float(i + 1) / 5.0f;
        const float ra = i % 2 == 0 ? kOuter : kInner, rb = i % 2 == 0 ? kInner : kOuter;
        p.insert(p.end(), {centre, centre + glm::vec2(std::sin(a), std::cos(a)) * ra,
                           centre + glm::vec2(std::sin(b), std::cos(b)) * rb});
      }
      break;
    }
    case ColorSymbolShape::PLUS:
      Box(p, {-0.5f, -0.13f}, {0.5f, 0.13f});
      Box(p, {-0.13f, -0.5f}, {0.13f, -0.13f});
      Box(p, {-0.13f, 0.13f}, {0.13f, 0.5f});
      break;
    case ColorSymbolShape::BAR:
      Box(p, {-0.5f, -0.17f}, {0.5f, 0.17f});
      break;
    case ColorSymbolShape::SQUARE:
      Box(p, {-0.42f, -0.42f}, {0.42f, 0.42f});
      break;
    case ColorSymbolShape::CRESCENT: {
      // A disc of radius 0.5 less one of 0.42 moved right: a moon opening to the right,
      // laid as strips from its lower tip to its upper one.
      constexpr float kR = 0.5f, kr = 0.42f, kShift = 0.25f;
      // Subtracting the two circle equations leaves the x where they cross: (0.25 - 0.1764 +
      // 0.0625) / 0.5 = 0.2722, which makes tipY about 0.419.
      const float tipX = (kR * kR - kr * kr + kShift * kShift) / (2.0f * kShift);
      const float tipY = std::sqrt(kR * kR - tipX * tipX);
      constexpr int kSteps = 24;
      auto left = [&](float y) {
        return glm::vec2(-std::sqrt(std::max(0.0f, kR * kR - y * y)), y);
      };
      auto right = [&](float y) {
        return glm::vec2(kShift - std::sqrt(std::max(0.0f, kr * kr - y * y)), y);
      };
      for (int i = 0; i < kSteps; ++i) {
        const float y0 = -tipY + 2.0f * tipY * float(i) / kSteps;
        const float y1 = -tipY + 2.0f * tipY * float(i + 1) / kSteps;
        Quad(p, left(y0), right(y0), right(y1), left(y1));
      }
      break;
    }
  }
  return FromTriangles("Color Symbol", p);
}

engine::render::MaterialPtr InkMaterial(bool inputDark) {
  auto make = [](const char* inputName, glm::vec4 inputColor) {
    auto m = std::make_shared<engine::render::Material>(inputName, engine::render::shaders::kUnlit);
    m->SetColor(inputColor);
    return m;
  };
  // Both inks are made on the first call and shared, so recolouring one would change every symbol
  // drawn in it.
  static const engine::render::MaterialPtr dark =
      make("Color Symbol Dark", {0.08f, 0.08f, 0.1f, 1.0f});
  static const engine::render::MaterialPtr light =
      make("Color Symbol Light", {0.97f, 0.97f, 0.97f, 1.0f});
  return inputDark ? dark : light;
}

}  // namespace

ColorSymbolShape ColorSymbolShapeOf(int inputColor) {
  static constexpr std::array<ColorSymbolShape, RING_COLOR_COUNT> kShapes = {
      ColorSymbolShape::RING,   ColorSymbolShape::TRIANGLE, ColorSymbolShape::DIAMOND,
      ColorSymbolShape::STAR,   ColorSymbolShape::PLUS,     ColorSymbolShape::BAR,
      ColorSymbolShape::SQUARE, ColorSymbolShape::CRESCENT};
  if (inputColor < 0 || inputColor >= RING_COLOR_COUNT) return ColorSymbolShape::NONE;
  return kShapes[size_t(inputColor)];
}

MeshPtr ColorSymbolMesh(int inputColor) {
  static const std::array<MeshPtr, RING_COLOR_COUNT> meshes = [] {
    std::array<MeshPtr, RING_COLOR_COUNT> out;
    for (int i = 0; i < RING_COLOR_COUNT; ++i) out[size_t(i)] = BuildShape(ColorSymbolShapeOf(i));
    return out;
  }();
  if (inputColor < 0 || inputColor >= RING_COLOR_COUNT) return nullptr;
  return meshes[size_t(inputColor)];
}

// Orange comes to about 0.62 and gets dark ink, purple to 0.42 and gets light. An index outside
// the colour table yields grey, 0.5, and so the dark ink.
engine::render::MaterialPtr ColorSymbolMaterial(int inputColor) {
  const glm::vec4 c = ColorValue(inputColor);
  // Dark ink from about the middle grey up: red, which sits just below it, reads better
  // in white.
  const float luminance = 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
  return InkMaterial(luminance > 0.45f);
}

glm::vec4 ColorSymbolInk(int inputColor) {
  return ColorSymbolMaterial(inputColor)->Color();
}

bool ColorSymbolsShown() {
  return StageManager::colorSymbolEnable == 0;
}

void ColorSymbol::Awake() {
  Show(color);
}

// The colour is stored before the renderer is looked for, so it is kept even without one. A colour
// that has no mesh leaves the previous mesh and ink in place and only switches the renderer off.
void ColorSymbol::Show(int inputColor) {
  color = inputColor;
  auto* renderer = Object().GetComponent<engine::render::MeshRenderer>();
  if (!renderer) return;
  MeshPtr mesh = ColorSymbolMesh(inputColor);
  if (mesh) {
    renderer->SetSharedMesh(mesh);
    renderer->SetSharedMaterial(ColorSymbolMaterial(inputColor));
  }
  renderer->SetEnabled(mesh && ColorSymbolsShown());
}

engine::GameObject* CreateColorSymbol(engine::World& inputWorld, engine::GameObject& inputParent,
                                      int inputColor, glm::vec3 inputLocalPosition,
                                      glm::vec2 inputLocalSize) {
  engine::GameObject* object = inputWorld.CreateObject("Color Symbol", &inputParent);
  object->SetLayer(kColorSymbolLayer);
  object->GetTransform().SetLocalPosition(inputLocalPosition);
  object->GetTransform().SetLocalScale({inputLocalSize, 1.0f});
  MeshPtr mesh = ColorSymbolMesh(inputColor);
  // The renderer is added first because Show looks for it. For a colour without a symbol the ring
  // mesh is only a filler, and Show turns the renderer off.
  object->AddComponent<engine::render::MeshRenderer>(mesh ? mesh : ColorSymbolMesh(0),
                                                     ColorSymbolMaterial(inputColor));
  object->AddComponent<ColorSymbol>()->Show(inputColor);
  return object;
}

// Three quarters of the shorter side, capped at 0.4: a block 5 by 0.4 gets 0.3.
float BlockSymbolSize(glm::vec2 inputBlockSize) {
  return std::min(0.4f, 0.75f * std::min(inputBlockSize.x, inputBlockSize.y));
}

// The block's scale is read once, so it must be final before this call; zero or negative scales
// are turned away because the steps below divide by them.
void AddBlockSymbols(engine::World& inputWorld, engine::GameObject& inputBlock, int inputColor) {
  if (!ColorSymbolMesh(inputColor)) return;
  const glm::vec3 scale = inputBlock.GetTransform().LocalScale();
  if (scale.x <= 0.0f || scale.y <= 0.0f || scale.z <= 0.0f) return;
  const float size = BlockSymbolSize({scale.x, scale.y});
  if (size <= 0.0f) return;
  constexpr int kMostPerSide = 12;
  // On a block 5 by 0.4, across is 4, and up rounds to 0 but is raised to 1. The centres fall at
  // local x -0.375, -0.125, 0.125 and 0.375, which is 1.25 apart once scaled. Past 12 a side the
  // gaps widen instead, to about 1.67 on a length of 20.
  const int across = std::clamp(int(std::lround(scale.x / kBlockSymbolSpacing)), 1, kMostPerSide);
  const int up = std::clamp(int(std::lround(scale.y / kBlockSymbolSpacing)), 1, kMostPerSide);
  // In the block's own units, which its scale stretches: just in front of the face the
  // camera looks at (z -0.5), a little more in front the thinner the block.
  const float z = -0.5f - 0.01f / scale.z;
  // Dividing by the scale cancels the stretch inherited from the block: on the 5 by 0.4 block,
  // 0.06 by 0.75 comes out as 0.3 by 0.3.
  const glm::vec2 local{size / scale.x, size / scale.y};
  for (int i = 0; i < across; ++i)
    for (int j = 0; j < up; ++j)
      CreateColorSymbol(
          inputWorld, inputBlock, inputColor,
          {(float(i) + 0.5f) / float(across) - 0.5f, (float(j) + 0.5f) / float(up) - 0.5f, z},
          local);
}

void ShowColorSymbols(engine::World& inputWorld, bool inputShown) {
  std::vector<engine::GameObject*> stack = inputWorld.RootObjects();
  while (!stack.empty()) {
    engine::GameObject* object = stack.back();
    stack.pop_back();
    for (engine::GameObject* child : object->Children()) stack.push_back(child);
    // A colour without a mesh stays off even when symbols are turned on. The setting is neither
    // read nor written here, so the caller must keep it in step, or a later Show would follow the
    // old value.
    if (object->GetComponent<ColorSymbol>())
      if (auto* renderer = object->GetComponent<engine::render::MeshRenderer>())
        renderer->SetEnabled(inputShown &&
                             ColorSymbolMesh(object->GetComponent<ColorSymbol>()->color));
  }
}

}  // namespace game
