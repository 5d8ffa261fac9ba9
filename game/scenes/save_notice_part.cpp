/*
 * Builds the hidden save notice on its own canvas: root, plate, then text. The SaveNotice
 * component sits on the root and holds pointers to the plate and canvas, so the plate can be
 * switched off without switching off the component.
 */
#include "game/scenes/save_notice_part.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/scenes/scene_parts.h"
#include "game/services/save_notice.h"

namespace game {

namespace {

// Over the settings panel and the diagnostics read-outs.
constexpr int kSaveNoticeCanvasOrder = 30;
constexpr glm::vec4 kPlateColor{0.08f, 0.08f, 0.1f, 0.85f};
constexpr glm::vec4 kTextColor{1.0f, 0.92f, 0.6f, 1.0f};

}  // namespace

engine::GameObject* CreateSaveNotice(engine::World& inputWorld) {
  inputWorld.BeginBuild();
  engine::GameObject* root = CreateCanvas(inputWorld);
  root->SetName("Save Notice");
  auto* canvas = root->GetComponent<engine::ui::Canvas>();
  canvas->sortingOrder = kSaveNoticeCanvasOrder;
  auto* notice = root->AddComponent<SaveNotice>();

  // On a canvas 720 high the bottom edge is at -360; a plate 64 high centred at -296 ends at -328,
  // leaving 32 units below it.
  engine::GameObject* plate =
      CreatePlaceholder(inputWorld, *root, "Save Notice Plate", {0.0f, -296.0f}, {760.0f, 64.0f});
  auto* image = plate->AddComponent<engine::ui::Image>();
  image->color = kPlateColor;
  image->raycastTarget = false;  // a message, not a control: taps go where they went before
  // This object outlives scene loads, so a text that is localized only on load would keep the old
  // language after a change.
  engine::GameObject* text =
      CreateTextLabel(inputWorld, *plate, "Save Notice Text", "error.save", {0.0f, 0.0f},
                      {740.0f, 56.0f}, 30.0f, {}, TextFollow::EVERY_FRAME);
  if (auto* label = text->GetComponent<engine::ui::Label>()) label->color = kTextColor;
  plate->SetActive(false);
  // Both pointers are set before EndBuild closes the build, so the notice is fully wired by then.
  notice->_Plate = plate;
  notice->_Canvas = canvas;
  inputWorld.EndBuild();
  return root;
}

}  // namespace game
