/*
 * Turns a pointer offset into a colour sector and carries out the parts of a colour change. Start
 * fills the stage registry from the scene and walkers are added as they are created; each entry
 * pairs an object with a colour name, and the passes compare that name with the name of the chosen
 * colour's material. A match is hidden, everything else is shown. A controller calls the layer
 * passes first, then ShowReturningColor and RenderEdgeCamera, and the active passes last, because
 * the outline render needs the objects still active. Registries and ripple slots hold references
 * that are tested for life at each use, so objects may be removed at any time.
 */
#include "game/colorlayers/color_circle_base.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/colorlayers/color_model.h"
#include "game/colorlayers/color_symbols.h"
#include "game/effects/effect_circle.h"

namespace game {

int RingSectorAt(glm::vec2 inputOffset, float inputRingScale, int inputColorCount) {
  const float squared = inputOffset.x * inputOffset.x + inputOffset.y * inputOffset.y;
  const float inner = 0.5f * inputRingScale;
  // Comparing squares avoids a root. With scale 2 the band runs from 1 to 2, so squared lengths
  // from 1 to 4 pass.
  if (squared < inner * inner || squared > inputRingScale * inputRingScale) return -1;
  // Clockwise from straight up, turned by half a sector so that sector 0 is centred on
  // the top; the constants are the game's own single-precision values.
  float angle = std::atan2(inputOffset.x, inputOffset.y);
  // The two constants add about 0.3927, half of a 0.7854 sector. Straight right gives 1.5708 +
  // 0.3927 = 1.9635, which falls in sector 2.
  angle = angle + 3.1415927f - 2.7488937f;
  // Directions further left than half a sector are negative here: straight left gives -1.1781,
  // becomes 5.1051 and lands in sector 6.
  if (angle < 0.0f) angle += 6.2831855f;
  // The ring has eight sectors: colours beyond them (Pink, White) are never offered, even
  // where rounding puts the angle at a full turn.
  const int count = std::min(inputColorCount, RING_COLOR_COUNT);
  for (int i = 0; i < count; ++i)
    if (float(i) * 0.7853982f <= angle && angle < float(i + 1) * 0.7853982f) return i;
  // Reached when the direction belongs to a sector without a colour, such as straight left (sector
  // 6) with only four materials.
  return -1;
}

void ColorCircleBase::Start() {
  std::vector<engine::GameObject*> children = GetChildren(GetWorld(), "Stage Data");
  stageObjectLength = 0;
  for (engine::GameObject* child : children) {
    if (stageObjectLength >= STAGE_OBJECT_MAX) break;
    // The tag is copied now, so a tag changed later does not alter which colour hides the element.
    stageObject[size_t(stageObjectLength)] = StageObject{child, child->Tag()};
    ++stageObjectLength;
  }
  if (children.size() > size_t(STAGE_OBJECT_MAX))
    GetWorld().GetLog().Write("Color circle: \"Stage Data\" holds " +
                              std::to_string(children.size()) + " elements; only the first " +
                              std::to_string(STAGE_OBJECT_MAX) + " are hidden and shown by colour");
  peopleObjectLength = 0;
  for (auto& entry : peopleObject) entry = StageObject{};
  backGroundColor = InitBGColor;
  if (_BGQuadRenderer && HasColor(InitBGColor))
    _BGQuadRenderer->SetSharedMaterial(materialColor[size_t(InitBGColor)]);
}

// Walkers are matched by their material's name, stage elements by their tag. This method only
// appends, so a walker removed later still occupies its slot.
void ColorCircleBase::NoticeCreatePeople(engine::GameObject& inputPeople,
                                         const engine::render::Material& inputMaterial) {
  if (peopleObjectLength >= PEOPLE_OBJECT_MAX) {
    GetWorld().GetLog().Write("Color circle: walker \"" + inputPeople.Name() +
                              "\" not registered; all " + std::to_string(PEOPLE_OBJECT_MAX) +
                              " walker slots are taken, so its colour is never hidden");
    return;
  }
  peopleObject[size_t(peopleObjectLength)] = StageObject{&inputPeople, inputMaterial.Name()};
  // HasColor must come first, since ColorName dereferences the material unchecked.
  if (HasColor(backGroundColor) && inputMaterial.Name() == ColorName(backGroundColor))
    inputPeople.SetActive(false);
  ++peopleObjectLength;
}

std::vector<engine::GameObject*> ColorCircleBase::GetChildren(engine::World& inputWorld,
                                                              const std::string& inputParentName) {
  std::vector<engine::GameObject*> out;
  engine::GameObject* parent = inputWorld.Find(inputParentName);
  if (!parent) return out;
  // Depth-first, each object before its children; an inactive object hides its subtree.
  std::vector<engine::GameObject*> pending(parent->Children().rbegin(), parent->Children().rend());
  // The vector is a stack, filled in reverse so the first child is popped first. For A (with child
  // A1) and B the result is A, A1, B. Skipping an object before its children are pushed drops the
  // whole subtree.
  while (!pending.empty()) {
    engine::GameObject* object = pending.back();
    pending.pop_back();
    if (!object->ActiveInHierarchy() || object->IsRemoved()) continue;
    // A colour symbol is a block's decoration, not a stage element: it goes with its block.
    if (object->Layer() == kColorSymbolLayer) continue;
    out.push_back(object);
    const auto& children = object->Children();
    pending.insert(pending.end(), children.rbegin(), children.rend());
  }
  return out;
}

// A reference can still yield an object already marked removed, so both conditions are tested.
bool ColorCircleBase::IsLive(const engine::Ref<engine::GameObject>& inputObject) {
  engine::GameObject* object = inputObject.Get();
  return object && !object->IsRemoved();
}

engine::GameObject* ColorCircleBase::LiveObject(
    const engine::Ref<engine::GameObject>& inputObject) const {
  return IsLive(inputObject) ? inputObject.Get() : nullptr;
}

// The sign is tested before the cast, as a negative index would turn into a huge unsigned one. An
// empty material slot counts as no colour.
bool ColorCircleBase::HasColor(int inputColor) const {
  return inputColor >= 0 && size_t(inputColor) < materialColor.size() &&
         materialColor[size_t(inputColor)];
}

// Call only after HasColor has accepted the index; nothing is checked here.
const std::string& ColorCircleBase::ColorName(int inputColor) const {
  return materialColor[size_t(inputColor)]->Name();
}

std::optional<glm::vec3> ColorCircleBase::PointerWorldPosition() const {
  auto* input = GetWorld().TryGet<engine::input::Input>();
  engine::render::Camera* camera = engine::render::Camera::Main(GetWorld());
  if (!input || !camera) return std::nullopt;
  glm::vec3 position = camera->ScreenToWorldPoint(glm::vec3(input->MousePosition(), 0.0f));
  // Press and current positions share this z, so their difference lies purely in the plane.
  position.z = -1.0f;
  return position;
}

// ---- the ripple stack

int ColorCircleBase::CheckColorCircleExist() const {
  // A slot counts as occupied only while its ripple lives, so finished ripples free their slots
  // without being cleared.
  for (int k = 0; k < LAYER_MAX; ++k)
    if (IsLive(colorCircleLayer[size_t(k)])) return k;
  return -1;
}

int ColorCircleBase::GetColorCircleLayerIndex() const {
  for (int k = 0; k < LAYER_MAX; ++k)
    if (!IsLive(colorCircleLayer[size_t(k)])) return k;
  return -1;
}

// The caller must have checked the colour with HasColor. Without a template the slot stays empty
// and the colour change carries on.
void ColorCircleBase::CreateRipple(int inputSlot, int inputColor, glm::vec2 inputPosition) {
  if (!_EffectCircle) return;
  engine::GameObject* ripple =
      _EffectCircle.Instantiate(GetWorld(), glm::vec3(inputPosition, RippleDepth(inputSlot)));
  if (!ripple) return;
  if (auto* effect = ripple->GetComponent<EffectCircle>())
    effect->Init(materialColor[size_t(inputColor)], RIPPLE_SPREAD_SPEED);
  colorCircleLayer[size_t(inputSlot)] = ripple;
}

void ColorCircleBase::MakeColorCircleLayer(int inputColor, glm::vec2 inputPosition) {
  const int first = CheckColorCircleExist();
  if (first == -1) {
    CreateRipple(0, inputColor, inputPosition);
    return;
  }
  if (first > 0) {
    // The oldest ripples have finished: slide the live ones down so slot k holds the
    // k-th oldest, and set each at its slot's depth (newer nearer the camera).
    for (int k = 0; k + first < LAYER_MAX; ++k)
      colorCircleLayer[size_t(k)] = colorCircleLayer[size_t(k + first)];
    // The shift leaves old references in the top slots; uncleared, a ripple moved from slot 31
    // would occupy two slots.
    for (int k = LAYER_MAX - first; k < LAYER_MAX; ++k) colorCircleLayer[size_t(k)].Reset();
    for (int k = 0; k < LAYER_MAX; ++k) {
      if (engine::GameObject* ripple = LiveObject(colorCircleLayer[size_t(k)])) {
        glm::vec3 position = ripple->GetTransform().Position();
        position.z = RippleDepth(k);
        ripple->GetTransform().SetPosition(position);
      }
    }
  }
  // With live ripples moved from slots 2 to 4 into 0 to 2, the new one takes slot 3 at depth
  // 0.1984.
  const int empty = GetColorCircleLayerIndex();
  if (empty == -1) return;  // 32 alive: the colour still changes, without a ripple
  CreateRipple(empty, inputColor, inputPosition);
}

// ---- the passes

template <size_t N>
void ColorCircleBase::SetLayers(std::array<StageObject, N>& inputRegistry, int inputLength,
                                int inputColor, const char* inputShown, const char* inputHiding) {
  // Looked up by name at every change, as the layers are scene configuration.
  const engine::LayerTable& layers = GetWorld().Layers();
  const int shown = layers.NameToLayer(inputShown);
  const int hiding = layers.NameToLayer(inputHiding);
  const std::string& name = ColorName(inputColor);
  for (int k = 0; k < inputLength; ++k) {
    StageObject& entry = inputRegistry[size_t(k)];
    engine::GameObject* object = LiveObject(entry.sceneObject);
    if (!object) continue;
    // One pass handles both directions: entries of the new colour go to the hiding layer, all
    // others return to the shown one.
    const int layer = entry.tagName == name ? hiding : shown;
    // A negative index is never assigned. The recursive set also reaches registered children, so
    // the registry's parent-first order matters: a child's own entry comes later and has the last
    // word.
    if (layer >= 0) SetLayerRecursively(*object, layer);
  }
}

template <size_t N>
void ColorCircleBase::SetActives(std::array<StageObject, N>& inputRegistry, int inputLength,
                                 int inputColor) {
  const std::string& name = ColorName(inputColor);
  for (int k = 0; k < inputLength; ++k) {
    StageObject& entry = inputRegistry[size_t(k)];
    if (engine::GameObject* object = LiveObject(entry.sceneObject))
      object->SetActive(entry.tagName != name);
  }
}

void ColorCircleBase::CheckLayerStageColor(int inputColor) {
  SetLayers(stageObject, stageObjectLength, inputColor, LAYER_GROUND, LAYER_HIDING_GROUND);
}

void ColorCircleBase::CheckLayerPeopleColor(int inputColor) {
  SetLayers(peopleObject, peopleObjectLength, inputColor, LAYER_PEOPLE, LAYER_HIDING_PEOPLE);
}

// Run after the outline render; an element deactivated earlier would be missing from that picture.
void ColorCircleBase::CheckActiveStageColor(int inputColor) {
  SetActives(stageObject, stageObjectLength, inputColor);
}

void ColorCircleBase::CheckActivePeopleColor(int inputColor) {
  SetActives(peopleObject, peopleObjectLength, inputColor);
}

// Only activates. Going from red to blue, red objects come back while blue ones stay active until
// the active passes hide them.
void ColorCircleBase::ShowReturningColor(int inputColor) {
  const std::string& name = ColorName(inputColor);
  // Generic because the two registries are arrays of different sizes, hence different types.
  const auto show = [this, &name](auto& inputRegistry, int inputLength) {
    for (int k = 0; k < inputLength; ++k) {
      StageObject& entry = inputRegistry[size_t(k)];
      engine::GameObject* object = LiveObject(entry.sceneObject);
      if (object && entry.tagName != name && !object->ActiveSelf()) object->SetActive(true);
    }
  };
  show(stageObject, stageObjectLength);
  show(peopleObject, peopleObjectLength);
}

void ColorCircleBase::RenderEdgeCamera() {
  engine::render::Camera* camera = _EdgeCamera.Get();
  // Without an outline camera the colour change simply goes on.
  if (!camera) return;
  camera->SetEnabled(true);
  camera->Render();
}

}  // namespace game
