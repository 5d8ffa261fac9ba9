#include "game/colorlayers/color_circle_controller_no_inst.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/ui_system.h"
#include "game/services/audio_manager.h"
#include "game/services/game_state.h"
#include "game/services/stage_manager.h"

namespace game {

bool ColorCircleControllerNoInst::InputAllowed() const {
  const GameState state = gameState;
  if (state != GameState::START && state != GameState::INGAME && state != GameState::TUTORIAL_COLOR)
    return false;
  engine::GameObject* panel = LiveObject(_SettingPanel);
  return !(panel && panel->ActiveInHierarchy());
}

void ColorCircleControllerNoInst::Update() {
  if (InputAllowed()) {
    CheckMouseInput();
    return;
  }
  // The ring closes when the stage leaves play or the settings panel opens.
  if (engine::GameObject* ring = LiveObject(_ColorCircle); ring && ring->ActiveSelf())
    ring->SetActive(false);
}

void ColorCircleControllerNoInst::CheckMouseInput() {
  auto* input = GetWorld().TryGet<engine::input::Input>();
  if (!input) return;
  engine::GameObject* ring = LiveObject(_ColorCircle);

  // Only a press asks whether the pointer is over a control: the walk through the canvas
  // is the dearest thing in a frame without input.
  if (input->GetMouseButtonDown() &&
      !engine::ui::IsPointerOverControl(GetWorld(), input->FirstTouchId())) {
    if (const std::optional<glm::vec3> position = PointerWorldPosition()) {
      mouseButtonDownWorldPosition = *position;
      if (ring) {
        ring->SetActive(true);
        ring->GetTransform().SetPosition(*position);
      }
    }
  }
  if (input->GetMouseButtonUp() && ring && ring->ActiveSelf()) ring->SetActive(false);

  if (input->GetMouseButton() && ring && ring->ActiveSelf()) {
    const std::optional<glm::vec3> current = PointerWorldPosition();
    if (!current) return;
    const glm::vec3 offset = *current - mouseButtonDownWorldPosition;
    const int sector = RingSectorAt(glm::vec2(offset), ring->GetTransform().LocalScale().x,
                                    int(materialColor.size()));
    if (sector >= 0 && sector != backGroundColor) ChangeColor(sector);
  }
}

int ColorCircleControllerNoInst::GetLivingPeople() const {
  int living = 0;
  for (int k = 0; k < peopleObjectLength; ++k)
    if (IsLive(peopleObject[size_t(k)].sceneObject)) ++living;
  return living;
}

void ColorCircleControllerNoInst::ChangeColorTutorial(int inputColor) {
  if (inputColor == backGroundColor) return;
  ChangeColor(inputColor);
}

void ColorCircleControllerNoInst::ChangeColor(int inputColor) {
  if (!HasColor(inputColor)) {
    GetWorld().GetLog().Write("Color circle: no colour material for colour " +
                              std::to_string(inputColor) + "; the background stays");
    return;
  }
  // 1-3: the colour, its sound, and a ripple from the ring's centre.
  backGroundColor = inputColor;
  if (AudioManager* audio = AudioManager::instance.Get()) audio->PlayOneSound(inputColor);
  engine::GameObject* ring = LiveObject(_ColorCircle);
  const glm::vec3 centre = ring ? ring->GetTransform().Position() : mouseButtonDownWorldPosition;
  MakeColorCircleLayer(inputColor, glm::vec2(centre));
  // 4-5: layers first, while everything is still active: the outline render below tells
  // hidden from shown by layer alone.
  CheckLayerStageColor(inputColor);
  CheckLayerPeopleColor(inputColor);
  // 6-7: the outline picture, shown when outlines are on. What comes back with this
  // colour is shown first: still inactive, it would be missing from the picture until
  // the next change.
  ShowReturningColor(inputColor);
  RenderEdgeCamera();
  if (engine::GameObject* image = LiveObject(_EdgeImageObject);
      image && StageManager::edgeEnable == 0 && !image->ActiveSelf())
    image->SetActive(true);
  // 8-9: out of sight and out of the physics.
  CheckActiveStageColor(inputColor);
  CheckActivePeopleColor(inputColor);
}

}  // namespace game
