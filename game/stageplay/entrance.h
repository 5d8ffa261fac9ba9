#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object_template.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/ui/label.h"

namespace game {

class ColorCircleControllerNoInst;

// The stage's entrance: releases the stage's walkers one by one at a fixed interval, each
// in the colour the stage gives its place in the line, and shows on a count label how
// many are still to come, popping the label each time the count drops. It also carries
// the stage's star thresholds. It starts in the first frame and does not look at the
// stage state: walkers keep coming after a result until all are out.
class Entrance : public engine::Component {
 public:
  static constexpr float kCountDropDelay = 0.625f;

  // Per-stage values.
  float enterTimeInterval = 2.0f;
  int enterPeopleMax = 0;
  std::vector<int> enterPeopleColor;
  glm::ivec3 stageStarPeople{1, 2, 3};

  std::vector<engine::render::MaterialPtr> materialColor;
  engine::ObjectTemplate _People;
  engine::Ref<engine::ui::Label> _CountLabel;
  engine::Ref<ColorCircleControllerNoInst> _ColorCircleControllerNoInst;

  float enterTimeElapsed = 0.0f;
  float enterTimeOut = 0.0f;
  bool isDecreasePeopleCount = false;
  float decreasePeopleCountTimeElapsed = 0.0f;
  float decreasePeopleCountTimeOut = kCountDropDelay;
  int enterPeopleCount = 0;

  void Start() override;
  void Update() override;

  void CreatePeople();
  void CheckTextAnimation();

  float GetEnterTimeInterval() const { return enterTimeInterval; }
  int GetEnterPeopleMax() const { return enterPeopleMax; }
  const std::vector<int>& GetEnterPeopleColor() const { return enterPeopleColor; }
  glm::ivec3 GetStageStarPeople() const { return stageStarPeople; }

 private:
  void ShowCount();
};

}  // namespace game
