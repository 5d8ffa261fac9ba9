/*
 * Supplies the building blocks of the front scenes: camera, physics layers, floor, backdrop,
 * block-letter title, running figures, texts, buttons and covers. World objects carry the physics,
 * while the floor's look and the title are drawn on the canvas, so both sides rely on the same
 * number of canvas units per world unit. InstallFrontPhysics has to run before CreateFrontFloor,
 * which asks for the ground layer by name. Figures are returned as templates that build on demand.
 * The flash and the portrait cover get canvases of their own, ordered above the scene's.
 */
#include "game/scenes/front_parts.h"

#include <algorithm>
#include <array>
#include <map>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/post_processing.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_label.h"
#include "engine/ui/ui_event.h"
#include "game/colorlayers/color_model.h"
#include "game/frontend/effect_select_white.h"
#include "game/frontend/ending_people.h"
#include "game/frontend/front_scene_names.h"
#include "game/frontend/title_people.h"
#include "game/rendering/main_camera_setting.h"
#include "game/scenes/setting_panel_part.h"
#include "game/scenes/ui_build.h"
#include "game/services/stage_manager.h"
#include "game/walkers/people.h"
#include "game/walkers/walker_templates.h"
#include "game/widgets/canvas_fill.h"
#include "game/widgets/image_resize.h"
#include "game/widgets/portrait_notice.h"
#include "game/widgets/screen_edge_anchor.h"
#include "game/widgets/text_blink.h"
#include "game/widgets/texture_owner.h"

namespace game {

namespace {

using engine::GameObject;
using engine::World;
namespace ui = engine::ui;
namespace render = engine::render;

constexpr glm::vec4 kButtonColor{0.16f, 0.16f, 0.2f, 0.92f};
constexpr glm::vec4 kFloorColor{0.58f, 0.59f, 0.63f, 1.0f};

// A canvas of its own, drawn over the scene's main one by `inputSortingOrder`.
GameObject* OverlayCanvas(World& inputWorld, const std::string& inputName, int inputSortingOrder) {
  // With EXPAND the whole 1280 by 720 area stays visible and the canvas grows along the roomier
  // side: a 1920 by 1200 window scales by 1.5 and gives a canvas of 1280 by 800.
  GameObject* object = inputWorld.CreateObject(inputName);
  object->AddComponent<ui::Canvas>()->sortingOrder = inputSortingOrder;
  auto* scaler = object->AddComponent<ui::CanvasScaler>();
  scaler->referenceResolution = {1280.0f, 720.0f};
  scaler->screenMatchMode = ui::CanvasScaler::ScreenMatchMode::EXPAND;
  return object;
}

// ---- the block letters: five rows, top first; '#' is a block.
using Glyph = std::vector<std::string>;

// Rows of one glyph must be equally long, since its width is read from the first row. Widths
// differ between glyphs: 2 for the space, 5 for M and W, 4 for the rest. A character without an
// entry is skipped in both measuring and drawing.
const std::map<char, Glyph>& BlockFont() {
  static const std::map<char, Glyph> font = {
      {'C', {".###", "#...", "#...", "#...", ".###"}},
      {'H', {"#..#", "#..#", "####", "#..#", "#..#"}},
      {'R', {"###.", "#..#", "###.", "#.#.", "#..#"}},
      {'O', {".##.", "#..#", "#..#", "#..#", ".##."}},
      {'M', {"#...#", "##.##", "#.#.#", "#...#", "#...#"}},
      {'A', {".##.", "#..#", "####", "#..#", "#..#"}},
      {'W', {"#...#", "#...#", "#.#.#", "#.#.#", ".#.#."}},
      {'L', {"#...", "#...", "#...", "#...", "####"}},
      {'K', {"#..#", "#.#.", "##..", "#.#.", "#..#"}},
      {' ', {"..", "..", "..", "..", ".."}},
  };
  return font;
}

// Drawing indexes this many rows in each glyph, so one with fewer rows would be read past its end.
constexpr int kGlyphRows = 5;

// The colour of each letter of the title: "CHROMA" round the ring, "WALK" in the ring's
// dark.
glm::vec4 TitleLetterColor(size_t inputIndex) {
  // The index counts characters, spaces included. In "CHROMA WALK" the indices 0 to 5 take colours
  // 1 to 6, and the letters from 7 on take colour 0.
  static constexpr std::array<int, 6> kChroma = {1, 2, 3, 4, 5, 6};
  return inputIndex < kChroma.size() ? ColorValue(kChroma[inputIndex]) : ColorValue(0);
}

// The game's name as a picture: each block a tile of its letter's colour, lit from above
// (a lighter top edge, a darker lower and right edge) over a soft shadow. Straight RGBA,
// rows from the top, `inputCell` pixels a block.
struct BlockPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

// How far the blocks' shadow falls, in pixels, for blocks of this many pixels.
int BlockShadow(int inputCell) {
  // Used for drawing and for sizing the title's element, so the two agree. Integer division gives
  // 4 for 32-pixel blocks; the minimum of 1 keeps a shadow on blocks under 7 pixels.
  return std::max(1, inputCell / 7);
}

// Draws the text in two passes over the same layout: first the translucent shadows through blend,
// then the opaque blocks copied over them.
BlockPicture DrawBlockLetters(const std::string& inputText, int inputCell) {
  const glm::ivec2 size = BlockTextSize(inputText);
  const int shadow = BlockShadow(inputCell);
  BlockPicture picture;
  // Room for the shadow on the right and below, plus a clear border that goes with the one-pixel
  // shift of each block. "CHROMA WALK" is 54 columns, so at 32 pixels a block the picture is 54 *
  // 32 + 4 + 2 = 1734 wide and 166 high.
  picture.width = size.x * inputCell + shadow + 2;
  picture.height = size.y * inputCell + shadow + 2;
  picture.rgba.assign(size_t(picture.width) * size_t(picture.height) * 4, 0);
  // Lays a colour over the pixel with straight alpha. The sum is weighted by alpha and divided by
  // the resulting alpha, so a shadow on an empty pixel keeps its full colour and is not darkened
  // by the transparent black under it. The test for a > 0 avoids dividing by zero.
  auto blend = [&](int x, int y, glm::vec4 c) {
    if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) return;
    uint8_t* p = &picture.rgba[(size_t(y) * size_t(picture.width) + size_t(x)) * 4];
    const float a0 = float(p[3]) / 255.0f;
    const float a = c.a + a0 * (1.0f - c.a);
    for (int k = 0; k < 3; ++k) {
      const float under = float(p[k]) / 255.0f;
      const float mixed = a > 0.0f ? (c[k] * c.a + under * a0 * (1.0f - c.a)) / a : 0.0f;
      // Adding 0.5 before the cast rounds to the nearest byte, as the cast alone would cut the
      // fraction off.
      p[k] = uint8_t(std::clamp(mixed, 0.0f, 1.0f) * 255.0f + 0.5f);
    }
    p[3] = uint8_t(a * 255.0f + 0.5f);
  };
  // At 32 pixels a block the gap is 2 on each side and the bevel 4, which leaves a tile of 28 with
  // 4 pixels between neighbours.
  const int gap = std::max(1, inputCell / 16);
  const int bevel = std::max(1, inputCell / 8);
  // Two passes: every shadow first, so no shadow falls over a block beside it.
  for (int pass = 0; pass < 2; ++pass) {
    // Starts again at zero in each pass so that shadows and blocks land on the same columns.
    int column = 0;
    for (size_t letter = 0; letter < inputText.size(); ++letter) {
      auto it = BlockFont().find(inputText[letter]);
      // An unknown character takes no column, just as in BlockTextSize, but it still uses up a
      // colour index.
      if (it == BlockFont().end()) continue;
      const Glyph& glyph = it->second;
      const glm::vec4 face = TitleLetterColor(letter);
      // A block is opaque: its pixels are its colours as they are, lit edge, dark edge or
      // face, with nothing to blend.
      auto bytes = [](glm::vec3 c) {
        std::array<uint8_t, 4> out{};
        for (int k = 0; k < 3; ++k)
          out[size_t(k)] = uint8_t(std::clamp(c[k], 0.0f, 1.0f) * 255.0f + 0.5f);
        out[3] = 255;
        return out;
      };
      // The lit edge goes 35% of the way to white and the dark edge keeps 72% of the face: a
      // channel of 0.5 becomes 0.675 and 0.36.
      const std::array<uint8_t, 4> lit = bytes(glm::mix(glm::vec3(face), glm::vec3(1.0f), 0.35f));
      const std::array<uint8_t, 4> dark = bytes(glm::vec3(face) * 0.72f);
      const std::array<uint8_t, 4> plain = bytes(glm::vec3(face));
      for (int row = 0; row < kGlyphRows; ++row) {
        for (int cx = 0; cx < int(glyph[size_t(row)].size()); ++cx) {
          if (glyph[size_t(row)][size_t(cx)] != '#') continue;
          const int x0 = (column + cx) * inputCell + gap + 1, y0 = row * inputCell + gap + 1;
          const int edge = inputCell - 2 * gap;
          for (int y = 0; y < edge; ++y) {
            for (int x = 0; x < edge; ++x) {
              if (pass == 0) {
                // The shadow is shifted 4 pixels right and down at 32 pixels a block, which
                // exactly fills the seam up to the next tile.
                blend(x0 + x + shadow, y0 + y + shadow, {0.08f, 0.08f, 0.14f, 0.22f});
                continue;
              }
              const int px = x0 + x, py = y0 + y;
              // Blocks are copied without going through blend, so they need a bounds check of
              // their own. Coordinates cannot be negative here, as x0 and y0 start above zero.
              if (px >= picture.width || py >= picture.height) continue;
              // The top edge is tested first, so the upper right corner is lit. On a 28-pixel tile
              // rows 0 to 3 are lit; below them the last four rows and the last four columns are
              // dark.
              const std::array<uint8_t, 4>& c = y < bevel                                ? lit
                                                : y >= edge - bevel || x >= edge - bevel ? dark
                                                                                         : plain;
              std::copy(c.begin(), c.end(),
                        &picture.rgba[(size_t(py) * size_t(picture.width) + size_t(px)) * 4]);
            }
          }
        }
      }
      // One empty column follows each letter; BlockTextSize counts the same way and then drops the
      // last one.
      column += int(glyph.front().size()) + 1;
    }
  }
  return picture;
}

}  // namespace

// The anchor runs from -1 to 1 on each axis, and the offset leads inwards from there: (1, 1) with
// (-70, -70) is the top right corner, 70 units in.
void AnchorToScreenEdge(GameObject& inputElement, glm::vec2 inputAnchor, glm::vec2 inputOffset) {
  auto* anchor = inputElement.AddComponent<ScreenEdgeAnchor>();
  anchor->anchor = inputAnchor;
  anchor->offset = inputOffset;
}

// ---------------------------------------------------------------------------------------
// The world

GameObject* CreateFrontCamera(World& inputWorld, glm::vec2 inputCenter) {
  GameObject* object = inputWorld.CreateObject("Main Camera");
  object->SetTag("MainCamera");
  // The camera stands at z -10, so objects with a larger z lie farther back.
  object->GetTransform().SetLocalPosition({inputCenter, -10.0f});
  auto* camera = object->AddComponent<render::Camera>();
  // The view's height and kCanvasUnitsPerWorldUnit must fit together, or the floor drawn on the
  // canvas would part from the figures running in the world. At 80 units a world unit, a canvas
  // 720 high shows nine world units.
  camera->orthographicSize = StageManager::angleOfView;
  camera->backgroundColor = kFrontBackground;
  object->AddComponent<render::PostProcessing>();
  object->AddComponent<TitleMainCameraSetting>()->qualityProfiles = {
      render::PostProcessProfile::High(), render::PostProcessProfile::Medium()};
  return object;
}

void InstallFrontPhysics(World& inputWorld) {
  InstallGameLayers(inputWorld.Layers());
  // A world without physics still gets its layers; only the collision rules are left out.
  if (auto* physics = inputWorld.TryGet<engine::Physics2D>())
    ConfigureGameCollisions(*physics, inputWorld.Layers());
}

GameObject* CreateFrontFloor(World& inputWorld, GameObject& inputCanvas, float inputMinX,
                             float inputMaxX, float inputTop, float inputCameraY) {
  constexpr float kThickness = 0.7f;
  // What the figures stand on: a static block on "Ground", seen through the canvas.
  GameObject* floor = inputWorld.CreateObject("Floor");
  floor->SetLayer(inputWorld.Layers().NameToLayer(LAYER_GROUND));
  // The block's centre lies half a thickness below inputTop, so its upper face is exactly at
  // inputTop: a top of 0 puts the centre at -0.35.
  floor->GetTransform().SetLocalPosition(
      {(inputMinX + inputMaxX) * 0.5f, inputTop - kThickness * 0.5f, 0.0f});
  // The collider is a unit square, so the scale alone gives its size: from -24 to 24 it becomes 48
  // by 0.7.
  floor->GetTransform().SetLocalScale({inputMaxX - inputMinX, kThickness, 1.0f});
  floor->AddComponent<engine::BoxCollider2D>(glm::vec2(1.0f));

  // Its look, on the canvas (80 canvas units a world unit on every screen shape), so a
  // scene draws no mesh before its first figure comes into view: a grey slab and under it
  // the ring's colours side by side, repeating.
  const float top = (inputTop - inputCameraY) * kCanvasUnitsPerWorldUnit;
  // Only the height is taken relative to the camera; the horizontal figures hold for a camera at x
  // 0. A floor from -24 to 24 is 3840 canvas units wide and 56 thick.
  const float width = (inputMaxX - inputMinX) * kCanvasUnitsPerWorldUnit;
  const float centreX = (inputMinX + inputMaxX) * 0.5f * kCanvasUnitsPerWorldUnit;
  const float thickness = kThickness * kCanvasUnitsPerWorldUnit;
  // An empty parent at the floor's middle, so the slab and the tiles can be placed from x 0.
  GameObject* look =
      CreateUiElement(inputWorld, &inputCanvas, "Floor Look", {centreX, 0.0f}, {0.0f, 0.0f});
  GameObject* slab = CreateUiElement(inputWorld, look, "Floor Slab", {0.0f, top - thickness * 0.5f},
                                     {width, thickness});
  // None of the floor's pictures take presses, so a tap on the floor is not caught by them.
  AddImage(*slab, ui::ImageShape::RECTANGLE, kFloorColor)->raycastTarget = false;
  // A lighter strip 6 high inside the slab's top: its centre is 3 below the upper edge, so the two
  // edges meet.
  GameObject* edge = CreateUiElement(inputWorld, slab, "Floor Edge",
                                     {0.0f, thickness * 0.5f - 3.0f}, {width, 6.0f});
  AddImage(*edge, ui::ImageShape::RECTANGLE, glm::mix(kFloorColor, glm::vec4(1.0f), 0.3f))
      ->raycastTarget = false;
  const float tile = kCanvasUnitsPerWorldUnit;
  int colour = 0;
  // Only whole tiles are laid, from the left edge on. The extra 0.5 absorbs rounding, so a width
  // of 3840 gets all 48 tiles and does not lose the last.
  for (float x = -width * 0.5f; x + tile <= width * 0.5f + 0.5f; x += tile) {
    // Each piece fills 92% of its 80 units, which leaves 6.4 between colours, and hangs from 7 to
    // 25 units below the slab.
    GameObject* piece =
        CreateUiElement(inputWorld, look, "Floor Tile", {x + tile * 0.5f, top - thickness - 16.0f},
                        {tile * 0.92f, 18.0f});
    AddImage(*piece, ui::ImageShape::RECTANGLE, ColorValue(colour))->raycastTarget = false;
    colour = (colour + 1) % RING_COLOR_COUNT;
  }
  // The physical block is returned, not its look on the canvas.
  return floor;
}

// One disc of radius 1 serves all the ripples, so an object's scale is its radius. Each ripple has
// its own material because its colour differs.
void CreateBackdropRipples(World& inputWorld, glm::vec2 inputCenter) {
  static const render::MeshPtr disc = render::Mesh::Disc(1.0f, 96);
  struct Ripple {
    glm::vec2 at;
    float radius;
    int colour;
  };
  // Pale rounds of colour, as a colour change leaves them, half off the screen's edges.
  static constexpr Ripple kRipples[] = {
      {{-8.4f, 4.4f}, 3.6f, 5},
      {{8.6f, -4.2f}, 4.2f, 3},
      {{9.4f, 4.6f}, 2.0f, 8},
      {{-9.6f, -4.8f}, 2.4f, 7},
  };
  GameObject* group = inputWorld.CreateObject("Backdrop Ripples");
  // At z 2 the group lies behind the figures' plane. The ripples are placed relative to it and so
  // move with the camera: centred on y 2, the first one ends up at y 6.4.
  group->GetTransform().SetLocalPosition({inputCenter, 2.0f});
  for (const Ripple& r : kRipples) {
    // Only 18% of the colour is mixed into the background, and the material itself needs no
    // transparency for the pale look.
    auto material = render::MakeColorMaterial(
        "Backdrop Ripple", glm::mix(kFrontBackground, ColorValue(r.colour), 0.18f));
    material->SetShader(render::shaders::kUnlit);
    GameObject* object = inputWorld.CreateObject("Ripple", group);
    object->GetTransform().SetLocalPosition({r.at, 0.0f});
    object->GetTransform().SetLocalScale({r.radius, r.radius, 1.0f});
    object->AddComponent<render::MeshRenderer>(disc, material);
  }
}

// Counts each known glyph's width plus one, then removes the gap after the last: "CH" gives 4 + 1
// + 4 + 1 - 1 = 9 columns. An empty text, or one with no known letter, gives 0 columns and still
// five rows.
glm::ivec2 BlockTextSize(const std::string& inputText) {
  int columns = 0;
  for (char c : inputText) {
    auto it = BlockFont().find(c);
    if (it != BlockFont().end()) columns += int(it->second.front().size()) + 1;
  }
  return {columns > 0 ? columns - 1 : 0, kGlyphRows};
}

GameObject* CreateBlockTitle(World& inputWorld, GameObject& inputParent,
                             const std::string& inputName, glm::vec2 inputCenter, float inputCell) {
  // Drawn at one and a half times its size in canvas units, so it stays sharp on a
  // 1080-row screen.
  constexpr int kPixelsPerCell = 32;
  const glm::ivec2 cells = BlockTextSize(kBlockTitleText);
  const int shadow = BlockShadow(kPixelsPerCell);
  // Must match the size DrawBlockLetters works out. It is computed here as well because the
  // element gets its size even when no picture is drawn.
  const glm::ivec2 pixels = cells * kPixelsPerCell + glm::ivec2(shadow + 2);
  // Canvas units per picture pixel: a block of 13.6 units, as in the ending, gives 13.6 / 32 =
  // 0.425.
  const float scale = inputCell / float(kPixelsPerCell);
  GameObject* object = CreateUiElement(inputWorld, &inputParent, inputName, inputCenter,
                                       {float(pixels.x) * scale, float(pixels.y) * scale});
  auto* image = object->AddComponent<ui::Image>();
  image->raycastTarget = false;
  // A run that draws no frames (headless) never shows it: its picture is not drawn.
  const auto* render = inputWorld.TryGet<render::RenderSystem>();
  auto* drawer = inputWorld.TryGet<render::ScreenDrawer>();
  // Drawn when there is a drawer and either no render system at all or one that draws frames.
  // Otherwise the image stays without a sprite.
  if (drawer && (!render || render->DrawsFrames())) {
    const BlockPicture picture = DrawBlockLetters(kBlockTitleText, kPixelsPerCell);
    // The texture is made for this title alone, so it is kept by a component on the same object as
    // the image that shows it.
    auto* owner = object->AddComponent<TextureOwner>();
    owner->texture = drawer->CreateTexture(picture.width, picture.height, picture.rgba.data());
    image->sprite = ui::Sprite::Texture(owner->texture);
  }
  return object;
}

// ---------------------------------------------------------------------------------------
// Figures

engine::ObjectTemplate FrontFigureTemplate(FrontFigure inputKind, int inputColor,
                                           float inputStartTime, glm::vec3 inputPosition) {
  engine::ObjectTemplate t;
  t.name = inputKind == FrontFigure::TITLE ? "Title People" : "Ending People";
  // Captures by value, because the template may be built long after this function has returned.
  // Each build gives a new figure with the same colour, place and start time.
  t.build = [=](World& inputBuildWorld) {
    GameObject* root = PeopleTemplate().build(inputBuildWorld);
    root->SetName(inputKind == FrontFigure::TITLE ? "Title People" : "Ending People");
    root->GetTransform().SetPosition(inputPosition);
    auto* people = root->GetComponent<People>();
    auto* body = root->GetComponent<engine::Rigidbody2D>();
    people->isSound = false;  // they land every cycle; a title is no place for thuds
    // The colour is applied only if the figure has a renderer. The index is used unchecked, so
    // inputColor must lie within ColorMaterials.
    if (PeopleFigure* figure = people->_Renderer.Get())
      figure->SetSharedMaterial(ColorMaterials()[size_t(inputColor)]);
    // Both kinds get the same four values and differ only in the component that drives them.
    if (inputKind == FrontFigure::TITLE) {
      auto* runner = root->AddComponent<TitlePeople>();
      runner->_Rigidbody2D = body;
      runner->_People = people;
      runner->AnimeIndex = inputColor;
      // Starts the runner partway through its cycle. The caller must choose inputPosition to suit
      // this time, as nothing here checks that they agree.
      runner->timeElapsed = inputStartTime;
    } else {
      auto* runner = root->AddComponent<EndingPeople>();
      runner->_Rigidbody2D = body;
      runner->_People = people;
      runner->AnimeIndex = inputColor;
      runner->timeElapsed = inputStartTime;
    }
    return root;
  };
  return t;
}

// ---------------------------------------------------------------------------------------
// The canvas

GameObject* CreateFrontText(World& inputWorld, GameObject& inputParent,
                            const std::string& inputName, const std::string& inputTextId,
                            glm::vec2 inputPosition, glm::vec2 inputSize, float inputFontSize,
                            glm::vec4 inputColor, TextFollow inputFollow) {
  GameObject* object =
      CreateUiElement(inputWorld, &inputParent, inputName, inputPosition, inputSize);
  auto* label = object->AddComponent<ui::RichLabel>();
  label->fontSize = inputFontSize;
  label->color = inputColor;
  // A light rim keeps dark text readable where a figure or a block runs behind it.
  label->outlineColor = {1.0f, 1.0f, 1.0f, 0.85f};
  label->outlineWidth = 0.35f;
  // The localizers get the font size as well, cut to a whole number, so a fractional size would
  // differ from the label's own.
  AddRichTextLocalizers(*object, inputTextId, int(inputFontSize), inputFollow);
  return object;
}

GameObject* CreateTapPrompt(World& inputWorld, GameObject& inputCanvas,
                            const std::string& inputTextId, glm::vec2 inputPosition,
                            TextFollow inputFollow) {
  GameObject* prompt =
      CreateFrontText(inputWorld, inputCanvas, "Text Tap", inputTextId, inputPosition,
                      {1000.0f, 80.0f}, 44.0f, kFrontInk, inputFollow);
  prompt->AddComponent<TextBlink>();
  // Starts hidden: the scene, or a manager that is given the prompt, has to switch it on.
  prompt->SetActive(false);
  return prompt;
}

GameObject* CreateRoundButton(World& inputWorld, GameObject& inputCanvas,
                              const std::string& inputName, ui::ImageShape inputIcon,
                              glm::vec2 inputAnchor, glm::vec2 inputOffset, ui::Button*& outButton,
                              float inputSize) {
  // The position of zero is only a placeholder; the ScreenEdgeAnchor added next decides where the
  // button goes.
  GameObject* object =
      CreateUiElement(inputWorld, &inputCanvas, inputName, {0.0f, 0.0f}, {inputSize, inputSize});
  AnchorToScreenEdge(*object, inputAnchor, inputOffset);
  AddImage(*object, ui::ImageShape::CIRCLE, kButtonColor);
  outButton = object->AddComponent<ui::Button>();
  GameObject* icon = CreateUiElement(inputWorld, object, "Icon", {0.0f, 0.0f},
                                     {inputSize * 0.58f, inputSize * 0.58f});
  // The icon takes no presses, so a tap on it reaches the circle that carries the button.
  AddImage(*icon, inputIcon, glm::vec4(1.0f))->raycastTarget = false;
  return object;
}

GameObject* CreateLabelButton(World& inputWorld, GameObject& inputCanvas,
                              const std::string& inputName, ui::ImageShape inputIcon,
                              const std::string& inputTextId, glm::vec2 inputAnchor,
                              glm::vec2 inputOffset, glm::vec2 inputSize, ui::Button*& outButton,
                              TextFollow inputFollow) {
  GameObject* object =
      CreateUiElement(inputWorld, &inputCanvas, inputName, {0.0f, 0.0f}, inputSize);
  AnchorToScreenEdge(*object, inputAnchor, inputOffset);
  // A corner value of half the height rounds the ends fully, and the icon is centred in the left
  // one.
  AddImage(*object, ui::ImageShape::ROUNDED_RECTANGLE, kButtonColor, inputSize.y * 0.5f);
  outButton = object->AddComponent<ui::Button>();
  const float iconSize = inputSize.y * 0.56f;
  // For a button of 300 by 60 the icon's centre is at -120 and the text is 300 - 60 - 12 = 228
  // wide. It then runs from -90 to 138, 12 short of the right edge. The width must exceed the
  // height by more than 12 to leave any text room.
  const float left = -inputSize.x * 0.5f + inputSize.y * 0.5f;
  GameObject* icon =
      CreateUiElement(inputWorld, object, "Icon", {left, 0.0f}, {iconSize, iconSize});
  AddImage(*icon, inputIcon, glm::vec4(1.0f))->raycastTarget = false;
  const float textWidth = inputSize.x - inputSize.y - 12.0f;
  GameObject* text = CreateUiElement(inputWorld, object, "Label",
                                     {left + inputSize.y * 0.5f + textWidth * 0.5f, 0.0f},
                                     {textWidth, inputSize.y});
  auto* label = text->AddComponent<ui::RichLabel>();
  // The label has a single line's height, so a long text must not wrap.
  label->wrap = false;
  AddRichTextLocalizers(*text, inputTextId, int(inputSize.y * 0.42f), inputFollow);
  return object;
}

GameObject* CreateFrontSettingPanel(World& inputWorld, GameObject& inputCanvas,
                                    TextFollow inputFollow) {
  // Only a place for the panel's open button: the panel receives it through the options, and the
  // anchor holds it in the top right corner.
  GameObject* place =
      CreateUiElement(inputWorld, &inputCanvas, "Button Setting", {0.0f, 0.0f}, {88.0f, 88.0f});
  AnchorToScreenEdge(*place, {1.0f, 1.0f}, {-70.0f, -70.0f});
  SettingPanelOptions options;
  options.openButton = SettingOpenButton::SETTING;
  options.openButtonPlace = place;
  options.textFollow = inputFollow;
  return CreateSettingPanel(inputWorld, inputCanvas, options).group;
}

EffectSelectWhite* CreateWhiteFlash(World& inputWorld) {
  // Order 100 puts the flash over the scene and the diagnostics (20) but under the portrait cover
  // (200).
  GameObject* canvas = OverlayCanvas(inputWorld, "Canvas White Flash", 100);
  GameObject* object =
      CreateUiElement(inputWorld, canvas, kWhiteFlashName, {0.0f, 0.0f}, {1280.0f, 720.0f});
  object->AddComponent<ImageResize>();
  object->AddComponent<CanvasFill>();  // and on, as the window changes size
  auto* image = AddImage(*object, ui::ImageShape::RECTANGLE, {1.0f, 1.0f, 1.0f, 0.0f});
  // The flash never takes a press: a second tap while it runs still counts as a tap.
  image->raycastTarget = false;
  // The image starts both fully transparent and disabled; the EffectSelectWhite below is given it
  // to drive.
  image->SetEnabled(false);
  auto* flash = object->AddComponent<EffectSelectWhite>();
  flash->_Image = image;
  return flash;
}

void CreatePortraitCover(World& inputWorld) {
  GameObject* canvas = OverlayCanvas(inputWorld, "Canvas Portrait", 200);
  GameObject* guard =
      CreateUiElement(inputWorld, canvas, "Portrait Notice", {0.0f, 0.0f}, {0.0f, 0.0f});
  // The notice sits on the guard and not on the content it shows and hides, so it stays active
  // while the content is off.
  auto* notice = guard->AddComponent<PortraitNotice>();
  GameObject* content = CreateUiElement(inputWorld, guard, "Content", {0.0f, 0.0f}, {0.0f, 0.0f});
  GameObject* backdrop =
      CreateUiElement(inputWorld, content, "Backdrop", {0.0f, 0.0f}, {1280.0f, 720.0f});
  // Unlike the phone and its glass, the backdrop is left able to take presses, so taps do not go
  // through the cover to the scene.
  AddImage(*backdrop, ui::ImageShape::RECTANGLE, {0.1f, 0.1f, 0.13f, 0.97f});
  // A screen on its side, turning: what the player is asked to do.
  GameObject* phone =
      CreateUiElement(inputWorld, content, "Phone", {0.0f, 140.0f}, {150.0f, 260.0f});
  AddImage(*phone, ui::ImageShape::ROUNDED_RECTANGLE, glm::vec4(1.0f), 24.0f)->raycastTarget =
      false;
  // A quarter turn shows the 150 by 260 shape lying down, 260 wide and 150 high; the glass is its
  // child and turns with it.
  phone->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
  GameObject* glass = CreateUiElement(inputWorld, phone, "Screen", {0.0f, 0.0f}, {124.0f, 210.0f});
  AddImage(*glass, ui::ImageShape::ROUNDED_RECTANGLE, ColorValue(5), 12.0f)->raycastTarget = false;
  GameObject* text = CreateFrontText(inputWorld, *content, "Text Turn", "title.turn_screen",
                                     {0.0f, -120.0f}, {1000.0f, 200.0f}, 56.0f, glm::vec4(1.0f));
  // The light rim is meant for dark text; this text is white on a dark backdrop, so it is removed.
  text->GetComponent<ui::RichLabel>()->outlineWidth = 0.0f;
  notice->_Content = content;
  notice->_Backdrop = backdrop->GetComponent<ui::RectTransform>();
  // Hidden from the start; PortraitNotice has been given the content and the backdrop just above.
  content->SetActive(false);
}

}  // namespace game
