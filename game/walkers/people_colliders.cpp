/*
 * Filters the contacts of the walker's body and front colliders by tag and passes the rest to
 * People, which latches them until its next step.
 */
#include "engine/core/game_object.h"
#include "game/walkers/people.h"
#include "game/walkers/people_collider_core.h"
#include "game/walkers/people_collider_horizontal.h"

namespace game {

namespace {

constexpr const char* kEntranceTag = "Entrance";
constexpr const char* kExitTag = "Exit";

bool IsEntranceOrExit(const engine::GameObject& inputOther) {
  return inputOther.Tag() == kEntranceTag || inputOther.Tag() == kExitTag;
}

}  // namespace

// One call is enough: People does not clear isBuried, so a walker still PLAYING dies at its next
// frame update.
void PeopleColliderCore::OnCollisionStay(engine::GameObject& inputOther) {
  if (IsEntranceOrExit(inputOther)) return;
  if (People* people = _People.Get()) people->OnCollisionStayGround();
}

void PeopleColliderHorizontal::OnCollisionEnter(engine::GameObject& inputOther) {
  if (IsEntranceOrExit(inputOther)) return;
  if (People* people = _People.Get()) people->OnCollisionEnterWall();
}

// Here the exit tag is required, whereas the collision handlers ignore it.
void PeopleColliderHorizontal::OnTriggerEnter(engine::GameObject& inputOther) {
  if (inputOther.Tag() != kExitTag) return;
  if (People* people = _People.Get()) people->OnTriggerEnterExit();
}

}  // namespace game
