/*
 * Builds the developer read-outs once, as an object tree that survives scene loads. A dark strip
 * holds three labels, fed by components for frame rate, quality and screen size, and a button.
 * Pressing the button reaches a ButtonSystem, which owns the captions in both languages and writes
 * to a separate counters label that starts hidden.
 */
#include "game/scenes/diagnostics_overlay.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_label.h"
#include "engine/ui/ui_event.h"
#include "game/diagnostics/button_system.h"
#include "game/diagnostics/fps.h"
#include "game/diagnostics/quality_test.h"
#include "game/diagnostics/screen_info.h"
#include "game/scenes/scene_parts.h"
#include "game/scenes/strings_table.h"

namespace game {

namespace {

using engine::GameObject;
namespace ui = engine::ui;

// Over the settings panel too.
constexpr int kDiagnosticsCanvasOrder = 20;
// On a canvas 720 high the bottom edge is at -360; the 48-high strip spans -359 to -311, just
// inside it.
constexpr float kStripY = -335.0f;
constexpr glm::vec4 kPlateColor{0.0f, 0.0f, 0.0f, 0.6f};
constexpr glm::vec4 kFigureColor{0.6f, 1.0f, 0.6f, 1.0f};

// Returns the label, not the object, so the caller can either hand it to a component elsewhere or
// reach its object through it.
ui::Label* Figure(engine::World& inputWorld, GameObject& inputParent, const char* inputName,
                  float inputX) {
  GameObject* object =
      CreatePlaceholder(inputWorld, inputParent, inputName, {inputX, 0.0f}, {160.0f, 44.0f});
  auto* label = object->AddComponent<ui::Label>();
  label->fontSize = 26.0f;
  label->color = kFigureColor;
  label->wrap = false;
  return label;
}

}  // namespace

GameObject* CreateDiagnosticsOverlay(engine::World& inputWorld, DiagnosticsCamera inputCamera) {
  // Must be matched by the EndBuild at the end; a return added in between would leave the build
  // open.
  inputWorld.BeginBuild();
  GameObject* root = CreateCanvas(inputWorld);
  root->SetName("Diagnostics");
  root->DontDestroyOnLoad();
  // Still below the white flash (100) and the portrait cover (200), which are drawn over the
  // read-outs.
  root->GetComponent<ui::Canvas>()->sortingOrder = kDiagnosticsCanvasOrder;
  root->AddComponent<DiagnosticsCameraHook>()->camera = inputCamera;

  GameObject* strip =
      CreatePlaceholder(inputWorld, *root, "Read-outs", {0.0f, kStripY}, {640.0f, 48.0f});
  strip->AddComponent<ui::Image>()->color = kPlateColor;
  // The plate lets presses through to the scene below; only the button's own image is meant to
  // take them.
  strip->GetComponent<ui::Image>()->raycastTarget = false;
  strip->AddComponent<FPS>()->_Label = Figure(inputWorld, *strip, "FPS", -230.0f);
  // QualityTest and ScreenInfo sit on their label's own object, while FPS sits on the strip and is
  // given its label.
  Figure(inputWorld, *strip, "Quality Level", -90.0f)->Object().AddComponent<QualityTest>();
  Figure(inputWorld, *strip, "Screen Size", 60.0f)->Object().AddComponent<ScreenInfo>();

  GameObject* records =
      CreatePlaceholder(inputWorld, *strip, "Button System", {245.0f, 0.0f}, {130.0f, 40.0f});
  records->AddComponent<ui::Image>()->color = {0.25f, 0.25f, 0.3f, 1.0f};
  auto* button = records->AddComponent<ui::Button>();
  CreateTextLabel(inputWorld, *records, "Label", "diag.button", {0.0f, 0.0f}, {126.0f, 38.0f},
                  24.0f, {}, TextFollow::EVERY_FRAME);

  // The counters in a dark rim, readable over any scene; the button shows and hides them.
  GameObject* counters =
      CreatePlaceholder(inputWorld, *root, "Records", {0.0f, kStripY + 80.0f}, {760.0f, 90.0f});
  auto* countersLabel = counters->AddComponent<ui::RichLabel>();
  countersLabel->fontSize = 28.0f;
  countersLabel->outlineWidth = 0.6f;
  auto* system = records->AddComponent<ButtonSystem>();
  system->_Label = countersLabel;
  // Both languages' captions are stored now, as this overlay is not rebuilt with each scene.
  for (int language = 0; language < 2; ++language)
    system->captions[size_t(language)] = {GameStrings().Text("diag.stage1_clears", language),
                                          GameStrings().Text("diag.last_clears", language),
                                          GameStrings().Text("diag.times", language)};
  button->onClick.AddListener(ui::Bind(system, &ButtonSystem::Onclick));
  // Hidden until the button is pressed. ButtonSystem is on the button's object, so it stays active
  // while the counters are off.
  counters->SetActive(false);
  inputWorld.EndBuild();
  return root;
}

}  // namespace game
