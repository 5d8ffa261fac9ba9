#include "game/colorlayers/color_circle_controller_no_inst.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_system.h"
#include "game/colorlayers/color_model.h"
#include "game/services/audio_manager.h"
#include "game/services/game_state.h"
#include "game/services/stage_manager.h"

namespace game {

bool ColorCircleControllerNoInst::InputAllowed() const {
  const GameState state = gameState;
  if (state != GameState::START && state != GameState::INGAME && state != GameState::TUTORIAL_COLOR)
    return false;
  // Nothing is chosen behind the player's back while the game is in the background.
  if (auto* device = GetWorld().TryGet<engine::device::Device>(); device && !device->InFocus())
    return false;
  engine::GameObject* panel = LiveObject(_SettingPanel);
  return !(panel && panel->ActiveInHierarchy());
}

void ColorCircleControllerNoInst::Update() {
  if (InputAllowed()) {
    CheckMouseInput();
    CheckKeyInput();
    if (ringMode == RingMode::KEY_SHOWN) {
      keyRingTimeLeft -= GetTime().unscaledDeltaTime;
      if (keyRingTimeLeft <= 0.0f) CloseRing();
    }
    return;
  }
  // The ring closes when the stage leaves play or the settings panel opens.
  CloseRing();
}

void ColorCircleControllerNoInst::CloseRing() {
  ringMode = RingMode::CLOSED;
  if (engine::GameObject* ring = LiveObject(_ColorCircle); ring && ring->ActiveSelf())
    ring->SetActive(false);
}

bool ColorCircleControllerNoInst::CancelRing() {
  if (ringMode == RingMode::CLOSED) return false;
  CloseRing();
  return true;
}

float ColorCircleControllerNoInst::InnerRadius(const engine::GameObject& inputRing) const {
  return 0.5f * inputRing.GetTransform().LocalScale().x;
}

void ColorCircleControllerNoInst::FrameSector(int inputSector) {
  engine::GameObject* frame = LiveObject(_ChosenSector);
  if (!frame) return;
  frame->SetActive(inputSector >= 0);
  // Sector k is centred k x 45 degrees clockwise from straight up.
  if (inputSector >= 0)
    frame->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, -45.0f * float(inputSector)});
}

void ColorCircleControllerNoInst::CheckMouseInput() {
  auto* input = GetWorld().TryGet<engine::input::Input>();
  if (!input) return;
  engine::GameObject* ring = LiveObject(_ColorCircle);
  const double now = GetTime().realtimeSinceStartup;

  if (input->GetMouseButtonDown()) {
    // Only a press asks whether the pointer is over a control: the walk through the
    // canvas is the dearest thing in a frame without input.
    const bool overControl = engine::ui::IsPointerOverControl(GetWorld(), input->FirstTouchId());
    if (ringMode == RingMode::OPEN && ring) {
      // The second tap: a sector chooses; the hole, the world beyond the ring or a
      // control closes the ring unchanged. Either way this press opens nothing.
      if (!overControl)
        if (const std::optional<glm::vec3> position = PointerWorldPosition()) {
          const glm::vec3 offset = *position - mouseButtonDownWorldPosition;
          const int sector = RingSectorAt(glm::vec2(offset), ring->GetTransform().LocalScale().x,
                                          int(materialColor.size()));
          if (sector >= 0 && sector != backGroundColor) ChangeColor(sector);
        }
      CloseRing();
      return;
    }
    if (!overControl)
      if (const std::optional<glm::vec3> position = PointerWorldPosition()) {
        mouseButtonDownWorldPosition = *position;
        if (ring) {
          ring->SetActive(true);
          ring->GetTransform().SetPosition(*position);
          FrameSector(-1);
          ringMode = RingMode::HELD;
          pressRealTime = now;
          leftHole = false;
        }
      }
  }
  if (input->GetMouseButtonUp() && ringMode == RingMode::HELD) {
    // A quick tap that never left the hole leaves the ring open for the choosing tap; a
    // press let go anywhere else, the hole included, closes it.
    if (!leftHole && now - pressRealTime <= double(kShortTapSeconds) && OtherWaysAllowed())
      ringMode = RingMode::OPEN;
    else
      CloseRing();
  }

  if (input->GetMouseButton() && ringMode == RingMode::HELD && ring && ring->ActiveSelf()) {
    const std::optional<glm::vec3> current = PointerWorldPosition();
    if (!current) return;
    const glm::vec3 offset = *current - mouseButtonDownWorldPosition;
    const float inner = InnerRadius(*ring);
    if (offset.x * offset.x + offset.y * offset.y >= inner * inner) leftHole = true;
    const int sector = RingSectorAt(glm::vec2(offset), ring->GetTransform().LocalScale().x,
                                    int(materialColor.size()));
    if (sector >= 0 && sector != backGroundColor) ChangeColor(sector);
  }
}

bool ColorCircleControllerNoInst::OtherWaysAllowed() const {
  // The tutorial teaches the drag itself, and watches the ring open and close with it.
  return gameState != GameState::TUTORIAL_COLOR;
}

void ColorCircleControllerNoInst::CheckKeyInput() {
  auto* input = GetWorld().TryGet<engine::input::Input>();
  if (!input || !OtherWaysAllowed()) return;
  const int sectors = std::min(int(materialColor.size()), RING_COLOR_COUNT);
  for (int sector = 0; sector < sectors; ++sector)
    if (input->GetKeyDown(engine::input::DigitKey(sector + 1))) ChooseSector(sector);
  if (sectors <= 0) return;
  // A controller's shoulders step round the ring from the background's colour, as a drag
  // sweeping on to the next sector would (from a colour the ring does not offer, the
  // first step lands on its first or last sector).
  const bool onRing = backGroundColor >= 0 && backGroundColor < sectors;
  if (input->GetKeyDown(engine::input::Key::PAD_RIGHT_SHOULDER))
    ChooseSector(onRing ? (backGroundColor + 1) % sectors : 0);
  if (input->GetKeyDown(engine::input::Key::PAD_LEFT_SHOULDER))
    ChooseSector(onRing ? (backGroundColor + sectors - 1) % sectors : sectors - 1);
}

void ColorCircleControllerNoInst::ChooseSector(int inputSector) {
  if (inputSector < 0 || inputSector >= std::min(int(materialColor.size()), RING_COLOR_COUNT))
    return;
  engine::GameObject* ring = LiveObject(_ColorCircle);
  if (ring && ringMode == RingMode::CLOSED) {
    // In the middle of the view, where the player's eyes are.
    glm::vec3 centre{0.0f, 0.0f, -1.0f};
    if (engine::render::Camera* camera = engine::render::Camera::Main(GetWorld())) {
      const glm::vec3 eye = camera->Object().GetTransform().Position();
      centre = {eye.x, eye.y, -1.0f};
    }
    ring->GetTransform().SetPosition(centre);
    mouseButtonDownWorldPosition = centre;
  }
  if (ring) {
    ring->SetActive(true);
    FrameSector(inputSector);
    // A drag in progress goes on; otherwise the ring shows for a moment.
    if (ringMode != RingMode::HELD) {
      ringMode = RingMode::KEY_SHOWN;
      keyRingTimeLeft = kKeyRingSeconds;
    }
  }
  if (inputSector != backGroundColor) ChangeColor(inputSector);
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
