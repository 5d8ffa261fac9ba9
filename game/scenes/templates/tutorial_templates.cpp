/*
 * Builds the tutorial's pictures in code, in two kinds. World-space hints go through HintMesh:
 * discs, rings and arrows are stacked into one mesh with a colour per vertex, and the sprite draws
 * it with one material shared by all hints. Canvas pieces are small trees of UI elements holding
 * pictures, outlines or a label, and the look-alikes among them take their places from the
 * constants of the HUD layout. Every creating function returns its object inactive, so nothing
 * shows until the caller switches it on.
 */
#include "game/scenes/templates/tutorial_templates.h"

#include <array>
#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/outline.h"
#include "engine/ui/rect_transform.h"
#include "game/scenes/templates/hud_colors.h"
#include "game/scenes/templates/hud_layout.h"
#include "game/scenes/ui_build.h"
#include "game/stageplay/fake_poor_next.h"
#include "game/widgets/screen_edge_anchor.h"

namespace game {

namespace {

using engine::GameObject;
using engine::World;
namespace ui = engine::ui;
namespace render = engine::render;

using hud::kButtonColor;
using hud::kGold;
using hud::kIconGrey;
using hud::kPanelColor;
using hud::kShadowColor;
using hud::kStarGrey;
constexpr glm::vec4 kHintWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kHintRim{0.08f, 0.08f, 0.1f, 1.0f};

// ---- world-space hints

// Flat shapes in one mesh, coloured through the vertex colours. A later shape is drawn a
// little nearer the camera, so it covers the earlier ones where they overlap.
class HintMesh {
 public:
  // A disc is a ring with an inner radius of zero: its inner vertices all fall on the centre, and
  // one of the two triangles in each segment has no area.
  void Disc(glm::vec2 inputCenter, float inputRadius, glm::vec4 inputColor) {
    Ring(inputCenter, 0.0f, inputRadius, inputColor);
  }
  void Ring(glm::vec2 inputCenter, float inputInner, float inputOuter, glm::vec4 inputColor) {
    constexpr int kSegments = 40;
    const float z = NextDepth();
    // Taken before this shape adds its vertices, so that its triangles point at its own vertices
    // and not at those of shapes added earlier.
    const auto base = uint32_t(vertices_.size());
    // Runs to kSegments inclusive, which repeats the first pair of vertices at the end: 41 pairs,
    // 82 vertices. The triangle loop can then reach for the next pair without wrapping round.
    for (int i = 0; i <= kSegments; ++i) {
      const float a = 6.2831853f * float(i) / float(kSegments);
      const glm::vec2 d{std::cos(a), std::sin(a)};
      Vertex(inputCenter + d * inputInner, z, inputColor);
      Vertex(inputCenter + d * inputOuter, z, inputColor);
    }
    // Inner vertices have even offsets from the base and outer ones odd. Segment 0 has its start
    // at 0 and 1 and its end at 2 and 3, and the triangles 0 1 3 and 0 3 2 fill the band between.
    for (int i = 0; i < kSegments; ++i) {
      const uint32_t k = base + uint32_t(2 * i);
      triangles_.insert(triangles_.end(), {k, k + 1, k + 3, k, k + 3, k + 2});
    }
  }
  // A convex polygon, as a fan from its first corner.
  template <size_t N>
  void Convex(const std::array<glm::vec2, N>& inputCorners, glm::vec4 inputColor) {
    // Taken once for the whole shape, because each call of NextDepth moves on to the next layer.
    const float z = NextDepth();
    const auto base = uint32_t(vertices_.size());
    for (const glm::vec2& corner : inputCorners) Vertex(corner, z, inputColor);
    // The corners must follow one another round the edge. N of them give N - 2 triangles: four
    // corners make 0 1 2 and 0 2 3.
    for (uint32_t i = 1; i + 1 < N; ++i)
      triangles_.insert(triangles_.end(), {base, base + i, base + i + 1});
  }
  render::MeshPtr Build(const std::string& inputName) const {
    auto mesh = std::make_shared<render::Mesh>(inputName);
    mesh->SetVertices(vertices_);
    mesh->SetColors(colors_);
    mesh->SetTriangles(triangles_);
    return mesh;
  }

 private:
  // The first shape lies at z 0, the second at -0.002, the third at -0.004. The six shapes of the
  // press hint thus span only 0.01, yet no two of them share a depth where they overlap.
  float NextDepth() { return -0.002f * float(shapes_++); }
  // Vertices and colours grow together here and nowhere else, which keeps the two lists the same
  // length.
  void Vertex(glm::vec2 inputAt, float inputZ, glm::vec4 inputColor) {
    vertices_.emplace_back(inputAt, inputZ);
    colors_.push_back(inputColor);
  }
  std::vector<glm::vec3> vertices_;
  std::vector<glm::vec4> colors_;
  std::vector<uint32_t> triangles_;
  int shapes_ = 0;
};

// The dark disc goes first and the white one covers its middle, leaving a rim 0.06 wide.
void Fingertip(HintMesh& inputMesh, glm::vec2 inputCenter) {
  inputMesh.Disc(inputCenter, 0.3f, kHintRim);
  inputMesh.Disc(inputCenter, 0.24f, kHintWhite);
}

// An arrow along +y from `inputBase` to `inputTip`'s height, white or gold with a dark rim.
void Arrow(HintMesh& inputMesh, glm::vec2 inputBase, float inputLength, float inputDirection,
           glm::vec4 inputFill) {
  const float s = inputDirection;  // +1 up, -1 down
  const float head = 0.4f;
  auto at = [&](float inputX, float inputAlong) {
    return glm::vec2(inputBase.x + inputX, inputBase.y + s * inputAlong);
  };
  // Where the shaft meets the head, measured along the arrow: a length of 0.8 gives 0.4. The
  // length must exceed the head's 0.4, or the shaft has nothing left.
  const float neck = inputLength - head;
  // Both dark shapes come before both fills, so the rim of the head cannot cover the fill of the
  // shaft. The dark shaft is 0.05 wider on each side and starts 0.05 before the tail.
  inputMesh.Convex(std::array<glm::vec2, 4>{at(-0.17f, -0.05f), at(0.17f, -0.05f),
                                            at(0.17f, neck + 0.02f), at(-0.17f, neck + 0.02f)},
                   kHintRim);
  inputMesh.Convex(std::array<glm::vec2, 3>{at(-0.4f, neck - 0.05f), at(0.4f, neck - 0.05f),
                                            at(0.0f, inputLength + 0.1f)},
                   kHintRim);
  inputMesh.Convex(std::array<glm::vec2, 4>{at(-0.12f, 0.0f), at(0.12f, 0.0f), at(0.12f, neck),
                                            at(-0.12f, neck)},
                   inputFill);
  inputMesh.Convex(std::array<glm::vec2, 3>{at(-0.3f, neck), at(0.3f, neck), at(0.0f, inputLength)},
                   inputFill);
}

render::MeshPtr HintMeshFor(HintLook inputLook) {
  HintMesh mesh;
  switch (inputLook) {
    case HintLook::PRESS:
      // Each white ring lies inside a dark one added just before it, which leaves a thin rim on
      // both its edges. The rings begin at 0.5, clear of the fingertip's 0.3.
      mesh.Ring({0.0f, 0.0f}, 0.5f, 0.58f, kHintRim);
      mesh.Ring({0.0f, 0.0f}, 0.52f, 0.56f, kHintWhite);
      mesh.Ring({0.0f, 0.0f}, 0.72f, 0.78f, kHintRim);
      mesh.Ring({0.0f, 0.0f}, 0.735f, 0.765f, kHintWhite);
      Fingertip(mesh, {0.0f, 0.0f});
      return mesh.Build("Hint Press");
    case HintLook::RELEASE:
      Fingertip(mesh, {0.0f, 0.0f});
      // The rim of the tail begins at 0.42 - 0.05 = 0.37, just outside the fingertip's edge at
      // 0.3.
      Arrow(mesh, {0.0f, 0.42f}, 0.8f, 1.0f, kHintWhite);
      return mesh.Build("Hint Release");
    case HintLook::FINGER:
      Fingertip(mesh, {0.0f, 0.0f});
      return mesh.Build("Hint Finger");
    case HintLook::ARROW:
      // Its tip 0.35 below the sprite's position, its tail 0.3 above.
      Arrow(mesh, {0.0f, 0.3f}, 0.65f, -1.0f, kGold);
      return mesh.Build("Hint Arrow");
  }
  // Reached only by a value outside the enumerators; the mesh is then empty.
  return mesh.Build("Hint");
}

// Made on the first call and shared from then on, so a change to this material would show on every
// hint.
render::MaterialPtr HintMaterial() {
  // White and unlit: the vertex colours are the colours.
  static const render::MaterialPtr material = [] {
    auto m = std::make_shared<render::Material>("Tutorial Hint", render::shaders::kUnlit);
    m->SetColor(glm::vec4(1.0f));
    return m;
  }();
  return material;
}

// ---- canvas pieces

void Turn(GameObject& inputObject, float inputDegrees) {
  inputObject.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, inputDegrees});
}

}  // namespace

GameObject* CreateHintSprite(World& inputWorld, const std::string& inputName, HintLook inputLook,
                             glm::vec3 inputPosition, bool inputViewOff) {
  GameObject* sprite = inputWorld.CreateObject(inputName);
  sprite->GetTransform().SetPosition(inputPosition);
  auto* view = sprite->AddComponent<render::MeshRenderer>(HintMeshFor(inputLook), HintMaterial());
  // The renderer and the object are separate switches: with the view off, activating the object
  // alone still draws nothing.
  if (inputViewOff) view->SetEnabled(false);
  sprite->SetActive(false);
  return sprite;
}

GameObject* CreatePointerImage(World& inputWorld, GameObject& inputCanvas,
                               const std::string& inputName, bool inputPointsUp) {
  GameObject* pointer =
      CreateUiElement(inputWorld, &inputCanvas, inputName, {0.0f, 0.0f}, {64.0f, 80.0f});
  // Drawn pointing down, turned round to point up.
  GameObject* stem = CreateUiElement(inputWorld, pointer, "Stem", {0.0f, 22.0f}, {20.0f, 36.0f});
  // The head's box reaches up to 18 and the stem starts at 22 - 18 = 4, so the two overlap and
  // leave no gap.
  GameObject* head = CreateUiElement(inputWorld, pointer, "Head", {0.0f, -12.0f}, {60.0f, 60.0f});
  AddPicture(*stem, ui::ImageShape::ROUNDED_RECTANGLE, kGold, 4.0f);
  AddPicture(*head, ui::ImageShape::ICON_PLAY, kGold);
  Turn(*head, -90.0f);
  for (GameObject* part : {stem, head}) {
    auto* rim = part->AddComponent<ui::Outline>();
    rim->effectColor = {0.0f, 0.0f, 0.0f, 0.85f};
    rim->effectDistance = {2.5f, -2.5f};
  }
  // Turns stem and head together about the pointer's own position, so the stem's span of 4 to 40
  // above becomes 4 to 40 below.
  if (inputPointsUp) Turn(*pointer, 180.0f);
  pointer->SetActive(false);
  return pointer;
}

GameObject* CreateFakeStarPeople(World& inputWorld, GameObject& inputCanvas) {
  // The stage panel's layout for seven walkers with stars at three, five and seven.
  constexpr int kWalkers = 7;
  constexpr std::array<int, 3> kStars{3, 5, 7};
  constexpr int kHome = 3;
  // Room of 48 units for each walker and 32 more: 7 * 48 + 8 + 24 = 368.
  const float barHeight = float(kWalkers) * 48.0f + 8.0f + 24.0f;
  // The bar's centre, 184 - 340 + 84 = -72. The lower edge stays at -340 + 84 = -256 for any
  // number of walkers, and the bar grows upwards; here its top is at 112.
  const float h = barHeight * 0.5f - 340.0f + 84.0f;
  auto iconY = [&](int inputWalker) {
    // Centres the column of icons on the bar, walker 1 lowest: walker 1 is at -216, walker 4 at
    // -72 and walker 7 at 72.
    return h + 48.0f * float(inputWalker - 1) - 24.0f * float(kWalkers - 1);
  };

  GameObject* panel = CreateUiElement(inputWorld, &inputCanvas, "Fake Star People",
                                      hud::kStarPanel.reference, {72.0f, 720.0f});
  // The element is created at the reference position of the same place that it is then kept to, so
  // the two must name one constant.
  KeepAtHudPlace(*panel, hud::kStarPanel);
  GameObject* shadow =
      CreateUiElement(inputWorld, panel, "Image Shadow", {0.0f, h}, {72.0f, barHeight + 14.0f});
  AddPicture(*shadow, ui::ImageShape::ROUNDED_RECTANGLE, kShadowColor, 30.0f);
  GameObject* base =
      CreateUiElement(inputWorld, panel, "Image Base", {0.0f, h}, {56.0f, barHeight});
  AddPicture(*base, ui::ImageShape::ROUNDED_RECTANGLE, kPanelColor, 24.0f);
  AddLightRim(*base);
  for (int walker = 1; walker <= kWalkers; ++walker) {
    GameObject* icon = CreateUiElement(inputWorld, panel, "People Icon " + std::to_string(walker),
                                       {0.0f, iconY(walker)}, {40.0f, 40.0f});
    const bool home = walker <= kHome;
    AddPicture(*icon, ui::ImageShape::ICON_WALKER, home ? kGold : kIconGrey);
    if (home) {
      auto* rim = icon->AddComponent<ui::Outline>();
      rim->effectColor = {1.0f, 1.0f, 1.0f, 0.8f};
      rim->effectDistance = {2.0f, -2.0f};
    }
  }
  // Each marker stands level with the walker who earns it: stars 3, 5 and 7 are at -120, -24 and
  // 72. With three walkers home only the first passes the test below.
  for (size_t i = 0; i < kStars.size(); ++i) {
    GameObject* marker = CreateUiElement(inputWorld, panel, "Star Base " + std::to_string(i + 1),
                                         {52.0f, iconY(kStars[i])}, {44.0f, 44.0f});
    AddPicture(*marker, ui::ImageShape::ROUNDED_RECTANGLE, kPanelColor, 10.0f);
    AddLightRim(*marker);
    const bool earned = kStars[i] <= kHome;
    // An earned star gets a larger white star made before the coloured one, 44 against 36 units,
    // which shows as its edge.
    if (earned) {
      GameObject* rim =
          CreateUiElement(inputWorld, marker, "Star Mark Outline", {0.0f, 0.0f}, {44.0f, 44.0f});
      AddPicture(*rim, ui::ImageShape::STAR, glm::vec4(1.0f));
    }
    GameObject* mark =
        CreateUiElement(inputWorld, marker, "Star Mark Image", {0.0f, 0.0f}, {36.0f, 36.0f});
    AddPicture(*mark, ui::ImageShape::STAR, earned ? kGold : kStarGrey);
  }
  panel->SetActive(false);
  return panel;
}

GameObject* CreateFakeNext(World& inputWorld, GameObject& inputCanvas) {
  // The frame follows the screen edge while the group inside has its own position to slide in. The
  // frame stays active; the group is what is returned and switched on and off.
  GameObject* frame = CreateUiElement(inputWorld, &inputCanvas, "Fake Poor Next Frame",
                                      hud::kPoorNextFrame.reference, kReferenceCanvas);
  KeepAtHudPlace(*frame, hud::kPoorNextFrame);
  GameObject* group = CreateUiElement(inputWorld, frame, "Fake Poor Next",
                                      {PoorNextSlide::kPositionX, -460.0f}, hud::kPoorNextSize);
  group->AddComponent<FakePoorNext>();
  GameObject* plate =
      CreateUiElement(inputWorld, group, "Fake Button", {0.0f, 0.0f}, hud::kPoorNextSize);
  AddPicture(*plate, ui::ImageShape::ROUNDED_RECTANGLE, {0.95f, 0.95f, 0.97f, 1.0f}, 24.0f);
  GameObject* play = CreateUiElement(inputWorld, plate, "Icon", {70.0f, 0.0f}, {56.0f, 56.0f});
  AddPicture(*play, ui::ImageShape::ICON_PLAY, {0.15f, 0.15f, 0.18f, 1.0f});
  // The badge spans -100 to 40 and the play icon 42 to 98, so they stand side by side without
  // touching.
  GameObject* badge =
      CreateUiElement(inputWorld, plate, "One Star", {-30.0f, 0.0f}, {140.0f, 80.0f});
  auto* star = badge->AddComponent<ui::Label>();
  star->text = "\u2605";
  star->fontSize = 56.0f;
  star->color = kGold;
  star->wrap = false;
  group->SetActive(false);
  return group;
}

GameObject* CreateFakeButton(World& inputWorld, GameObject& inputCanvas,
                             const std::string& inputName, FakeButtonIcon inputIcon) {
  // The same places and sizes as the stage's buttons.
  const bool speed = inputIcon == FakeButtonIcon::SPEED;
  // One flag picks size, place and icon together. Any look other than SPEED is drawn as retry, so
  // a new enumerator needs its own case here.
  const float size = speed ? hud::kSpeedButtonSize : hud::kButtonSize;
  const HudPlace& place = speed ? hud::kSpeed : hud::kRetry;
  GameObject* button =
      CreateUiElement(inputWorld, &inputCanvas, inputName, place.reference, {size, size});
  KeepAtHudPlace(*button, place);
  AddPicture(*button, ui::ImageShape::CIRCLE, kButtonColor);
  AddLightRim(*button);
  GameObject* icon =
      CreateUiElement(inputWorld, button, "Icon", {0.0f, 0.0f}, {size * 0.6f, size * 0.6f});
  AddPicture(*icon, speed ? ui::ImageShape::ICON_FAST_FORWARD : ui::ImageShape::ICON_RETRY,
             glm::vec4(1.0f));
  button->SetActive(false);
  return button;
}

}  // namespace game
