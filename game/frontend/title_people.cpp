/*
 * Repeats a figure's fall on a clock of its own. Update holds the body to a straight fall while
 * timeElapsed is below kDropTime, leaves it alone until kCycleTime, then stops it, moves it to the
 * release point and restarts the clock.
 */
#include "game/frontend/title_people.h"

#include "engine/core/transform.h"

namespace game {

void HoldToStraightFall(engine::Rigidbody2D* inputBody, People* inputPeople) {
  if (inputBody) {
    inputBody->SetVelocity({0.0f, inputBody->Velocity().y});
    inputBody->SetAngularVelocity(0.0f);
  }
  if (inputPeople) inputPeople->positionState = PositionState::FALL;
}

void TitlePeople::Start() {
  if (People* people = _People.Get()) people->TitleInit(AnimeIndex);
}

void TitlePeople::Update() {
  timeElapsed += realTime.Calc(GetTime());
  engine::Rigidbody2D* body = _Rigidbody2D.Get();
  People* people = _People.Get();
  if (timeElapsed < kDropTime) HoldToStraightFall(body, people);
  if (timeElapsed >= kCycleTime) {
    if (body) {
      body->SetVelocity({0.0f, 0.0f});
      body->SetAngularVelocity(0.0f);
    }
    if (people) people->positionState = PositionState::FALL;
    GetTransform().SetPosition(kReleasePoint);
    // From 0 the next frame falls under kDropTime again, so the straight fall is held anew.
    timeElapsed = 0.0f;
  }
}

}  // namespace game
