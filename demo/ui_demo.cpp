/*
 * Builds a canvas of widgets in code, from a title and two labels down to a scroll view, and
 * leaves the objects in the world it is given. Element makes a child object with its size and
 * place, AddImage puts a graphic on an existing object, AddLabel makes the object as well, and
 * AddToggle combines all three into one widget. Positions are relative to the parent, so nested
 * offsets add up. The label and button boxes and the named colours are read from UiDemoLayout,
 * while its two toggle boxes repeat, as sums, offsets written out here.
 */
#include "demo/ui_demo.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/outline.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_label.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {
namespace {

GameObject* Element(World& world, const std::string& name, GameObject* parent, glm::vec2 position,
                    glm::vec2 size) {
  GameObject* o = world.CreateObject(name, parent);
  auto* rect = o->AddComponent<RectTransform>();
  rect->size = size;
  o->GetTransform().SetLocalPosition(glm::vec3(position, 0.0f));
  return o;
}

// Returns the image so that a caller can go on to set raycastTarget in the same statement. Without
// a sprite argument the image gets a default Sprite, as the background does.
Image* AddImage(GameObject* o, glm::vec4 color, Sprite sprite = {}) {
  auto* image = o->AddComponent<Image>();
  image->color = color;
  image->sprite = sprite;
  return image;
}

Label* AddLabel(World& world, const std::string& name, GameObject* parent, glm::vec2 position,
                glm::vec2 size, const std::string& text, float fontSize, glm::vec4 color,
                TextAlignment alignment = TextAlignment::MIDDLE_CENTER) {
  GameObject* o = Element(world, name, parent, position, size);
  auto* label = o->AddComponent<Label>();
  label->text = text;
  label->fontSize = fontSize;
  label->color = color;
  label->alignment = alignment;
  return label;
}

// The root panel holds the box and the text side by side; the checkmark is a child of the box and
// moves with it. The box's offset of -74 and its size of 44 are repeated in UiDemoLayout: for the
// first toggle, group 200, toggle -120 and box -74 give x = 6. Change both places together, or the
// layout no longer tells where the box stands.
Toggle* AddToggle(World& world, const std::string& name, GameObject* parent, glm::vec2 position,
                  const std::string& text, ToggleGroup* group) {
  GameObject* root = Element(world, name, parent, position, {220.0f, 64.0f});
  AddImage(root, {1.0f, 1.0f, 1.0f, 1.0f}, Sprite::Shape(ImageShape::ROUNDED_RECTANGLE, 16.0f));
  GameObject* box = Element(world, "Box", root, {-74.0f, 0.0f}, {44.0f, 44.0f});
  AddImage(box, {0.78f, 0.8f, 0.84f, 1.0f}, Sprite::Shape(ImageShape::ROUNDED_RECTANGLE, 8.0f));
  GameObject* mark = Element(world, "Checkmark", box, {0.0f, 0.0f}, {36.0f, 36.0f});
  Image* check = AddImage(mark, {0.07f, 0.72f, 0.3f, 1.0f}, Sprite::Shape(ImageShape::CHECKMARK));
  check->raycastTarget = false;
  AddLabel(world, "Label", root, {26.0f, 0.0f}, {140.0f, 56.0f}, text, 26.0f,
           {0.2f, 0.2f, 0.2f, 1.0f}, TextAlignment::MIDDLE_LEFT);
  auto* toggle = root->AddComponent<Toggle>();
  // The toggle is given the checkmark as its graphic, not the box around it.
  toggle->_Graphic = check;
  toggle->SetGroup(group);
  return toggle;
}

}  // namespace

void BuildUiDemo(World& world) {
  GameObject* canvasObject = world.CreateObject("UI Demo Canvas");
  canvasObject->AddComponent<RectTransform>();
  canvasObject->AddComponent<Canvas>();
  auto* scaler = canvasObject->AddComponent<CanvasScaler>();
  scaler->referenceResolution = {1280.0f, 720.0f};
  // As the game does it: 720 units high on 16:9 and wider screens, 1280 wide otherwise.
  const glm::vec2 screen = UiSystem::ScreenSize(world);
  // The bound lies just under 16/9 (1.77778), so a 1280 x 720 screen still counts as wide after
  // float rounding and matches the height. A 1024 x 768 screen gives 1.333 and matches the width:
  // 1280 units over 1024 pixels is a scale of 0.8, which makes the canvas 768 / 0.8 = 960 units
  // high.
  scaler->matchWidthOrHeight = screen.x / screen.y >= 1.7777f ? 1.0f : 0.0f;

  // The height is 960 rather than 720 so that the background still fills a 4:3 screen, where the
  // canvas is 1280 x 960 units.
  GameObject* background =
      Element(world, "Background", canvasObject, {0.0f, 0.0f}, {1280.0f, 960.0f});
  AddImage(background,
           glm::vec4(UiDemoLayout::kBackgroundColor[0], UiDemoLayout::kBackgroundColor[1],
                     UiDemoLayout::kBackgroundColor[2], 1.0f))
      ->raycastTarget = false;

  // The title's place and colours are not in UiDemoLayout, so they can change without touching it.
  GameObject* titleObject = Element(world, "Title", canvasObject, {0.0f, 300.0f}, {1000.0f, 80.0f});
  auto* title = titleObject->AddComponent<RichLabel>();
  title->text = "Chromawalk";
  title->fontSize = 60.0f;
  title->color = {1.0f, 0.83f, 0.0f, 1.0f};
  title->outlineColor = {0.25f, 0.15f, 0.0f, 1.0f};
  title->outlineWidth = 0.6f;

  using L = UiDemoLayout;
  // Taking the array by reference keeps its length in the type: only arrays of exactly three
  // floats compile. Alpha is fixed at 1.
  const auto color = [](const float(&c)[3]) { return glm::vec4(c[0], c[1], c[2], 1.0f); };
  const auto at = [](const L::Box& b) { return glm::vec2(b.x, b.y); };
  const auto size = [](const L::Box& b) { return glm::vec2(b.width, b.height); };
  AddLabel(world, "Label Japanese", canvasObject, at(L::kJapaneseLabel), size(L::kJapaneseLabel),
           "色を変えて、道をひらこう", 48.0f, color(L::kJapaneseColor));
  AddLabel(world, "Label English", canvasObject, at(L::kEnglishLabel), size(L::kEnglishLabel),
           "Change the colour to open the way", 40.0f, color(L::kEnglishColor));

  // A button with an icon and a text.
  GameObject* buttonObject =
      Element(world, "Button Play", canvasObject, at(L::kButton), size(L::kButton));
  AddImage(buttonObject, color(L::kButtonColor),
           Sprite::Shape(ImageShape::ROUNDED_RECTANGLE, 24.0f));
  buttonObject->AddComponent<Outline>()->effectDistance = {3.0f, -3.0f};
  GameObject* icon = Element(world, "Icon", buttonObject, {-80.0f, 0.0f}, {54.0f, 54.0f});
  AddImage(icon, {1.0f, 1.0f, 1.0f, 1.0f}, Sprite::Shape(ImageShape::ICON_PLAY))->raycastTarget =
      false;
  Label* buttonText = AddLabel(world, "Label", buttonObject, {26.0f, 0.0f}, {160.0f, 80.0f}, "Play",
                               40.0f, {1.0f, 1.0f, 1.0f, 1.0f});
  auto* button = buttonObject->AddComponent<Button>();
  // The listener is kept by the button, so it holds the label through a Ref and checks it on each
  // click instead of keeping a raw pointer. The count sits behind a shared pointer, so copies of
  // the listener share it and the lambda needs no mutable. The first click shows "Play x1".
  Ref<Label> textRef(buttonText);
  auto clicks = std::make_shared<int>(0);
  button->onClick.AddListener([textRef, clicks] {
    if (Label* l = textRef.Get()) l->text = "Play x" + std::to_string(++*clicks);
  });

  // A radio pair.
  GameObject* groupObject =
      Element(world, "Toggle Group", canvasObject, {200.0f, 10.0f}, {500.0f, 80.0f});
  auto* group = groupObject->AddComponent<ToggleGroup>();
  Toggle* on = AddToggle(world, "Toggle Music On", groupObject, {-120.0f, 0.0f}, "Music on", group);
  AddToggle(world, "Toggle Music Off", groupObject, {120.0f, 0.0f}, "Music off", group);
  // Comes after both toggles have been given the group, so the choice is made with the pair
  // complete.
  on->SetIsOn(true);

  // Every shape and icon in a row.
  const ImageShape shapes[] = {
      ImageShape::CIRCLE,       ImageShape::RING,      ImageShape::STAR,
      ImageShape::ICON_WALKER,  ImageShape::ICON_PLAY, ImageShape::ICON_RETRY,
      ImageShape::ICON_HOME,    ImageShape::ICON_GEAR, ImageShape::ICON_FAST_FORWARD,
      ImageShape::ICON_LANGUAGE};
  // One tint for each shape above, in the same order; the scroll view's tiles use them again.
  const glm::vec4 tints[] = {{0.9f, 0.2f, 0.2f, 1.0f},  {0.95f, 0.55f, 0.1f, 1.0f},
                             {1.0f, 0.83f, 0.0f, 1.0f}, {0.2f, 0.7f, 0.3f, 1.0f},
                             {0.1f, 0.7f, 0.8f, 1.0f},  {0.2f, 0.35f, 0.9f, 1.0f},
                             {0.55f, 0.3f, 0.8f, 1.0f}, {0.9f, 0.4f, 0.7f, 1.0f},
                             {0.3f, 0.3f, 0.3f, 1.0f},  {0.1f, 0.5f, 0.6f, 1.0f}};
  // The bound must match the lengths of shapes and tints. Centres run from -540 to -540 + 9 * 120
  // = 540, so the row is centred on the canvas.
  for (int i = 0; i < 10; ++i) {
    GameObject* o = Element(world, "Shape " + std::to_string(i), canvasObject,
                            {-540.0f + 120.0f * float(i), -120.0f}, {84.0f, 84.0f});
    AddImage(o, tints[i], Sprite::Shape(shapes[i]))->raycastTarget = false;
  }

  // A horizontal scroll view with a scroll bar.
  GameObject* view =
      Element(world, "Scroll View", canvasObject, {0.0f, -250.0f}, {1000.0f, 120.0f});
  AddImage(view, {0.8f, 0.84f, 0.9f, 1.0f}, Sprite::Shape(ImageShape::ROUNDED_RECTANGLE, 12.0f));
  view->AddComponent<RectMask>();
  GameObject* content = Element(world, "Content", view, {0.0f, 0.0f}, {2400.0f, 120.0f});
  // With the pivot on its left edge, the content placed at -500, half the view's width of 1000,
  // starts level with the view's left edge and runs on past the right one.
  content->GetComponent<RectTransform>()->pivot = {0.0f, 0.5f};
  content->GetTransform().SetLocalPosition({-500.0f, 0.0f, 0.0f});
  // Twenty tiles at a pitch of 120 fill the content's width of 2400 exactly; a different count or
  // pitch needs a different width. Centres run from -1140 to 1140.
  for (int i = 0; i < 20; ++i) {
    GameObject* tile = Element(world, "Tile " + std::to_string(i), content,
                               {-1140.0f + 120.0f * float(i), 0.0f}, {100.0f, 100.0f});
    // There are ten tints for twenty tiles, so the colours repeat: tile 10 has the tint of tile 0.
    AddImage(tile, tints[i % 10], Sprite::Shape(ImageShape::ROUNDED_RECTANGLE, 14.0f));
    AddLabel(world, "Number", tile, {0.0f, 0.0f}, {100.0f, 100.0f}, std::to_string(i), 40.0f,
             {1.0f, 1.0f, 1.0f, 1.0f});
  }
  GameObject* barObject =
      Element(world, "Scrollbar", canvasObject, {0.0f, -325.0f}, {1000.0f, 14.0f});
  AddImage(barObject, {0.0f, 0.0f, 0.0f, 0.12f},
           Sprite::Shape(ImageShape::ROUNDED_RECTANGLE, 7.0f));
  GameObject* handle = Element(world, "Handle", barObject, {0.0f, 0.0f}, {100.0f, 14.0f});
  AddImage(handle, {0.3f, 0.3f, 0.35f, 0.8f}, Sprite::Shape(ImageShape::ROUNDED_RECTANGLE, 7.0f));
  auto* bar = barObject->AddComponent<Scrollbar>();
  bar->_HandleRect = handle->GetComponent<RectTransform>();
  // Wired last, since it needs both the content and the bar to exist. It sits on the view, beside
  // the mask, and not on the content it scrolls.
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->_Content = content->GetComponent<RectTransform>();
  scroll->_HorizontalScrollbar = bar;
}

}  // namespace engine::ui
