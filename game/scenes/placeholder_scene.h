#pragma once
#include <string>

#include "engine/core/component.h"

namespace engine {
class World;
}

namespace game {

// Stands in for the title, ending and thank-you scenes until they are built: a tap
// anywhere opens the current stage ("Stage" + nowPlayingStage).
class PlaceholderSceneTap : public engine::Component {
 public:
  void Update() override;
};

// The services, a camera, the scene's name from the strings table (`inputTitleId`), a
// prompt to tap, and the tap that goes to stage play.
void BuildPlaceholderScene(engine::World& inputWorld, const std::string& inputTitleId);

}  // namespace game
