/*
 * Runs a figure's repeating cycle off one timer: a held fall, a run, a stretch, then a reset of
 * scale, motion, position and timer for the next round.
 */
#include "game/frontend/ending_people.h"

#include "engine/core/transform.h"
#include "game/frontend/title_people.h"

namespace game {

void EndingPeople::Start() {
  if (People* people = _People.Get()) people->TitleInit(AnimeIndex);
}

void EndingPeople::Update() {
  const float step = realTime.Calc(GetTime());
  timeElapsed += step;
  engine::Rigidbody2D* body = _Rigidbody2D.Get();
  People* people = _People.Get();
  if (timeElapsed < kDropTime) HoldToStraightFall(body, people);
  if (timeElapsed >= kGoalTime) isGoal = true;
  if (!isGoal) return;

  scaleIncrease += step * kScaleGrowth;
  engine::Transform& t = GetTransform();
  const glm::vec3 s = t.LocalScale();
  // The growing scaleIncrease is taken from an already reduced depth, so thinning speeds up: in
  // 0.1 s steps, depth goes 1, 0.985, 0.955, 0.91.
  const float depth = s.z - scaleIncrease;
  t.SetLocalScale({s.x, s.y + 2.0f * scaleIncrease, depth});
  if (depth > 0.0f) return;
  t.SetLocalScale(glm::vec3(1.0f));
  if (body) {
    // Otherwise the new drop would begin with the run's leftover motion.
    body->SetVelocity({0.0f, 0.0f});
    body->SetAngularVelocity(0.0f);
  }
  if (people) people->positionState = PositionState::FALL;
  t.SetPosition(kRestartPoint);
  isGoal = false;
  scaleIncrease = 0.0f;
  timeElapsed = 0.0f;
}

}  // namespace game
