#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine::animation {

enum class ParameterType { BOOL, INT };

struct AnimatorParameter {
  std::string name;
  ParameterType type = ParameterType::BOOL;
  int defaultValue = 0;  // bools: 0 or 1
};

// IF / IF_NOT test a bool; EQUALS / NOT_EQUAL compare an integer with `threshold`.
enum class ConditionMode { IF, IF_NOT, EQUALS, NOT_EQUAL };

struct AnimatorCondition {
  std::string parameter;
  ConditionMode mode = ConditionMode::IF;
  int threshold = 0;
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;
  float speed = 1.0f;
};

// From state `from` (or any state) to `to` once every condition holds; the old pose fades
// into the new state's over `blendSeconds`.
struct AnimatorTransition {
  static constexpr int kAnyState = -1;
  int from = kAnyState;
  int to = 0;
  std::vector<AnimatorCondition> conditions;
  float blendSeconds = 0.1f;
  bool canTransitionToSelf = false;
};

// The states, parameters and transitions that animators share; built once, read only.
struct AnimatorController {
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  int defaultState = 0;

  void AddBool(const std::string& name, bool defaultValue = false);
  void AddInteger(const std::string& name, int defaultValue = 0);
  int AddState(const std::string& name, std::shared_ptr<const AnimationClip> clip,
               float speed = 1.0f);
  void AddTransition(AnimatorTransition transition) {
    transitions.push_back(std::move(transition));
  }
  int FindState(const std::string& name) const;
  int FindParameter(const std::string& name) const;
};

// Plays a controller on this object's bones (descendants found by the clips' bone names).
// Every frame it takes the first transition whose conditions hold (any-state transitions
// first, then those of the current state, each in the order they were added), advances
// the current state on the scaled frame time and writes the pose to the bones. Enabled
// again after being disabled (or its object shown again), it starts afresh: default
// state, every parameter at its default.
class Animator : public Component {
 public:
  Animator() = default;
  explicit Animator(std::shared_ptr<const AnimatorController> controller)
      : controller_(std::move(controller)) {}

  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* Controller() const { return controller_.get(); }

  // False (and nothing changes) for a name the controller does not declare, or of the
  // other type.
  bool SetBool(const std::string& name, bool value);
  bool SetInteger(const std::string& name, int value);
  bool GetBool(const std::string& name) const;
  int GetInteger(const std::string& name) const;

  int CurrentState() const { return state_; }
  const std::string& CurrentStateName() const;
  double StateTime() const { return stateTime_; }
  bool IsInTransition() const { return blendLeft_ > 0.0f; }

  // Transitions, time and pose for `deltaTime` seconds; Update calls it with the frame time.
  void Advance(float deltaTime);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override { wasDisabled_ = true; }
  void Update() override;

 private:
  struct BoundBone {
    std::string name;
    Ref<GameObject> object;
    GameObject* found = nullptr;  // the object, as of the world's freed count below
    BonePose from;                // the pose when the running blend began
  };
  void Bind();
  bool Holds(const AnimatorCondition& condition, int parameter) const;
  bool TryTransitions();
  void SetValue(size_t parameter, int value);
  void Enter(int state, float blendSeconds);
  void ApplyPose();
  BoundBone* FindBone(const std::string& name);

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<int> values_;
  std::vector<BoundBone> bones_;
  // Per state, the bound bone of each track of its clip (-1: no such bone).
  std::vector<std::vector<int>> trackBones_;
  // Per state, where each track's keys were last sampled.
  std::vector<std::vector<size_t>> keyHints_;
  // Per state, whether its clip's tracks keep their keys at the same times (one key search
  // then serves every track).
  std::vector<bool> sharedKeyTimes_;
  // Per transition, the parameter index of each condition (-1: undeclared, never holds).
  std::vector<std::vector<int>> conditionParameters_;
  int state_ = -1;
  double stateTime_ = 0.0;
  float blendLeft_ = 0.0f;
  float blendLength_ = 0.0f;
  bool wasDisabled_ = false;
  bool transitionsSettled_ = false;       // no transition held, and nothing changed since
  uint64_t bonesFoundAt_ = ~uint64_t(0);  // the world's freed-object count when bones were found
};

}  // namespace engine::animation
