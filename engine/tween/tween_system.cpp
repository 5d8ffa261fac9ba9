#include "engine/tween/tween_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace engine::tween {

namespace {

// Float sums of frame steps fall a hair short of the exact total (25 x 0.02f < 0.5).
constexpr double kFinishSlack = 1e-6;
// The punch's swing period, as a fraction of its duration.
constexpr double kPunchPeriod = 0.3;

const double kTail = std::exp2(-10.0);

// Exponential ease-out scaled so that it is exactly 0 at t = 0 and exactly 1 at t = 1.
double EaseOutExpo(double t) {
  return (1.0 - std::exp2(-10.0 * t)) / (1.0 - kTail);
}
// What is left of a decaying motion: 1 at the start, exactly 0 at the end.
double DyingAway(double t) {
  return 1.0 - EaseOutExpo(t);
}

bool SameSlot(TweenSystem::Kind a, TweenSystem::Kind b) {
  return (a == TweenSystem::Kind::SHAKE_POSITION) == (b == TweenSystem::Kind::SHAKE_POSITION);
}

}  // namespace

bool Completion::Run() const {
  if (!call_) return false;
  Component* component = target_.Get();
  if (!component || component->Object().IsRemoved()) return false;
  call_(*component);
  return true;
}

void TweenSystem::ScaleTo(GameObject& object, float x, float y, float duration,
                          Completion onComplete) {
  Start(object, Kind::SCALE_TO, {x, y}, duration, std::move(onComplete));
}

void TweenSystem::PunchScale(GameObject& object, glm::vec2 amount, float duration,
                             Completion onComplete) {
  Start(object, Kind::PUNCH_SCALE, amount, duration, std::move(onComplete));
}

void TweenSystem::ShakePosition(GameObject& object, glm::vec2 amount, float duration,
                                Completion onComplete) {
  Start(object, Kind::SHAKE_POSITION, amount, duration, std::move(onComplete));
}

void TweenSystem::Start(GameObject& object, Kind kind, glm::vec2 value, float duration,
                        Completion onComplete) {
  Transform& transform = object.GetTransform();
  glm::vec3 start =
      kind == Kind::SHAKE_POSITION ? transform.LocalPosition() : transform.LocalScale();
  for (auto* list : {&tweens_, &started_}) {
    for (Tween& running : *list) {
      if (running.done || running.target.GetHandle() != object.GetHandle() ||
          !SameSlot(running.kind, kind))
        continue;
      // A second punch on a punched object must settle where the first would have.
      if (running.kind == kind && kind != Kind::SCALE_TO) start = running.start;
      running.done = true;
    }
  }
  Tween tween;
  tween.target = &object;
  tween.kind = kind;
  tween.duration = duration;
  tween.start = start;
  tween.value = value;
  tween.onComplete = std::move(onComplete);
  (inLateUpdate_ ? started_ : tweens_).push_back(std::move(tween));
}

bool TweenSystem::IsTweening(const GameObject& object) const {
  return IsTweening(object, Kind::SCALE_TO) || IsTweening(object, Kind::PUNCH_SCALE) ||
         IsTweening(object, Kind::SHAKE_POSITION);
}

bool TweenSystem::IsTweening(const GameObject& object, Kind kind) const {
  for (auto* list : {&tweens_, &started_})
    for (const Tween& t : *list)
      if (!t.done && t.kind == kind && t.target.GetHandle() == object.GetHandle()) return true;
  return false;
}

size_t TweenSystem::Count() const {
  size_t n = 0;
  for (auto* list : {&tweens_, &started_})
    n += size_t(std::count_if(list->begin(), list->end(), [](const Tween& t) { return !t.done; }));
  return n;
}

float TweenSystem::Signed() {
  // mt19937's output is fixed by the standard; the distributions of <random> are not.
  return float(double(random_()) / 4294967295.0 * 2.0 - 1.0);
}

void TweenSystem::Apply(Tween& tween, GameObject& object, bool finished) {
  Transform& transform = object.GetTransform();
  double t = tween.duration > 0.0f ? std::clamp(tween.elapsed / tween.duration, 0.0, 1.0) : 1.0;
  switch (tween.kind) {
    case Kind::SCALE_TO: {
      glm::vec3 scale = transform.LocalScale();
      if (finished) {
        scale.x = tween.value.x;
        scale.y = tween.value.y;
      } else {
        double e = EaseOutExpo(t);
        scale.x = float(tween.start.x + (tween.value.x - tween.start.x) * e);
        scale.y = float(tween.start.y + (tween.value.y - tween.start.y) * e);
      }
      transform.SetLocalScale(scale);
      break;
    }
    case Kind::PUNCH_SCALE: {
      glm::vec3 scale = transform.LocalScale();
      double swing =
          finished ? 0.0 : DyingAway(t) * std::sin(2.0 * std::numbers::pi * t / kPunchPeriod);
      scale.x = finished ? tween.start.x : float(tween.start.x + tween.value.x * swing);
      scale.y = finished ? tween.start.y : float(tween.start.y + tween.value.y * swing);
      transform.SetLocalScale(scale);
      break;
    }
    case Kind::SHAKE_POSITION: {
      glm::vec3 position = transform.LocalPosition();
      if (finished) {
        position.x = tween.start.x;
        position.y = tween.start.y;
      } else {
        double left = DyingAway(t);
        float dx = Signed();
        float dy = Signed();
        position.x = float(tween.start.x + tween.value.x * left * dx);
        position.y = float(tween.start.y + tween.value.y * left * dy);
      }
      transform.SetLocalPosition(position);
      break;
    }
  }
}

void TweenSystem::LateUpdate(World&, float dt) {
  // A paused game holds every tween; a shake must not keep jittering in place either.
  if (!(dt > 0.0f)) return;

  std::vector<Completion> completions;
  for (Tween& tween : tweens_) {
    if (tween.done) continue;
    GameObject* object = tween.target.Get();
    if (!object || object->IsRemoved()) {
      tween.done = true;  // dropped: no completion for a removed object
      continue;
    }
    if (!object->ActiveInHierarchy()) continue;
    tween.elapsed += double(dt);
    bool finished = tween.elapsed + kFinishSlack >= double(tween.duration);
    Apply(tween, *object, finished);
    if (finished) {
      tween.done = true;
      if (tween.onComplete) completions.push_back(std::move(tween.onComplete));
    }
  }
  std::erase_if(tweens_, [](const Tween& t) { return t.done; });

  {
    // Tweens started from a completion wait for the next frame.
    inLateUpdate_ = true;
    struct Guard {
      bool& flag;
      ~Guard() { flag = false; }
    } guard{inLateUpdate_};
    for (const Completion& completion : completions) completion.Run();
  }

  std::erase_if(tweens_, [](const Tween& t) { return t.done; });
  for (Tween& tween : started_)
    if (!tween.done) tweens_.push_back(std::move(tween));
  started_.clear();
}

}  // namespace engine::tween
