#pragma once

namespace engine {
class World;
}

namespace game {

// "EndingScene", after the last stage is cleared: the ending music, figures running on a
// floor to a goal whose colour runs round every hue, where each leaves as through a goal
// and comes in again from the left; a tap goes back to the title.
void BuildEndingScene(engine::World& inputWorld);

// "ThankYouScene", after the last stage's next button: thanks, figures dropping in and
// running, and a tap back to the title.
void BuildThankYouScene(engine::World& inputWorld);

// "HowToPlayScene": the game in three steps, figures on their way, a button back to the
// title, and after a second the prompt whose tap opens the stage after the current one.
void BuildHowToPlayScene(engine::World& inputWorld);

// The ending's floor and goal, in world units. A figure that starts its cycle at the left
// (EndingPeople's restart point) lands at once and runs at the walkers' 1.5 units a second
// (its first second's hold does not stop a walker that stands), so it reaches the goal
// just as its twelve seconds are up and leaves there.
struct EndingLayout {
  static constexpr float kFloorTop = 0.0f;
  static constexpr float kGoalX = 3.6f;
  static constexpr float kCameraY = 2.0f;
  static constexpr float kRunSpeed = 1.5f;
};

}  // namespace game
