#include "game/walkers/people_figure.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/device/device.h"
#include "engine/render/mesh.h"

namespace game {

namespace anim = engine::animation;
using engine::GameObject;
using engine::render::MaterialPtr;
using engine::render::MeshPtr;
using engine::render::MeshRenderer;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kLegSpread = 0.07f;  // each leg's hip beside the middle (+z: the right one)

// ---------------------------------------------------------------------------------------
// The renderer

void PeopleFigure::SetSharedMaterial(MaterialPtr inputMaterial) {
  shared_ = std::move(inputMaterial);
  own_.reset();
  ShowOnParts(shared_);
}

const MaterialPtr& PeopleFigure::Material() {
  if (!own_ && shared_) {
    own_ = std::make_shared<engine::render::Material>(*shared_);
    own_->SetName(shared_->Name() + " (Instance)");
    ShowOnParts(own_);
  }
  return own_ ? own_ : shared_;
}

void PeopleFigure::ShowOnParts(const MaterialPtr& inputMaterial) {
  for (auto& part : parts)
    if (MeshRenderer* r = part.Get()) r->SetSharedMaterial(inputMaterial);
}

// ---------------------------------------------------------------------------------------
// The figure

namespace {

// Unit spheres (radius 0.5); every body part is one, scaled. A figure stands about 56
// pixels tall in the picture: the head, the largest round part, keeps a smooth outline;
// the limbs and body, at most 20 pixels across, look the same with fewer bands and
// segments, and each is fewer than half the triangles to set up. The eyes are a few pixels
// across: a coarse sphere shows the same, with a third of the triangles. White and pupil
// differ only in their vertices' colour, under one white material, so that a figure's four
// eye parts are drawn as one.
struct SphereDetail {
  int rings, segments;
};
struct FigureDetail {
  SphereDetail head, part, eye;
};
constexpr FigureDetail kFineFigure{{7, 12}, {5, 8}, {4, 8}};
// At the medium and low graphics levels (engine quality 3 and below) the picture has 450
// rows, a figure stands about 47 pixels tall, and a software rasterizer pays as much for
// each triangle as at the high level: the spheres there have fewer bands and segments,
// about half the triangles in all. A level changed while playing reaches the figures made
// afterwards.
constexpr FigureDetail kCoarseFigure{{5, 10}, {4, 6}, {3, 6}};
constexpr int kCoarseFigureQuality = 3;

struct FigureMeshes {
  MeshPtr head, part, eye, pupil;
};

FigureMeshes MakeFigureMeshes(const FigureDetail& detail) {
  using engine::render::Mesh;
  FigureMeshes m;
  m.head = Mesh::Sphere(0.5f, detail.head.rings, detail.head.segments);
  m.head->SetName("People Head");
  m.part = Mesh::Sphere(0.5f, detail.part.rings, detail.part.segments);
  m.part->SetName("People Part");
  auto eye = [&](const char* name, glm::vec4 color) {
    MeshPtr e = Mesh::Sphere(0.5f, detail.eye.rings, detail.eye.segments);
    e->SetName(name);
    e->SetColors(std::vector<glm::vec4>(e->VertexCount(), color));
    return e;
  };
  m.eye = eye("People Eye", {1, 1, 1, 1});
  m.pupil = eye("People Pupil", {0.05f, 0.05f, 0.08f, 1});
  return m;
}

// Shared by every figure made at that detail; each set is made when first needed.
const FigureMeshes& FigureMeshesFor(const engine::World& world) {
  const auto* device = world.TryGet<engine::device::Device>();
  if (device && device->QualityLevel() <= kCoarseFigureQuality) {
    static const FigureMeshes coarse = MakeFigureMeshes(kCoarseFigure);
    return coarse;
  }
  static const FigureMeshes fine = MakeFigureMeshes(kFineFigure);
  return fine;
}

const MaterialPtr& EyeMaterial() {
  static const MaterialPtr white = engine::render::MakeColorMaterial("People Eye", {1, 1, 1, 1});
  return white;
}

GameObject* Bone(engine::World& world, GameObject& parent, const std::string& name,
                 glm::vec3 localPosition) {
  GameObject* bone = world.CreateObject(name, &parent);
  bone->GetTransform().SetLocalPosition(localPosition);
  return bone;
}

// A scaled sphere under `bone`: the visible part of that bone.
MeshRenderer* Part(engine::World& world, GameObject& bone, const std::string& name,
                   glm::vec3 center, glm::vec3 size, const MeshPtr& mesh,
                   const MaterialPtr& material) {
  GameObject* part = world.CreateObject(name, &bone);
  part->GetTransform().SetLocalPosition(center);
  part->GetTransform().SetLocalScale(size);
  return part->AddComponent<MeshRenderer>(mesh, material);
}

}  // namespace

PeopleRig BuildPeopleFigure(engine::World& inputWorld, GameObject& inputWalker,
                            MaterialPtr inputMaterial) {
  using S = PeopleFigureSize;
  PeopleRig rig;
  auto* figure = inputWalker.AddComponent<PeopleFigure>();
  rig.renderer = figure;
  const FigureMeshes& meshes = FigureMeshesFor(inputWorld);
  auto part = [&](GameObject& bone, const std::string& name, glm::vec3 c, glm::vec3 size,
                  const MeshPtr& mesh = nullptr) {
    figure->parts.push_back(
        Part(inputWorld, bone, name, c, size, mesh ? mesh : meshes.part, inputMaterial));
  };

  // The hips hang straight from the walker: every level less is less work for each world
  // position the walker and its colliders read at every physics step.
  GameObject* hips = Bone(inputWorld, inputWalker, "Hips", {0, S::kHipHeight, 0});
  rig.figure = hips;
  part(*hips, "Pelvis", {0, 0.02f, 0}, {0.24f, 0.14f, 0.22f});
  GameObject* spine = Bone(inputWorld, *hips, "Spine", {0, 0.04f, 0});
  part(*spine, "Body", {0, S::kSpine * 0.55f, 0}, {0.26f, 0.34f, 0.24f});
  GameObject* head = Bone(inputWorld, *spine, "Head", {0, S::kSpine + 0.04f, 0});
  part(*head, "Skull", {0.01f, S::kHeadRadius, 0}, glm::vec3(2.0f * S::kHeadRadius), meshes.head);
  for (int side = 0; side < 2; ++side) {
    const std::string s = side == 0 ? ".R" : ".L";
    const float z = side == 0 ? 0.1f : -0.1f;  // the right side is further from the camera
    GameObject* shoulder =
        Bone(inputWorld, *spine, "Shoulder" + s, {0, S::kSpine - 0.01f, z * 1.3f});
    part(*shoulder, "Arm" + s, {0, -0.12f, 0}, {0.09f, 0.26f, 0.09f});
    part(*shoulder, "Hand" + s, {0, -0.25f, 0}, glm::vec3(0.09f));

    const float legZ = side == 0 ? kLegSpread : -kLegSpread;
    GameObject* thigh = Bone(inputWorld, *hips, "UpperLeg" + s, {0, 0, legZ});
    part(*thigh, "Thigh" + s, {0, -S::kThigh * 0.5f, 0}, {0.11f, S::kThigh + 0.08f, 0.11f});
    GameObject* shin = Bone(inputWorld, *thigh, "LowerLeg" + s, {0, -S::kThigh, 0});
    part(*shin, "Shin" + s, {0, -S::kShin * 0.5f, 0}, {0.09f, S::kShin + 0.06f, 0.09f});
    // The toe hangs from the hips, keyed where the leg's end is: the walker reads both toes'
    // world positions at every physics step, two levels down rather than four, and nothing
    // but drawing needs the leg bones' own world placement.
    GameObject* toe = Bone(inputWorld, *hips, "Toe" + s, {0, -(S::kThigh + S::kShin), legZ});
    // The shoe is centred on the toe bone, so the foot collider around the toe is the shoe.
    part(*toe, "Shoe" + s, {0.03f, -0.01f, 0},
         {2.3f * S::kFootRadius, 1.6f * S::kFootRadius, 1.4f * S::kFootRadius});
    (side == 0 ? rig.rightToe : rig.leftToe) = toe;
  }
  // Eyes on the front of the head: they tell which way the walker runs. Made after the
  // body parts, which then follow one another and are drawn as one.
  for (float z : {-0.055f, 0.055f}) {
    GameObject* eye = inputWorld.CreateObject("Eye", head);
    eye->GetTransform().SetLocalPosition({S::kHeadRadius * 0.85f, S::kHeadRadius + 0.02f, z});
    eye->GetTransform().SetLocalScale({0.03f, 0.07f, 0.05f});
    eye->AddComponent<MeshRenderer>(meshes.eye, EyeMaterial());
    GameObject* pupil = inputWorld.CreateObject("Pupil", eye);
    pupil->GetTransform().SetLocalPosition({0.35f, -0.05f, 0});
    pupil->GetTransform().SetLocalScale({0.5f, 0.55f, 0.6f});
    pupil->AddComponent<MeshRenderer>(meshes.pupil, EyeMaterial());
  }
  figure->SetSharedMaterial(std::move(inputMaterial));
  return rig;
}

// ---------------------------------------------------------------------------------------
// The animations

const RunGait& RunGaitOf(int inputRunIndex) {
  // One per colour: strides follow from the period, since the planted foot moves back at
  // the running speed for half a cycle.
  static const std::array<RunGait, RUN_ANIMATION_COUNT> gaits = {{
      {0.40f, 0.08f, 0.020f, 8.0f, 40.0f, 0.0f, 0.0f},     // Black: a steady jog
      {0.36f, 0.12f, 0.015f, 20.0f, 65.0f, 10.0f, 0.0f},   // Red: a sprint, leaning in
      {0.44f, 0.10f, 0.060f, 4.0f, 30.0f, 20.0f, 6.0f},    // Orange: big springy bounces
      {0.42f, 0.17f, 0.030f, 0.0f, 70.0f, 0.0f, 0.0f},     // Yellow: high knees
      {0.28f, 0.05f, 0.010f, 10.0f, 20.0f, 30.0f, 0.0f},   // Green: quick little steps
      {0.44f, 0.06f, 0.015f, 14.0f, 25.0f, -15.0f, 0.0f},  // Cyan: a low glide, arms back
      {0.42f, 0.07f, 0.055f, -4.0f, 15.0f, 0.0f, 8.0f},    // Blue: heavy stomps
      {0.34f, 0.06f, 0.030f, 0.0f, 50.0f, 0.0f, 16.0f},    // Purple: a nodding trot
      {0.40f, 0.10f, 0.070f, 4.0f, 20.0f, 150.0f, 0.0f},   // Pink: hopping, arms up
      {0.44f, 0.19f, 0.020f, -6.0f, 80.0f, 0.0f, 0.0f},    // White: a proud march
  }};
  return gaits[size_t(std::clamp(inputRunIndex, 0, RUN_ANIMATION_COUNT - 1))];
}

namespace {

// Thigh and knee angles (degrees about z; positive swings forward) that put the toe of a
// leg hanging from `hip` at `toe` (both in the figure's frame), the knee bending forward.
glm::vec2 LegAngles(glm::vec2 hip, glm::vec2 toe) {
  using S = PeopleFigureSize;
  const float a = S::kThigh, b = S::kShin;
  const glm::vec2 d = toe - hip;
  const float reach = std::clamp(glm::length(d), std::fabs(a - b) + 1e-4f, a + b - 1e-4f);
  const float toward = std::atan2(d.x, -d.y);
  const float atHip =
      std::acos(std::clamp((a * a + reach * reach - b * b) / (2 * a * reach), -1.0f, 1.0f));
  const float atKnee =
      std::acos(std::clamp((a * a + b * b - reach * reach) / (2 * a * b), -1.0f, 1.0f));
  return glm::degrees(glm::vec2(toward + atHip, -(kPi - atKnee)));
}

// Where the end of a leg with these thigh and knee angles lies, from its hip.
glm::vec2 LegEnd(glm::vec2 angles) {
  using S = PeopleFigureSize;
  const glm::vec2 radians = glm::radians(angles);
  const float knee = radians.x + radians.y;
  return {S::kThigh * std::sin(radians.x) + S::kShin * std::sin(knee),
          -S::kThigh * std::cos(radians.x) - S::kShin * std::cos(knee)};
}

void Key(anim::AnimationClip& clip, const std::string& bone, float t, glm::vec3 euler,
         bool withPosition = false, glm::vec3 position = glm::vec3(0.0f)) {
  anim::BoneTrack& track = clip.Track(bone);
  track.animatePosition = withPosition;
  track.keys.push_back({t, position, euler});
}

// A pose of the whole figure: hips height, spine lean and both toes and arms.
struct FigurePose {
  float hipY;
  float spine;  // degrees, positive leans back
  float head;
  glm::vec2 toeR, toeL;
  float armR, armL;
};

void KeyPose(anim::AnimationClip& clip, float t, const FigurePose& p) {
  Key(clip, "Hips", t, {0, 0, 0}, true, {0, p.hipY, 0});
  Key(clip, "Spine", t, {0, 0, p.spine});
  Key(clip, "Head", t, {0, 0, p.head});
  Key(clip, "Shoulder.R", t, {0, 0, p.armR});
  Key(clip, "Shoulder.L", t, {0, 0, p.armL});
  const glm::vec2 hip(0.0f, p.hipY);
  const glm::vec2 r = LegAngles(hip, p.toeR), l = LegAngles(hip, p.toeL);
  Key(clip, "UpperLeg.R", t, {0, 0, r.x});
  Key(clip, "LowerLeg.R", t, {0, 0, r.y});
  Key(clip, "UpperLeg.L", t, {0, 0, l.x});
  Key(clip, "LowerLeg.L", t, {0, 0, l.y});
  // The toes at the legs' ends (where the angles put them, should a toe be out of reach),
  // the shoes level.
  const glm::vec2 endR = LegEnd(r), endL = LegEnd(l);
  Key(clip, "Toe.R", t, {0, 0, 0}, true, {endR.x, endR.y, kLegSpread});
  Key(clip, "Toe.L", t, {0, 0, 0}, true, {endL.x, endL.y, -kLegSpread});
}

// Where a toe is at phase u of the cycle: planted and moving back for the first half,
// swinging forward through an arc for the second. Linear in x both ways, so the two toes'
// mean stays over the hips.
glm::vec2 ToeAt(const RunGait& g, float u) {
  const float stride = RUN_GAIT_SPEED * g.period * 0.5f;
  const float r = PeopleFigureSize::kFootRadius;
  u -= std::floor(u);
  if (u < 0.5f) return {stride * (0.5f - 2.0f * u), r};
  const float v = 2.0f * (u - 0.5f);
  return {stride * (v - 0.5f), r + g.lift * std::sin(kPi * v)};
}

std::shared_ptr<anim::AnimationClip> RunClip(int index) {
  const RunGait& g = RunGaitOf(index);
  auto clip = std::make_shared<anim::AnimationClip>();
  clip->name = "Run" + std::to_string(index);
  clip->length = g.period;
  constexpr int kKeys = 16;
  for (int k = 0; k <= kKeys; ++k) {
    const float u = float(k % kKeys) / kKeys;
    FigurePose p;
    // Lowest at mid-stance of either foot (u = 0.25 and 0.75).
    p.hipY =
        PeopleFigureSize::kHipHeight - g.bob * 0.5f * (1.0f + std::cos(4.0f * kPi * (u - 0.25f)));
    p.spine = -g.lean + 2.0f * std::sin(4.0f * kPi * u);
    p.head = g.lean * 0.5f + g.headNod * std::sin(4.0f * kPi * u);
    p.toeR = ToeAt(g, u);
    p.toeL = ToeAt(g, u + 0.5f);
    // Each arm swings against its leg: the right arm is back when the right foot is ahead.
    const float swing = g.armSwing * std::cos(2.0f * kPi * u);
    p.armR = g.armRaise - swing;
    p.armL = g.armRaise + swing;
    KeyPose(*clip, g.period * float(k) / kKeys, p);
  }
  return clip;
}

std::shared_ptr<anim::AnimationClip> FallClip() {
  auto clip = std::make_shared<anim::AnimationClip>();
  clip->name = "Fall";
  clip->length = 0.5f;
  constexpr int kKeys = 8;
  const float r = PeopleFigureSize::kFootRadius;
  for (int k = 0; k <= kKeys; ++k) {
    const float w = std::sin(2.0f * kPi * float(k % kKeys) / kKeys);
    FigurePose p;
    p.hipY = PeopleFigureSize::kHipHeight;
    p.spine = 6.0f;
    p.head = 10.0f;
    // One knee up, one leg hanging to the sole line, arms thrown up and flailing.
    p.toeR = {0.12f, r + 0.13f + 0.02f * w};
    p.toeL = {-0.05f + 0.02f * w, r};
    p.armR = 150.0f + 15.0f * w;
    p.armL = 165.0f - 15.0f * w;
    KeyPose(*clip, clip->length * float(k) / kKeys, p);
  }
  return clip;
}

}  // namespace

std::shared_ptr<const anim::AnimatorController> PeopleAnimatorController() {
  static const std::shared_ptr<const anim::AnimatorController> controller = [] {
    auto c = std::make_shared<anim::AnimatorController>();
    c->AddBool("isGround", false);
    c->AddInteger("RunIndex", 0);
    const int fall = c->AddState("Fall", FallClip());
    c->defaultState = fall;
    c->AddTransition({anim::AnimatorTransition::kAnyState,
                      fall,
                      {{"isGround", anim::ConditionMode::IF_NOT, 0}},
                      0.1f,
                      false});
    for (int i = 0; i < RUN_ANIMATION_COUNT; ++i) {
      const int run = c->AddState("Run" + std::to_string(i), RunClip(i));
      c->AddTransition(
          {anim::AnimatorTransition::kAnyState,
           run,
           {{"isGround", anim::ConditionMode::IF, 0}, {"RunIndex", anim::ConditionMode::EQUALS, i}},
           0.08f,
           false});
    }
    return c;
  }();
  return controller;
}

}  // namespace game
