#include "game/colorlayers/color_circle_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/ui_system.h"
#include "game/services/audio_manager.h"
#include "game/services/game_state.h"

namespace game {

void ColorCircleController::Update() {
  const GameState state = gameState;
  if (state == GameState::START || state == GameState::INGAME) CheckMouseInput();
}

void ColorCircleController::CheckMouseInput() {
  auto* input = GetWorld().TryGet<engine::input::Input>();
  if (!input) return;
  // Nothing to do without a press, a hold or a release: the canvas is not asked then.
  if (!input->GetMouseButtonDown() && !input->GetMouseButton() && !input->GetMouseButtonUp())
    return;
  if (engine::ui::IsPointerOverControl(GetWorld(), input->FirstTouchId())) return;

  if (input->GetMouseButtonDown()) {
    if (const std::optional<glm::vec3> position = PointerWorldPosition()) {
      mouseButtonDownWorldPosition = *position;
      // A ring whose release was missed (it came over a control) would otherwise stay
      // on screen for good: the new press takes its place.
      if (engine::GameObject* previous = LiveObject(instColorCircle)) previous->Destroy();
      instColorCircle.Reset();
      if (templateColorCircle)
        instColorCircle = templateColorCircle.Instantiate(GetWorld(), *position);
    }
  }
  if (input->GetMouseButtonUp()) {
    if (engine::GameObject* ring = LiveObject(instColorCircle)) ring->Destroy();
  }
  if (input->GetMouseButton()) {
    const std::optional<glm::vec3> current = PointerWorldPosition();
    if (!current) return;
    const glm::vec3 offset = *current - mouseButtonDownWorldPosition;
    const int sector =
        RingSectorAt(glm::vec2(offset), templateColorCircleScale, int(materialColor.size()));
    if (sector >= 0 && sector != backGroundColor) ChangeColor(sector);
  }
}

void ColorCircleController::ChangeColor(int inputColor) {
  if (!HasColor(inputColor)) return;
  backGroundColor = inputColor;
  if (AudioManager* audio = AudioManager::instance.Get()) audio->PlaySound(inputColor);
  // Without a ring (its press was not seen) the ripple starts where the press was stored.
  engine::GameObject* ring = LiveObject(instColorCircle);
  const glm::vec3 centre = ring ? ring->GetTransform().Position() : mouseButtonDownWorldPosition;
  MakeColorCircleLayer(inputColor, glm::vec2(centre));
  CheckLayerStageColor(inputColor);
  CheckLayerPeopleColor(inputColor);
  ShowReturningColor(inputColor);  // into the outline picture, as in the stage's controller
  RenderEdgeCamera();
  if (engine::GameObject* image = LiveObject(_EdgeImageObject); image && !image->ActiveSelf())
    image->SetActive(true);
  CheckActiveStageColor(inputColor);
  CheckActivePeopleColor(inputColor);
}

}  // namespace game
