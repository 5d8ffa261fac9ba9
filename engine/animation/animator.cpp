/*
 * Runs a state machine over shared, read-only clips and writes the resulting pose to an object's
 * descendants. Bind turns the controller's names into indices once, so that the work of each frame
 * needs no string lookups. Advance then either enters a new state through TryTransitions or moves
 * the clip time and the blend on, and ApplyPose samples the current clip and writes the bones. The
 * setters store parameter values and clear the settled flag, which makes the next Advance test the
 * transitions again.
 */
#include "engine/animation/animator.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace engine::animation {

void AnimatorController::AddBool(const std::string& name, bool defaultValue) {
  parameters.push_back({name, ParameterType::BOOL, defaultValue ? 1 : 0});
}

void AnimatorController::AddInteger(const std::string& name, int defaultValue) {
  parameters.push_back({name, ParameterType::INT, defaultValue});
}

// Returns the new state's index, which is what a transition's from and to refer to. States are
// appended, so earlier indices stay valid.
int AnimatorController::AddState(const std::string& name, std::shared_ptr<const AnimationClip> clip,
                                 float speed) {
  states.push_back({name, std::move(clip), speed});
  return int(states.size()) - 1;
}

int AnimatorController::FindState(const std::string& name) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return int(i);
  return -1;
}

// The first match wins, so a second parameter declared under the same name is never reached by
// name.
int AnimatorController::FindParameter(const std::string& name) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return int(i);
  return -1;
}

// ---------------------------------------------------------------------------------------

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  // Empty values mark the animator as unbound, which is how Awake and the setters know to call
  // Bind.
  values_.clear();
  bones_.clear();
  bonesFoundAt_ = ~uint64_t(0);
  state_ = -1;
  transitionsSettled_ = false;
  if (HasAwoken()) Bind();
}

bool Animator::SetBool(const std::string& name, bool value) {
  const int i = controller_ ? controller_->FindParameter(name) : -1;
  if (i < 0 || controller_->parameters[size_t(i)].type != ParameterType::BOOL) return false;
  // A setter may run before Awake. Binding first fills in the defaults, and the new value then
  // replaces its own.
  if (values_.size() != controller_->parameters.size()) Bind();
  SetValue(size_t(i), value ? 1 : 0);
  return true;
}

bool Animator::SetInteger(const std::string& name, int value) {
  const int i = controller_ ? controller_->FindParameter(name) : -1;
  if (i < 0 || controller_->parameters[size_t(i)].type != ParameterType::INT) return false;
  if (values_.size() != controller_->parameters.size()) Bind();
  SetValue(size_t(i), value);
  return true;
}

// Writing the value already held leaves the settled flag alone, so setting a parameter every frame
// does not cause the transitions to be tested every frame.
void Animator::SetValue(size_t parameter, int value) {
  if (values_[parameter] == value) return;
  values_[parameter] = value;
  transitionsSettled_ = false;
}

bool Animator::GetBool(const std::string& name) const {
  const int i = controller_ ? controller_->FindParameter(name) : -1;
  // Until values are bound this gives false, even for a parameter whose default is true.
  if (i < 0 || size_t(i) >= values_.size()) return false;
  return values_[size_t(i)] != 0;
}

int Animator::GetInteger(const std::string& name) const {
  const int i = controller_ ? controller_->FindParameter(name) : -1;
  if (i < 0 || size_t(i) >= values_.size()) return 0;
  return values_[size_t(i)];
}

const std::string& Animator::CurrentStateName() const {
  // Static, because the function returns a reference that must outlive the call.
  static const std::string none;
  if (!controller_ || state_ < 0) return none;
  return controller_->states[size_t(state_)].name;
}

void Animator::Awake() {
  // Values set before waking are already bound; binding again would put the defaults back.
  if (values_.empty()) Bind();
  ApplyPose();
}

void Animator::OnEnable() {
  if (!wasDisabled_) return;
  wasDisabled_ = false;
  Bind();
  ApplyPose();
}

void Animator::Update() {
  Advance(GetTime().deltaTime);
}

void Animator::Bind() {
  values_.clear();
  bones_.clear();
  if (!controller_) return;
  for (const auto& p : controller_->parameters) values_.push_back(p.defaultValue);
  conditionParameters_.clear();
  for (const auto& t : controller_->transitions) {
    std::vector<int> indices;
    for (const auto& c : t.conditions) indices.push_back(controller_->FindParameter(c.parameter));
    conditionParameters_.push_back(std::move(indices));
  }
  for (const auto& s : controller_->states) {
    if (!s.clip) continue;
    for (const auto& track : s.clip->tracks) {
      // A bone used by several clips is bound once, so a blend between states finds its starting
      // pose in one place.
      if (FindBone(track.bone)) continue;
      GameObject* bone = Object().FindDescendant(track.bone);
      if (!bone) continue;
      bones_.push_back({track.bone, Ref<GameObject>(bone), nullptr, {}});
    }
  }
  trackBones_.clear();
  keyHints_.clear();
  sharedKeyTimes_.clear();
  // A second pass, because it stores indices into bones_, which must be complete first. The tables
  // are indexed by state and then by track, in the clip's order, as ApplyPose reads them.
  for (const auto& s : controller_->states) {
    sharedKeyTimes_.push_back(s.clip && TracksShareKeyTimes(*s.clip));
    std::vector<int> indices;
    if (s.clip)
      for (const auto& track : s.clip->tracks) {
        int found = -1;
        for (size_t i = 0; i < bones_.size() && found < 0; ++i)
          if (bones_[i].name == track.bone) found = int(i);
        indices.push_back(found);
      }
    keyHints_.push_back(std::vector<size_t>(indices.size(), 0));
    trackBones_.push_back(std::move(indices));
  }
  state_ = controller_->states.empty() ? -1 : controller_->defaultState;
  stateTime_ = 0.0;
  // No blend left means full weight in ApplyPose, whatever blendLength_ still holds.
  blendLeft_ = 0.0f;
  transitionsSettled_ = false;
}

Animator::BoundBone* Animator::FindBone(const std::string& name) {
  for (auto& b : bones_)
    if (b.name == name) return &b;
  return nullptr;
}

bool Animator::Holds(const AnimatorCondition& condition, int i) const {
  // An undeclared parameter fails the negative tests too, so IF_NOT and NOT_EQUAL do not hold by
  // default.
  if (i < 0) return false;
  const int v = values_[size_t(i)];
  switch (condition.mode) {
    case ConditionMode::IF:
      return v != 0;
    case ConditionMode::IF_NOT:
      return v == 0;
    case ConditionMode::EQUALS:
      return v == condition.threshold;
    case ConditionMode::NOT_EQUAL:
      return v != condition.threshold;
  }
  return false;
}

bool Animator::TryTransitions() {
  // Conditions read only the parameters and the state: while neither has changed since
  // no transition held, none holds.
  if (transitionsSettled_) return false;
  auto tryPass = [this](bool anyState) {
    for (size_t n = 0; n < controller_->transitions.size(); ++n) {
      const AnimatorTransition& t = controller_->transitions[n];
      if ((t.from == AnimatorTransition::kAnyState) != anyState) continue;
      if (!anyState && t.from != state_) continue;
      // Without this, an any-state transition whose conditions stay true would enter its own
      // target on every frame and keep the clip at its start.
      if (t.to == state_ && !t.canTransitionToSelf) continue;
      // state_ indexes the state tables without further checks, so a target out of range must be
      // refused here.
      if (t.to < 0 || size_t(t.to) >= controller_->states.size()) continue;
      // A transition with no conditions holds at once.
      bool all = true;
      for (size_t k = 0; k < t.conditions.size() && all; ++k)
        all = Holds(t.conditions[k], conditionParameters_[n][k]);
      if (!all) continue;
      Enter(t.to, t.blendSeconds);
      // One transition is taken per call: going from A through B to C needs two calls to Advance.
      return true;
    }
    return false;
  };
  if (tryPass(true) || tryPass(false)) return true;
  transitionsSettled_ = true;
  return false;
}

void Animator::Enter(int state, float blendSeconds) {
  // The pose as it stands now is where the blend starts, whatever was blending before.
  for (auto& b : bones_) {
    if (GameObject* o = b.object.Get()) {
      b.from.position = o->GetTransform().LocalPosition();
      b.from.eulerDegrees = o->GetTransform().LocalEulerAngles();
    }
  }
  state_ = state;
  // The new state's own transitions have not been tested yet.
  transitionsSettled_ = false;
  stateTime_ = 0.0;
  blendLength_ = std::max(0.0f, blendSeconds);
  blendLeft_ = blendLength_;
}

void Animator::Advance(float deltaTime) {
  if (!controller_ || state_ < 0) return;
  if (values_.size() != controller_->parameters.size()) Bind();
  if (TryTransitions()) {
    // A new state starts at its first key; the blend runs from this frame on.
  } else {
    // The state's speed scales the clip time but not the blend: at speed 2, a frame of 0.02 s
    // moves the clip by 0.04 s and takes 0.02 s off the blend.
    stateTime_ += double(deltaTime) * controller_->states[size_t(state_)].speed;
    blendLeft_ = std::max(0.0f, blendLeft_ - deltaTime);
  }
  ApplyPose();
}

void Animator::ApplyPose() {
  if (!controller_ || state_ < 0) return;
  const AnimatorState& s = controller_->states[size_t(state_)];
  if (!s.clip) return;
  const float t = s.clip->ClipTime(stateTime_);
  // The new clip's share, from 0 as the blend begins to 1 at its end: with 0.025 s left of 0.1 s
  // it is 0.75. On the frame that enters a state with a blend it is 0, so the old pose is written
  // once more.
  const float w = blendLength_ > 0.0f ? 1.0f - blendLeft_ / blendLength_ : 1.0f;
  const std::vector<int>& boneOf = trackBones_[size_t(state_)];
  std::vector<size_t>& hints = keyHints_[size_t(state_)];
  // The bones are looked up again only after some object was freed.
  const uint64_t freed = GetWorld().FreedObjectCount();
  if (freed != bonesFoundAt_) {
    for (BoundBone& b : bones_) b.found = b.object.Get();
    bonesFoundAt_ = freed;
  }
  const std::vector<BoneTrack>& tracks = s.clip->tracks;
  // The shared flag is also true for a clip with no tracks or with empty ones, and FindKeySpan
  // needs at least one key, so both cases are excluded here.
  const bool oneSpan =
      sharedKeyTimes_[size_t(state_)] && !tracks.empty() && !tracks.front().keys.empty();
  const KeySpan span = oneSpan ? FindKeySpan(tracks.front().keys, t, hints.front()) : KeySpan{};
  for (size_t k = 0; k < tracks.size(); ++k) {
    const BoneTrack& track = tracks[k];
    BoundBone* b = boneOf[k] >= 0 ? &bones_[size_t(boneOf[k])] : nullptr;
    GameObject* o = b ? b->found : nullptr;
    if (!o) continue;
    // With a shared span only the first track's hint moves on; otherwise each track keeps its own.
    BonePose pose = oneSpan ? PoseAt(track.keys, span) : SampleTrack(track, t, hints[k]);
    if (w < 1.0f) {
      pose.position = glm::mix(b->from.position, pose.position, w);
      pose.eulerDegrees = glm::mix(b->from.eulerDegrees, pose.eulerDegrees, w);
    }
    Transform& tr = o->GetTransform();
    // A channel the track does not animate is left as it is on the bone, not reset.
    if (track.animatePosition) tr.SetLocalPosition(pose.position);
    if (track.animateRotation) tr.SetLocalEulerAngles(pose.eulerDegrees);
  }
}

}  // namespace engine::animation
