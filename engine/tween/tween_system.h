#pragma once
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <random>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/subsystem.h"

namespace engine::tween {

// A call to a component when a tween completes. It runs only if the component still
// exists (and its object is not being removed) at that moment.
class Completion {
 public:
  Completion() = default;
  template <class T>
  Completion(T* component, void (T::*method)())
      : target_(static_cast<Component*>(component)),
        call_([method](Component& c) { (static_cast<T&>(c).*method)(); }) {}

  explicit operator bool() const { return static_cast<bool>(call_); }
  // True when the component was there to be called.
  bool Run() const;

 private:
  Ref<Component> target_;
  std::function<void(Component&)> call_;
};

// OnComplete(this, &ButtonStage::OnCompleteHandler)
template <class T>
Completion OnComplete(T* component, void (T::*method)()) {
  return Completion(component, method);
}

// Scale-to, punch-scale and position shake of scene objects: exponential ease-out, no
// delay, no loop, on the scaled frame step, advanced after every frame hook (step 6 of
// the frame). Reach it with world.Get<engine::tween::TweenSystem>().
//
//  - A tween started during a frame hook first moves in that same frame.
//  - Time scale 0 holds every tween where it is; so does an inactive object.
//  - Scale-to lands exactly on its end at its duration; punch and shake land exactly
//    where they started.
//  - One scale tween (scale-to or punch) and one shake per object: a new one replaces the
//    running one, whose completion is then never called. A punch that replaces a punch
//    (or a shake a shake) keeps the first one's resting pose, so repeated punches and
//    shakes never creep away from it.
//  - Tweens of removed objects are dropped without their completion.
//  - Completions run after all tweens of the frame have moved, in the order the tweens
//    were started; tweens they start first move in the next frame.
class TweenSystem final : public Subsystem {
 public:
  enum class Kind { SCALE_TO, PUNCH_SCALE, SHAKE_POSITION };

  explicit TweenSystem(uint32_t seed = 5489u) : random_(seed) {}

  // Local scale to (x, y) over `duration` seconds; z is left as it is.
  void ScaleTo(GameObject& object, float x, float y, float duration, Completion onComplete = {});
  // Local scale swings by up to about `amount` and settles back.
  void PunchScale(GameObject& object, glm::vec2 amount, float duration, Completion onComplete = {});
  // Local position jumps by random offsets within ±amount that die away.
  void ShakePosition(GameObject& object, glm::vec2 amount, float duration,
                     Completion onComplete = {});

  bool IsTweening(const GameObject& object) const;
  bool IsTweening(const GameObject& object, Kind kind) const;
  size_t Count() const;
  // Reseeds the shake offsets' generator so a run can be repeated bit for bit.
  void Seed(uint32_t seed) { random_.seed(seed); }

  void LateUpdate(World& world, float dt) override;

 private:
  struct Tween {
    Ref<GameObject> target;
    Kind kind;
    float duration;
    double elapsed = 0.0;
    glm::vec3 start{0.0f};  // scale-to: scale at start; punch, shake: the resting pose
    glm::vec2 value{0.0f};  // scale-to: end (x, y); punch, shake: amount
    Completion onComplete;
    bool done = false;
  };

  void Start(GameObject& object, Kind kind, glm::vec2 value, float duration, Completion onComplete);
  void Apply(Tween& tween, GameObject& object, bool finished);
  float Signed();  // uniform in [-1, 1], the same on every platform

  std::vector<Tween> tweens_;
  std::vector<Tween> started_;  // started while completions run
  bool inLateUpdate_ = false;
  std::mt19937 random_;
};

}  // namespace engine::tween
