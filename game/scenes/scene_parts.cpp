/*
 * Supplies the common parts that scene builders put together: lasting services, the main camera,
 * canvases and localized labels. A builder calls CreateServices first, then makes a canvas and
 * hangs labels under it. Each label starts as a placed rectangle, receives a text component, and
 * then gets one localizer per language. TextFollow selects the localizer type, which decides
 * whether a language change shows at once or at the next load. The strings table must be loaded
 * before labels are made, since their texts are looked up during the build.
 */
#include "game/scenes/scene_parts.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/post_processing.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_label.h"
#include "engine/ui/ui_system.h"
#include "game/rendering/main_camera_setting.h"
#include "game/scenes/save_notice_part.h"
#include "game/scenes/strings_table.h"
#include "game/services/audio_manager.h"
#include "game/services/save_notice.h"
#include "game/services/stage_manager.h"
#include "game/settings/focus_pause.h"
#include "game/settings/screen_resize_watch.h"
#include "game/settings/text_localizer.h"
#include "game/settings/title_text_localizer.h"
#include "game/settings/title_tmp_text_localizer.h"
#include "game/settings/tmp_text_localizer.h"

namespace game {

// Each service has its own check, so a repeated call creates just those whose instance is not set.
void CreateServices(engine::World& inputWorld) {
  // Only the game's first scene holds the two services; they survive every later load.
  // A later store would read the whole preference store again and lose what lives in
  // memory only (the current stage that the next-stage button sets).
  // The store first: the sound service and every later component read its fields.
  if (!StageManager::instance) {
    engine::GameObject* store = inputWorld.CreateObject("Stage Manager");
    store->AddComponent<StageManager>();
    // Kept through loads with the store: game time stands still while in the background,
    // and the layout follows the window's size.
    store->AddComponent<FocusPause>();
    store->AddComponent<ScreenResizeWatch>();
  }
  if (!AudioManager::instance) CreateAudioManagerObject(inputWorld);
  if (!SaveNotice::instance) CreateSaveNotice(inputWorld);
}

// `inputFollowsGraphicsLevel` picks the component that keeps following the graphics level; without
// it the level is applied when the camera starts.
engine::GameObject* CreateMainCamera(engine::World& inputWorld, bool inputFollowsGraphicsLevel) {
  engine::GameObject* object = inputWorld.CreateObject("Main Camera");
  object->SetTag("MainCamera");
  object->GetTransform().SetLocalPosition({0.0f, 0.0f, -10.0f});
  auto* camera = object->AddComponent<engine::render::Camera>();
  // A first value only; the setting component added below applies the store's view size later.
  camera->orthographicSize = StageManager::angleOfView;
  // The store's figures are known only once the first scene's set-up has run, so the
  // view size and the graphics level are applied when the camera starts.
  object->AddComponent<engine::render::PostProcessing>();
  // The order is part of the data handed over: High is entry 0 and Medium entry 1.
  std::vector<engine::render::PostProcessProfilePtr> profiles = {
      engine::render::PostProcessProfile::High(), engine::render::PostProcessProfile::Medium()};
  if (inputFollowsGraphicsLevel)
    object->AddComponent<TitleMainCameraSetting>()->qualityProfiles = std::move(profiles);
  else
    object->AddComponent<MainCameraSetting>()->qualityProfiles = std::move(profiles);
  return object;
}

// The object is named "Canvas"; a caller that needs to tell several apart renames it, as the save
// notice does.
engine::GameObject* CreateCanvas(engine::World& inputWorld) {
  engine::GameObject* object = inputWorld.CreateObject("Canvas");
  object->AddComponent<engine::ui::Canvas>();
  auto* scaler = object->AddComponent<engine::ui::CanvasScaler>();
  scaler->referenceResolution = {1280.0f, 720.0f};
  // A screen of another shape than 16:9 gains canvas space on one axis instead of cutting off the
  // 1280 by 720 layout.
  scaler->screenMatchMode = engine::ui::CanvasScaler::ScreenMatchMode::EXPAND;
  return object;
}

// Gives a named rectangle with nothing to draw; callers add the image or label. Position and size
// are in canvas units, and the position is relative to the parent.
engine::GameObject* CreatePlaceholder(engine::World& inputWorld, engine::GameObject& inputParent,
                                      const std::string& inputName, glm::vec2 inputPosition,
                                      glm::vec2 inputSize) {
  engine::GameObject* object = inputWorld.CreateObject(inputName, &inputParent);
  auto* rect = object->AddComponent<engine::ui::RectTransform>();
  rect->SetSize(inputSize);
  rect->SetAnchoredPosition(inputPosition);
  return object;
}

// Turns the screen size in pixels into canvas units by dividing by the scaler's factor: 1920 by
// 1080 at a factor of 1.5 gives 1280 by 720. Without a scaler the factor is 1, so a unit is a
// pixel.
glm::vec2 CanvasSizeOf(engine::World& inputWorld, engine::GameObject& inputCanvas) {
  const glm::vec2 screen = engine::ui::UiSystem::ScreenSize(inputWorld);
  auto* scaler = inputCanvas.GetComponent<engine::ui::CanvasScaler>();
  const float scale = scaler ? scaler->ScaleFactorFor(screen) : 1.0f;
  // A factor of zero or less cannot be divided by usefully, so the pixel size is returned as it
  // is.
  return scale > 0.0f ? screen / scale : screen;
}

namespace {

// Languages are numbered from 0, and the number serves as the strings table's index, the
// localizer's number and the font choice. Raising the count also needs texts for the new number
// and a look at FontOf.
constexpr int kLanguages = 2;

// Language 0 gets the Japanese font and every other number the English one.
const char* FontOf(int inputLanguage) {
  return inputLanguage == 0 ? kJapaneseFont : kEnglishFont;
}

}  // namespace

// Puts a localizer for each language on the same object, each carrying its own number and finished
// text. The suffix is joined on here, so it reads the same in both languages.
void AddTextLocalizers(engine::GameObject& inputObject, const std::string& inputTextId,
                       int inputFontSize, const std::string& inputSuffix, TextFollow inputFollow) {
  for (int language = 0; language < kLanguages; ++language) {
    const std::string text = GameStrings().Text(inputTextId, language) + inputSuffix;
    if (inputFollow == TextFollow::EVERY_FRAME) {
      // This type is given no font size, so `inputFontSize` has no effect on this path and the
      // label keeps the size its creator set.
      auto* localizer = inputObject.AddComponent<TitleTextLocalizer>();
      localizer->localizeNumber = language;
      localizer->localizeText = text;
    } else {
      auto* localizer = inputObject.AddComponent<TextLocalizer>();
      localizer->localizeNumber = language;
      localizer->localizeText = text;
      localizer->localizeFontSize = inputFontSize;
    }
  }
}

// The rich-text counterpart: both localizer types also receive a size and a font, because the font
// differs by language. It takes no suffix.
void AddRichTextLocalizers(engine::GameObject& inputObject, const std::string& inputTextId,
                           int inputFontSize, TextFollow inputFollow) {
  for (int language = 0; language < kLanguages; ++language) {
    const std::string text = GameStrings().Text(inputTextId, language);
    if (inputFollow == TextFollow::EVERY_FRAME) {
      auto* localizer = inputObject.AddComponent<TitleTMPTextLocalizer>();
      localizer->localizeNumber = language;
      localizer->localizeText = text;
      localizer->localizeFontSize = inputFontSize;
      localizer->localizeFont = FontOf(language);
    } else {
      auto* localizer = inputObject.AddComponent<TMPTextLocalizer>();
      localizer->localizeNumber = language;
      localizer->localizeText = text;
      localizer->localizeFontSize = inputFontSize;
      localizer->localizeFont = FontOf(language);
    }
  }
}

engine::GameObject* CreateTextLabel(engine::World& inputWorld, engine::GameObject& inputParent,
                                    const std::string& inputName, const std::string& inputTextId,
                                    glm::vec2 inputPosition, glm::vec2 inputSize,
                                    float inputFontSize, const std::string& inputSuffix,
                                    TextFollow inputFollow) {
  engine::GameObject* object =
      CreatePlaceholder(inputWorld, inputParent, inputName, inputPosition, inputSize);
  auto* label = object->AddComponent<engine::ui::Label>();
  label->fontSize = inputFontSize;
  // The localizers take whole sizes: 30.5 on the label is passed on as 30, so fractional sizes
  // would differ between the two.
  AddTextLocalizers(*object, inputTextId, int(inputFontSize), inputSuffix, inputFollow);
  return object;
}

// Needs the rich localizers, which go with RichLabel as the plain ones go with Label; a caller
// should not mix the pairs.
engine::GameObject* CreateRichTextLabel(engine::World& inputWorld, engine::GameObject& inputParent,
                                        const std::string& inputName,
                                        const std::string& inputTextId, glm::vec2 inputPosition,
                                        glm::vec2 inputSize, float inputFontSize,
                                        TextFollow inputFollow) {
  engine::GameObject* object =
      CreatePlaceholder(inputWorld, inputParent, inputName, inputPosition, inputSize);
  auto* label = object->AddComponent<engine::ui::RichLabel>();
  label->fontSize = inputFontSize;
  AddRichTextLocalizers(*object, inputTextId, int(inputFontSize), inputFollow);
  return object;
}

}  // namespace game
