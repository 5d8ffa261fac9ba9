#pragma once
#include <array>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object_template.h"
#include "engine/core/ref.h"

namespace game {

class UIStarPeople;

// The skip-ahead button: shows the badge of the stars the stage holds, and a press
// leaves the stage with them under the white cover.
class ButtonPoorNext : public engine::Component {
 public:
  engine::Ref<UIStarPeople> _UIStarPeople;
  engine::ObjectTemplate _EffectWhiteSpriteFadeIn;
  // 0: the one-star badge, 1: the two-star badge; hidden until shown.
  std::array<engine::Ref<engine::GameObject>, 2> StarBase;
  int starCount = 0;  // the rating the badge shows

  void Update() override;
  // Bound to the button's click event.
  void OnClick();

 private:
  void ShowBadge(int inputStars);
};

}  // namespace game
