#pragma once
#include "engine/core/component.h"
#include "engine/core/object_template.h"
#include "engine/core/ref.h"
#include "engine/render/renderer.h"
#include "game/walkers/exit_counter.h"

namespace game {

class Entrance;
class UIStarPeople;

// The stage's goal. It counts the walkers that leave through it during play, passes each
// on to the star panel, answers with a sound and a thin ripple, and when the count reaches
// the three-star number plays the clear sound, sets off the celebration and announces the
// clear. Its colour runs through all hues, one small step per frame.
class Goal : public ExitCounter {
 public:
  static constexpr float kHueStep = 0.001f;

  engine::Ref<engine::render::Renderer> _Renderer;
  engine::ObjectTemplate _EffectThinCircle;
  engine::ObjectTemplate _EffectGoal;
  engine::Ref<UIStarPeople> _UIStarPeople;
  engine::Ref<Entrance> _Entrance;

  int exitPeopleCount = 0;
  float colorH = 0.0f;
  float colorS = 1.0f;
  float colorV = 0.5f;

  void Update() override;

  // A walker has left through the goal.
  void DecreasePeople() override;
  void ChangeColor();
};

}  // namespace game
