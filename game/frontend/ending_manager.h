#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object_template.h"

namespace game {

// The ending, after the last stage is cleared: plays the ending music, sets its figures
// running, and on a tap outside the controls goes back to the title.
class EndingManager : public engine::Component {
 public:
  static constexpr int kEndingMusic = 2;
  static constexpr int kBackSound = 5;

  // Each is made once, where its template places it.
  std::vector<engine::ObjectTemplate> TitlePeopleTemplates;

  void Start() override;
  void Update() override { CheckInput(); }
  void CheckInput();
};

}  // namespace game
