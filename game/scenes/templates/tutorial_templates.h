#pragma once
#include <glm/glm.hpp>
#include <string>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

// The looks of the tutorial, all made in code in the stage's own style: world-space hint
// sprites, pointer arrows on the canvas, and inert look-alikes of the star panel and of
// the skip-ahead, speed and retry buttons (pictures only: nothing of them takes a press).

// What a hint sprite shows. Each is one mesh renderer, white with a dark rim so that it
// reads on every background colour.
enum class HintLook {
  PRESS,    // a fingertip with two rings round it: press and hold here
  RELEASE,  // a fingertip with an arrow rising from it: let go
  FINGER,   // a fingertip alone, moved by a hint behaviour
  ARROW,    // a gold arrow pointing down at what it is above
};

// A hint sprite at a world position. Its renderer starts switched off when
// `inputViewOff`, for the sprites whose hint behaviour shows it once the ring is open.
engine::GameObject* CreateHintSprite(engine::World& inputWorld, const std::string& inputName,
                                     HintLook inputLook, glm::vec3 inputPosition,
                                     bool inputViewOff = false);

// A gold pointer arrow on the canvas, inactive, 64 x 80 units around its position: its
// tip lies 40 units below it, or 40 above when `inputPointsUp`.
engine::GameObject* CreatePointerImage(engine::World& inputWorld, engine::GameObject& inputCanvas,
                                       const std::string& inputName, bool inputPointsUp);

// The look-alike of the star panel, inactive, where the stage's panel stands (on every
// screen shape): a bar of
// seven walker icons with stars at three, five and seven, the first three walkers home and
// the first star earned. Its top edge lies 112 units above its position.
engine::GameObject* CreateFakeStarPeople(engine::World& inputWorld,
                                         engine::GameObject& inputCanvas);

// The look-alike of the skip-ahead group with its one-star badge, inactive, in a frame
// that keeps to the left edge like the real group's; it slides in from below like the
// real group each time it is shown.
engine::GameObject* CreateFakeNext(engine::World& inputWorld, engine::GameObject& inputCanvas);

// The look-alike of the speed button or the retry button, inactive, at the real
// button's place and size.
enum class FakeButtonIcon { SPEED, RETRY };
engine::GameObject* CreateFakeButton(engine::World& inputWorld, engine::GameObject& inputCanvas,
                                     const std::string& inputName, FakeButtonIcon inputIcon);

}  // namespace game
