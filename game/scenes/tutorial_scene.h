#pragma once
#include <glm/glm.hpp>

namespace engine {
class World;
}

namespace game {

// Where the tutorial's stage stands, in world units. The figures stand on the floor; the
// hint that asks for a press shows where to press.
struct TutorialLayout {
  static constexpr int kInitBGColor = 9;  // "White": none of the demonstration's colours
  static constexpr float kFloorTop = -2.0f;
  static constexpr glm::vec2 kEntrance{-3.5f, -0.4f};
  static constexpr glm::vec2 kGoal{3.0f, -1.5f};
  static constexpr glm::vec2 kFigures[2] = {{-1.6f, -2.0f}, {1.4f, -2.0f}};
  static constexpr int kFigureColors[2] = {4, 1};  // "Green", "Red"
  static constexpr float kWallX = -0.75f;
  static constexpr glm::vec2 kPressPoint{0.0f, -0.4f};
  static constexpr float kHintDepth = -1.5f;
};

// Stage 0: the tutorial. A small demonstration stage (two walker figures, a red wall and a
// green step on a floor, with an entrance and a goal that fly away before the practice);
// the colour layers; the home and language buttons of every stage; the texts, hint
// sprites, pointer arrows and look-alikes the director shows; the director, which starts
// after the colour controller; and the stage state machine, which starts in TUTORIAL_WAIT
// and finishes the stage once the director announces the clear.
void BuildTutorialScene(engine::World& inputWorld);

}  // namespace game
