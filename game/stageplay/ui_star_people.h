#pragma once
#include <algorithm>
#include <array>
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object_template.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/outline.h"
#include "engine/ui/rect_transform.h"

namespace game {

class ColorCircleControllerNoInst;
class Entrance;

// The star panel: a bar on the canvas with one walker icon per walker the three-star
// rating needs, stacked from the bottom, and three star markers beside the icons at the
// one-, two- and three-star counts. Each counted walker lights the next icon; reaching a
// threshold lights its star in gold and raises `starCount`. With one or two stars the
// panel brings up the skip-ahead group once nobody is left alive or nobody has arrived
// for a while.
class UIStarPeople : public engine::Component {
 public:
  static constexpr int kIconSlots = 10;
  static constexpr int kStars = 3;
  static constexpr float kPoorNextWait = 5.0f;

  engine::Ref<engine::ui::RectTransform> _ImageBase;
  engine::Ref<engine::ui::RectTransform> _ImageShadow;
  std::array<engine::Ref<engine::GameObject>, kStars> _StarBase;
  std::array<engine::Ref<engine::GameObject>, kStars> _StarBaseImage;
  std::array<engine::Ref<engine::ui::Image>, kStars> _StarMarkImage;
  std::array<engine::Ref<engine::GameObject>, kStars> _StarMarkImageOutline;
  // Built once per icon: an image with an outline effect.
  engine::ObjectTemplate peopleIconTemplate;
  engine::Ref<engine::GameObject> _PeopleGroup;
  engine::Ref<engine::GameObject> _OneStarLabel;
  engine::Ref<engine::GameObject> _TwoStarLabel;
  engine::ui::Sprite _PeopleSprite = engine::ui::Sprite::Shape(engine::ui::ImageShape::ICON_WALKER);
  engine::Ref<ColorCircleControllerNoInst> _ColorCircleControllerNoInst;
  engine::Ref<engine::GameObject> _PoorNextButton;
  engine::Ref<Entrance> _Entrance;

  std::array<engine::Ref<engine::GameObject>, kIconSlots> _PeopleImageObject;
  std::array<engine::Ref<engine::ui::Image>, kIconSlots> _PeopleImage;
  std::array<engine::Ref<engine::ui::Outline>, kIconSlots> _PeopleOutline;

  glm::ivec3 stageStarPeople{0};
  int exitPeopleCount = 0;
  glm::vec4 bloomColor{1.0f, 0.8279877f, 0.0f, 1.0f};
  float timePoorNext = 0.0f;
  int starCount = 0;

  void Start() override;
  void Update() override;

  // Once per walker the goal counts.
  void ExitPeople();
  void CheckStar();
  void CheckPoorNext();

  // The bar's height for a three-star count z: its centre sits this far from the canvas
  // centre. Icons and markers are placed around it.
  static float BarHeight(int inputThreeStarCount);
  // The height of the icon of the k-th walker (counting from 1).
  static float IconHeight(int inputK, int inputThreeStarCount);

 private:
  void LightStar(int inputIndex);
  void Punch(engine::GameObject& inputObject);
};

}  // namespace game
