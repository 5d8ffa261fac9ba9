/*
 * Builds the settings panel on a canvas of its own, with its backdrop, rows of choices, credits
 * sheet, open button and keyboard shortcuts, and offers two small extras: a plate of key help and
 * a back key. CreateSettingPanel works from the outside in, from canvas to group, backdrop and
 * panel, and a table of rows decides which settings appear. The controls find each other through
 * pointers set while building, so an object has to exist before it is handed on. The group is
 * switched off at the end, so the scene starts with the panel closed, while the open button and
 * the shortcuts stay outside it.
 */
#include "game/scenes/setting_panel_part.h"

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/ui_event.h"
#include "game/scenes/ui_build.h"
#include "game/settings/button_close_credit.h"
#include "game/settings/button_close_setting.h"
#include "game/settings/button_credit.h"
#include "game/settings/button_setting.h"
#include "game/settings/keyboard_shortcuts.h"
#include "game/settings/setting_panel_anime.h"
#include "game/settings/toggle_bgm.h"
#include "game/settings/toggle_color_symbol.h"
#include "game/settings/toggle_edge.h"
#include "game/settings/toggle_graphics.h"
#include "game/settings/toggle_image.h"
#include "game/settings/toggle_language.h"
#include "game/settings/toggle_se.h"
#include "game/stageplay/menu_panel_time.h"
#include "game/widgets/canvas_fill.h"
#include "game/widgets/image_alpha.h"

namespace game {

namespace {

using engine::GameObject;
using engine::World;
namespace ui = engine::ui;

// Drawn over everything else on the scene's canvases.
constexpr int kSettingCanvasOrder = 10;

// The panel is laid out in its own units and shown a little smaller, so that its seven
// rows fit on the 720 canvas units of a 16:9 screen. Rows stand a little closer than the
// larger shadow is high: its lowest few units pass under the next row's options.
constexpr glm::vec2 kPanelSize{1120.0f, 880.0f};
// 880 * 0.8 = 704, which leaves 8 units free above and below on a canvas 720 high.
constexpr float kPanelScale = 0.8f;
// The height the panel slides in from. Its scaled half height is 352, so at 720 its lower edge is
// at 368, just above the top of a 720-unit canvas at 360.
constexpr int kPanelStartY = 720;

constexpr float kHeaderY = 375.0f;
constexpr float kFirstRowY = 262.0f;
// Seven rows run from 262 down to 262 - 6 * 104 = -362, where the options end at -404, inside the
// panel's lower edge at -440. An eighth row would be centred at -466, outside the panel, so
// another setting needs a tighter pitch or a higher panel.
constexpr float kRowPitch = 104.0f;
// The caption spans -540 to -240, and the first option begins at -210, so a wider caption box soon
// runs into the options.
constexpr float kCaptionX = -390.0f;
constexpr glm::vec2 kCaptionSize{300.0f, 90.0f};
constexpr float kFirstOptionX = -110.0f;
// Options 200 wide leave gaps of 30. The third is centred at 350 and ends at 450, within the
// panel's edge at 560; a fourth, at 580, would not fit.
constexpr float kOptionPitch = 230.0f;
constexpr glm::vec2 kOptionSize{200.0f, 84.0f};
// The shadow sits a little below its option, so the larger "off" shadow reads as a
// raised button and the smaller "on" one as a pressed one.
constexpr glm::vec2 kShadowOffset{0.0f, -8.0f};

constexpr glm::vec4 kPanelColor{0.13f, 0.13f, 0.16f, 1.0f};
constexpr glm::vec4 kCreditColor{0.09f, 0.09f, 0.11f, 1.0f};
constexpr glm::vec4 kButtonColor{0.15f, 0.15f, 0.18f, 0.9f};
constexpr glm::vec4 kPanelButtonColor{0.3f, 0.3f, 0.36f, 1.0f};
constexpr glm::vec4 kOptionOffColor{0.32f, 0.32f, 0.38f, 1.0f};
constexpr glm::vec4 kOptionOnColor{0.1f, 0.62f, 0.3f, 1.0f};
constexpr glm::vec4 kShadowColor{0.0f, 0.0f, 0.0f, 0.45f};
constexpr glm::vec4 kTextColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kMutedTextColor{0.75f, 0.75f, 0.8f, 1.0f};

// One choice of a row. The value reaches the toggle's object through its name alone, as in
// "ToggleGraphics: 2"; the text comes from the strings table.
struct OptionSpec {
  int value;
  const char* textId;
};

// One setting: the options stand from left to right in the order of the list, and addToggle puts
// the matching component on an option's object.
struct RowSpec {
  const char* className;  // the toggles' objects are named after it, then ": " and the value
  const char* captionId;
  SettingToggle* (*addToggle)(GameObject&);
  std::vector<OptionSpec> options;
};

// Makes adding a given component a plain function, so that the table can hold it as a pointer. T
// has to derive from SettingToggle for the returned pointer to convert.
template <class T>
SettingToggle* Add(GameObject& inputObject) {
  return inputObject.AddComponent<T>();
}

// The table is built at the first call and shared by later ones. Its order is the order of the
// rows from top to bottom. In the rows with on and off, 0 is on and 1 is off, so the values must
// not be read as booleans.
const std::vector<RowSpec>& Rows() {
  static const std::vector<RowSpec> rows = {
      {"ToggleBGM", "settings.music", Add<ToggleBGM>, {{0, "settings.on"}, {1, "settings.off"}}},
      {"ToggleSE", "settings.effects", Add<ToggleSE>, {{0, "settings.on"}, {1, "settings.off"}}},
      {"ToggleEdge",
       "settings.outlines",
       Add<ToggleEdge>,
       {{0, "settings.on"}, {1, "settings.off"}}},
      {"ToggleGraphics",
       "settings.graphics",
       Add<ToggleGraphics>,
       {{0, "settings.high"}, {1, "settings.medium"}, {2, "settings.low"}}},
      {"ToggleImage",
       "settings.pictures",
       Add<ToggleImage>,
       {{0, "settings.show_pictures"}, {1, "settings.show_numbers"}}},
      {"ToggleColorSymbol",
       "settings.symbols",
       Add<ToggleColorSymbol>,
       {{0, "settings.on"}, {1, "settings.off"}}},
      {"ToggleLanguage",
       "settings.language",
       Add<ToggleLanguage>,
       {{0, "settings.japanese"}, {1, "settings.english"}}},
  };
  return rows;
}

// Makes a localized label that follows the language as the panel's options say, then sets what
// CreateTextLabel has no parameter for. It relies on the ui::Label being on the returned object
// itself.
GameObject* Text(World& inputWorld, GameObject& inputParent, const std::string& inputName,
                 const char* inputTextId, glm::vec2 inputPosition, glm::vec2 inputSize,
                 float inputFontSize, const SettingPanelOptions& inputOptions,
                 ui::TextAlignment inputAlignment = ui::TextAlignment::MIDDLE_CENTER,
                 glm::vec4 inputColor = kTextColor) {
  GameObject* object =
      CreateTextLabel(inputWorld, inputParent, inputName, inputTextId, inputPosition, inputSize,
                      inputFontSize, {}, inputOptions.textFollow);
  auto* label = object->GetComponent<ui::Label>();
  label->alignment = inputAlignment;
  label->color = inputColor;
  return object;
}

GameObject* CreateOpenButton(World& inputWorld, GameObject& inputCanvas,
                             const SettingPanelOptions& inputOptions, GameObject& inputGroup) {
  // An object given as the place is turned into the button and keeps its own name, position and
  // size; the options for these, and the canvas, then go unused. It needs a RectTransform, and it
  // must not carry a Button already, as one is added below.
  GameObject* object = inputOptions.openButtonPlace;
  if (!object)
    object = CreateUiElement(
        inputWorld, &inputCanvas,
        inputOptions.openButton == SettingOpenButton::MENU ? "Button Menu" : "Button Setting",
        inputOptions.openButtonPosition,
        {inputOptions.openButtonSize, inputOptions.openButtonSize});
  const glm::vec2 size = object->GetComponent<ui::RectTransform>()->size;
  AddImage(*object, ui::ImageShape::CIRCLE, kButtonColor);
  auto* button = object->AddComponent<ui::Button>();
  GameObject* icon = CreateUiElement(inputWorld, object, "Icon", {0.0f, 0.0f}, size * 0.6f);
  // Takes no presses, so they land on the circle, which belongs to the button.
  AddImage(*icon, ui::ImageShape::ICON_GEAR, glm::vec4(1.0f))->raycastTarget = false;
  // Both kinds of opener share this base, so the panel and the click are wired once for either.
  SettingPanelOpener* opener = nullptr;
  if (inputOptions.openButton == SettingOpenButton::MENU)
    opener = object->AddComponent<ButtonMenu>();
  else
    opener = object->AddComponent<ButtonSetting>();
  opener->_SettingPanel = &inputGroup;
  button->onClick.AddListener(ui::Bind(opener, &SettingPanelOpener::OnClick));
  return object;
}

// An × drawn from two crossed bars.
void AddCross(World& inputWorld, GameObject& inputParent, float inputLength) {
  // The thickness is 0.16 of the length and the corner radius half of that, which rounds the ends
  // fully: a length of 44 gives bars about 7 thick with a radius of 3.5.
  for (float angle : {45.0f, -45.0f}) {
    GameObject* bar = CreateUiElement(inputWorld, &inputParent, "Cross", {0.0f, 0.0f},
                                      {inputLength, inputLength * 0.16f});
    bar->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, angle});
    AddImage(*bar, ui::ImageShape::ROUNDED_RECTANGLE, kTextColor, inputLength * 0.08f)
        ->raycastTarget = false;
  }
}

void CreateRow(World& inputWorld, GameObject& inputPanel, const RowSpec& inputRow, float inputY,
               const SettingPanelOptions& inputOptions) {
  GameObject* row =
      CreateUiElement(inputWorld, &inputPanel, std::string("Setting ") + inputRow.className,
                      {0.0f, inputY}, {kPanelSize.x, kRowPitch});
  // All options of the row join this group, which ties them together as one choice.
  auto* group = row->AddComponent<ui::ToggleGroup>();
  Text(inputWorld, *row, "Caption", inputRow.captionId, {kCaptionX, 0.0f}, kCaptionSize, 38.0f,
       inputOptions, ui::TextAlignment::MIDDLE_LEFT);
  float x = kFirstOptionX;
  for (const OptionSpec& option : inputRow.options) {
    GameObject* object = CreateUiElement(
        inputWorld, row, std::string(inputRow.className) + ": " + std::to_string(option.value),
        {x, 0.0f}, kOptionSize);
    // The parts of an option are made from back to front: shadow, background, checkmark, label.
    // Another order would hide the text or the mark.
    GameObject* shadow =
        CreateUiElement(inputWorld, object, "Shadow", kShadowOffset, SettingToggle::kShadowOffSize);
    AddImage(*shadow, ui::ImageShape::ROUNDED_RECTANGLE, kShadowColor, 26.0f)->raycastTarget =
        false;
    GameObject* back = CreateUiElement(inputWorld, object, "Background", {0.0f, 0.0f}, kOptionSize);
    auto* backImage = AddImage(*back, ui::ImageShape::ROUNDED_RECTANGLE, kOptionOffColor, 22.0f);
    GameObject* mark = CreateUiElement(inputWorld, object, "Checkmark", {0.0f, 0.0f}, kOptionSize);
    // As large as the background and opaque, so when shown it replaces the grey of "off" with the
    // green of "on".
    auto* markImage = AddImage(*mark, ui::ImageShape::ROUNDED_RECTANGLE, kOptionOnColor, 22.0f);
    markImage->raycastTarget = false;
    Text(inputWorld, *object, "Label", option.textId, {0.0f, 0.0f}, kOptionSize - 12.0f, 36.0f,
         inputOptions);

    auto* toggle = object->AddComponent<ui::Toggle>();
    toggle->_TargetGraphic = backImage;
    toggle->_Graphic = markImage;
    toggle->SetGroup(group);
    SettingToggle* setting = inputRow.addToggle(*object);
    setting->_Toggle = toggle;
    setting->_ShadowImage = shadow->GetComponent<ui::RectTransform>();
    // The listener is not passed the new state, so OnToggleChange has to get it from _Toggle,
    // which is set above.
    toggle->onValueChanged.AddListener(
        ui::BindIgnoringArgs<bool>(setting, &SettingToggle::OnToggleChange));
    x += kOptionPitch;
  }
}

GameObject* CreateCreditPanel(World& inputWorld, GameObject& inputPanel,
                              const SettingPanelOptions& inputOptions) {
  GameObject* credits =
      CreateUiElement(inputWorld, &inputPanel, "Credit Panel", {0.0f, 0.0f}, kPanelSize);
  AddImage(*credits, ui::ImageShape::ROUNDED_RECTANGLE, kCreditColor, 36.0f);
  // The whole sheet is the button, so a press anywhere on it closes the credits. The tint is off
  // because it would colour the entire sheet.
  auto* button = credits->AddComponent<ui::Button>();
  button->colorTint = false;
  auto* close = credits->AddComponent<ButtonCloseCredit>();
  close->_CreditPanel = credits;
  button->onClick.AddListener(ui::Bind(close, &ButtonCloseCredit::OnClick));

  Text(inputWorld, *credits, "Credit Title", "credits.title", {0.0f, 355.0f}, {900.0f, 90.0f},
       56.0f, inputOptions);
  const char* lines[] = {"credits.game", "credits.made_by", "credits.sounds", "credits.fonts",
                         "credits.libraries"};
  // The five lines stand at 230, 125, 20, -85 and -190. Each box is 100 high, so 5 units stay
  // between them, and the last ends at -240, above the closing hint, whose box begins at -330.
  float y = 230.0f;
  for (const char* id : lines) {
    // The text id serves as the object's name as well.
    GameObject* line =
        Text(inputWorld, *credits, id, id, {0.0f, y}, {1000.0f, 100.0f}, 32.0f, inputOptions);
    line->GetComponent<ui::Label>()->lineSpacing = 1.15f;
    y -= 105.0f;
  }
  Text(inputWorld, *credits, "Credit Close", "credits.close", {0.0f, -365.0f}, {900.0f, 70.0f},
       32.0f, inputOptions, ui::TextAlignment::MIDDLE_CENTER, kMutedTextColor);
  credits->SetActive(false);
  return credits;
}

}  // namespace

SettingPanelObjects CreateSettingPanel(World& inputWorld, GameObject& inputCanvas,
                                       const SettingPanelOptions& inputOptions) {
  SettingPanelObjects out;
  GameObject* canvas = CreateCanvas(inputWorld);
  // Tells it apart from the scene's own canvas, which CreateCanvas gives the same name.
  canvas->SetName("Setting Canvas");
  canvas->GetComponent<ui::Canvas>()->sortingOrder = kSettingCanvasOrder;
  // The size to start with; the CanvasFill on the group and on the backdrop looks after it from
  // then on.
  const glm::vec2 screen = CanvasSizeOf(inputWorld, *canvas);

  out.group = CreateUiElement(inputWorld, canvas, "Setting Panel", {0.0f, 0.0f}, screen);
  out.group->AddComponent<CanvasFill>();
  // Sits on the group, so it is active together with the open panel.
  if (inputOptions.pausesGame) out.group->AddComponent<MenuPanelTime>();

  // The backdrop takes every press, so nothing under the panel can be reached.
  out.backdrop = CreateUiElement(inputWorld, out.group, "Image Dark", {0.0f, 0.0f}, screen);
  out.backdrop->AddComponent<CanvasFill>();
  // Starts fully transparent. ImageAlpha and the close button are both given this image, so they
  // act on the same darkness.
  auto* dark = AddImage(*out.backdrop, ui::ImageShape::RECTANGLE, {0.0f, 0.0f, 0.0f, 0.0f});
  out.backdrop->AddComponent<ImageAlpha>()->_DarkImage = dark;

  out.panel =
      CreateUiElement(inputWorld, out.group, "Panel", {0.0f, float(kPanelStartY)}, kPanelSize);
  // The scale applies to all children, so sizes inside the panel are in its own units: the close
  // button's 84 shows as about 67 canvas units.
  out.panel->GetTransform().SetLocalScale({kPanelScale, kPanelScale, 1.0f});
  AddImage(*out.panel, ui::ImageShape::ROUNDED_RECTANGLE, kPanelColor, 36.0f);

  Text(inputWorld, *out.panel, "Setting Title", "settings.title", {0.0f, kHeaderY}, {500.0f, 80.0f},
       52.0f, inputOptions);

  out.closeButton = CreateUiElement(inputWorld, out.panel, "Button Close Setting",
                                    {480.0f, kHeaderY}, {84.0f, 84.0f});
  AddImage(*out.closeButton, ui::ImageShape::CIRCLE, kPanelButtonColor);
  AddCross(inputWorld, *out.closeButton, 44.0f);
  auto* closeControl = out.closeButton->AddComponent<ui::Button>();
  // Usable once the first slide-in has ended.
  closeControl->interactable = false;
  // Closing involves the group, the panel's rectangle, the dark image and the button itself, so it
  // gets all four.
  auto* close = out.closeButton->AddComponent<ButtonCloseSetting>();
  close->_SettingPanelGroup = out.group;
  close->_SettingPanelRect = out.panel->GetComponent<ui::RectTransform>();
  close->_DarkImage = dark;
  close->_CloseButton = closeControl;
  closeControl->onClick.AddListener(ui::Bind(close, &ButtonCloseSetting::OnClick));

  out.creditButton =
      CreateUiElement(inputWorld, out.panel, "Button Credit", {-400.0f, kHeaderY}, {240.0f, 76.0f});
  AddImage(*out.creditButton, ui::ImageShape::ROUNDED_RECTANGLE, kPanelButtonColor, 22.0f);
  auto* creditControl = out.creditButton->AddComponent<ui::Button>();
  Text(inputWorld, *out.creditButton, "Label", "settings.credits", {0.0f, 0.0f}, {230.0f, 70.0f},
       34.0f, inputOptions);
  // Its panel is filled in further down, as the credits sheet has to be made after the rows.
  auto* credit = out.creditButton->AddComponent<ButtonCredit>();
  creditControl->onClick.AddListener(ui::Bind(credit, &ButtonCredit::OnClick));

  float y = kFirstRowY;
  for (const RowSpec& row : Rows()) {
    CreateRow(inputWorld, *out.panel, row, y, inputOptions);
    y -= kRowPitch;
  }

  // Last, so that it lies over every row when open.
  out.creditPanel = CreateCreditPanel(inputWorld, *out.panel, inputOptions);
  credit->_CreditPanel = out.creditPanel;

  auto* slide = out.panel->AddComponent<SettingPanelAnime>();
  // The same Button that was built not interactable above; the slide-in needs it to make closing
  // possible.
  slide->_CloseButton = closeControl;
  // Has to match the height the panel was built at, so both use the one constant.
  slide->_StartPositionY = kPanelStartY;

  out.group->SetActive(false);
  // Goes on the scene's canvas or on the given place, not into the group, where it would vanish
  // with the closed panel and leave nothing to press.
  out.openButton = CreateOpenButton(inputWorld, inputCanvas, inputOptions, *out.group);

  // On the canvas, which stays active, and not on the group, so the component is still there to
  // open the panel while it is closed.
  out.shortcuts = canvas->AddComponent<KeyboardShortcuts>();
  out.shortcuts->_SettingPanel = out.group;
  out.shortcuts->_OpenButton = out.openButton->GetComponent<ui::Button>();
  out.shortcuts->_CloseButton = closeControl;
  out.shortcuts->_CreditPanel = out.creditPanel;
  // The button of the whole credits sheet, so the key closes it the same way as a press.
  out.shortcuts->_CreditCloseButton = out.creditPanel->GetComponent<ui::Button>();
  return out;
}

// Two lines of help on one plate, at 19 above and below its middle. Their boxes are 38 high, so
// they meet in the middle and leave 4 units free at the plate's upper and lower edges. The plate
// takes no presses, so it does not block what lies under it.
GameObject* CreateKeysHelp(World& inputWorld, GameObject& inputCanvas, glm::vec2 inputPosition) {
  GameObject* plate =
      CreateUiElement(inputWorld, &inputCanvas, "Keys Help", inputPosition, {1180.0f, 84.0f});
  AddImage(*plate, ui::ImageShape::ROUNDED_RECTANGLE, {0.1f, 0.1f, 0.12f, 0.8f}, 18.0f)
      ->raycastTarget = false;
  // Default options, used here just for the way the labels follow the language.
  const SettingPanelOptions plain;
  Text(inputWorld, *plate, "Keys Help Keys", "howto.keys", {0.0f, 19.0f}, {1160.0f, 38.0f}, 25.0f,
       plain);
  Text(inputWorld, *plate, "Keys Help Taps", "howto.taps", {0.0f, -19.0f}, {1160.0f, 38.0f}, 25.0f,
       plain, ui::TextAlignment::MIDDLE_CENTER, kMutedTextColor);
  // The labels are found again by name, so these two names must stay the same as those given
  // above. Without wrapping, a long text stays on its line and does not run into the other.
  for (const char* name : {"Keys Help Keys", "Keys Help Taps"})
    plate->FindChild(name)->GetComponent<ui::Label>()->wrap = false;
  return plate;
}

// For a scene that wants the key without a settings panel: it sets just the scene to go back to
// and leaves the panel and button fields as they were constructed.
KeyboardShortcuts* CreateBackKey(World& inputWorld, const std::string& inputScene) {
  auto* keys = inputWorld.CreateObject("Keyboard Shortcuts")->AddComponent<KeyboardShortcuts>();
  keys->backScene = inputScene;
  return keys;
}

}  // namespace game
