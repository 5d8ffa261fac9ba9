#pragma once
#include <array>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object_template.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

// One registered stage element or walker: its object (absent once removed) and the
// colour name it is compared by.
struct StageObject {
  engine::Ref<engine::GameObject> sceneObject;
  std::string tagName;
};

// The ring's sector arithmetic. `inputOffset` is the pointer's offset from the press
// point, `inputRingScale` the ring's local scale x (its outer radius). Returns the colour
// index whose sector the offset lies in when it is inside the ring's band (half the
// radius to the full radius, both included), -1 otherwise. Only the first
// `inputColorCount` colours, and never more than the ring's eight, can be met.
int RingSectorAt(glm::vec2 inputOffset, float inputRingScale, int inputColorCount);

// What both colour circle controllers share: the registries of stage elements and
// walkers, the ripple stack, and the passes that move every registered object to its
// shown or hiding layer and show or hide it.
class ColorCircleBase : public engine::Component {
 public:
  static constexpr int STAGE_OBJECT_MAX = 1000;
  static constexpr int PEOPLE_OBJECT_MAX = 10;
  static constexpr int LAYER_MAX = 32;
  static constexpr float RIPPLE_BASE_Z = 0.199f;
  static constexpr float RIPPLE_STEP_Z = 0.0002f;
  static constexpr float RIPPLE_SPREAD_SPEED = 1.25f;

  int InitBGColor = 0;
  engine::Ref<engine::render::Renderer> _BGQuadRenderer;
  engine::ObjectTemplate _EffectCircle;
  std::vector<engine::render::MaterialPtr> materialColor;
  engine::Ref<engine::render::Camera> _EdgeCamera;
  engine::Ref<engine::GameObject> _EdgeImageObject;
  std::array<StageObject, STAGE_OBJECT_MAX> stageObject;
  int stageObjectLength = 0;
  std::array<StageObject, PEOPLE_OBJECT_MAX> peopleObject;
  int peopleObjectLength = 0;
  glm::vec3 mouseButtonDownWorldPosition{0.0f, 0.0f, -1.0f};
  int backGroundColor = 0;
  std::array<engine::Ref<engine::GameObject>, LAYER_MAX> colorCircleLayer;

  // Registers the active descendants of "Stage Data", empties the walker registry and
  // paints the background in the initial colour.
  void Start() override;

  // A walker made by the spawner or the tutorial. Deactivated at once when its colour is
  // the background's (its layer is left until the next colour change). Beyond the ten
  // slots a walker is not registered and one line is logged.
  void NoticeCreatePeople(engine::GameObject& inputPeople,
                          const engine::render::Material& inputMaterial);

  // The active descendants of the active object named `inputParentName`, each before its
  // children, leaving out colour symbols; empty when there is no such object.
  static std::vector<engine::GameObject*> GetChildren(engine::World& inputWorld,
                                                      const std::string& inputParentName);

  // ---- the ripple stack
  // Pushes a ripple of colour `inputColor` at (x, y): compacts the live ripples down to
  // the lowest slots and puts the new one in the first free slot; none with 32 alive.
  void MakeColorCircleLayer(int inputColor, glm::vec2 inputPosition);
  int CheckColorCircleExist() const;     // first occupied slot, -1 when none
  int GetColorCircleLayerIndex() const;  // first empty slot, -1 when none
  static float RippleDepth(int inputSlot) {
    return RIPPLE_BASE_Z - RIPPLE_STEP_Z * float(inputSlot);
  }

  // ---- the passes of a colour change
  void CheckLayerStageColor(int inputColor);
  void CheckLayerPeopleColor(int inputColor);
  void CheckActiveStageColor(int inputColor);
  void CheckActivePeopleColor(int inputColor);
  // Shows, before the outline render, every registered object that the change brings
  // back, so that the one-shot outline picture has them too; the visibility passes
  // then hide what goes.
  void ShowReturningColor(int inputColor);
  // Enables the outline camera and renders it once, now.
  void RenderEdgeCamera();

 protected:
  // A colour index this controller has a material for.
  bool HasColor(int inputColor) const;
  const std::string& ColorName(int inputColor) const;
  static bool IsLive(const engine::Ref<engine::GameObject>& inputObject);
  engine::GameObject* LiveObject(const engine::Ref<engine::GameObject>& inputObject) const;
  // The pointer's position in the world through the main camera, z set to -1; none
  // without a main camera or input.
  std::optional<glm::vec3> PointerWorldPosition() const;

 private:
  void CreateRipple(int inputSlot, int inputColor, glm::vec2 inputPosition);
  template <size_t N>
  void SetLayers(std::array<StageObject, N>& inputRegistry, int inputLength, int inputColor,
                 const char* inputShown, const char* inputHiding);
  template <size_t N>
  void SetActives(std::array<StageObject, N>& inputRegistry, int inputLength, int inputColor);
};

}  // namespace game
