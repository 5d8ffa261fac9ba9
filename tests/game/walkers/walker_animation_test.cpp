/*
 * Checks which run animation a walker shows and how its feet move in it. The number follows from
 * the material's name and is handed to the animator as "RunIndex", which together with "isGround"
 * decides between "Fall" and the "Run" states. Because hiding an object resets those parameters,
 * one test pins the reset and another pins that the walker sets its number again. The toe tests
 * sample bone positions over a settled run. Each test builds its own world, so nothing carries
 * over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/animation/animator.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "game/walkers/people_figure.h"
#include "tests/game/walkers/walker_fixture.h"

namespace {

using game::PositionState;
using walker_test::FloorTop;
using walker_test::WalkerWorld;

// The part of the name before the first space decides, and it must match exactly, including case:
// "Pink x y" is read as "Pink" and gives 8. " Red" has nothing before its space and "RedX" is a
// different word, so both fall back to 0, as does a null material.
TEST(WalkerRunIndex, MaterialNamesToRunAnimations) {
  const struct {
    const char* name;
    int index;
  } cases[] = {
      {"Red (Instance)", 1}, {"Red", 1},     {"Black", 0},          {"White (Instance)", 9},
      {"Pink x y", 8},       {"Magenta", 0}, {"red (Instance)", 0}, {"", 0},
      {" Red", 0},           {"RedX", 0}};
  for (const auto& c : cases) {
    engine::render::Material m(c.name);
    EXPECT_EQ(game::People::MaterialNameToRunAnimeIndex(&m), c.index) << '"' << c.name << '"';
  }
  EXPECT_EQ(game::People::MaterialNameToRunAnimeIndex(nullptr), 0);
}

TEST(WalkerRunIndex, InitWearsAPerWalkerCopyAndPicksItsRun) {
  WalkerWorld w;
  engine::Ref<game::People> p = w.Spawn({-5.0f, FloorTop() + 0.1f}, 6);
  EXPECT_EQ(p->_Renderer->Material()->Name(), "Blue (Instance)");
  // The walker must not wear the shared colour material itself, or a change to its look would show
  // on others of that colour.
  EXPECT_NE(p->_Renderer->Material(), game::ColorMaterials()[6]);
  EXPECT_EQ(p->_Animator->GetInteger("RunIndex"), 6);
  for (const auto& part : p->_Renderer->parts)
    EXPECT_EQ(part->SharedMaterial(), p->_Renderer->Material());
  p->TitleInit(3);
  EXPECT_EQ(p->_Animator->GetInteger("RunIndex"), 3);
  EXPECT_EQ(p->_Renderer->Material()->Name(), "Blue (Instance)") << "TitleInit keeps the material";
}

TEST(WalkerRunIndex, AHiddenWalkerShownAgainKeepsItsColoursRun) {
  WalkerWorld w;
  engine::Ref<game::People> p = w.Spawn({-5.0f, FloorTop() + 0.1f}, 4);
  w.Step(30);
  ASSERT_EQ(p->_Animator->CurrentStateName(), "Run4");
  p->Object().SetActive(false);
  w.Step(5);
  p->Object().SetActive(true);
  // Hiding latches isDisabled, while the number is already back before any further step has run.
  EXPECT_TRUE(p->isDisabled);
  EXPECT_EQ(p->_Animator->GetInteger("RunIndex"), 4);
  w.Step(5);
  EXPECT_EQ(p->_Animator->CurrentStateName(), "Run4");
}

TEST(WalkerAnimator, AnimatorForgetsItsParametersWhenReEnabled) {
  // Why the walker must set "RunIndex" again after being shown.
  WalkerWorld w;
  engine::GameObject* o = w.World().CreateObject("Animated");
  auto* animator = o->AddComponent<engine::animation::Animator>(game::PeopleAnimatorController());
  EXPECT_TRUE(animator->SetInteger("RunIndex", 5));
  EXPECT_TRUE(animator->SetBool("isGround", true));
  EXPECT_FALSE(animator->SetBool("RunIndex", true)) << "wrong type";
  EXPECT_FALSE(animator->SetInteger("Speed", 2)) << "undeclared";
  w.Step();
  EXPECT_EQ(animator->CurrentStateName(), "Run5");
  o->SetActive(false);
  o->SetActive(true);
  // No step lies between showing the object and these reads, so the reset belongs to the switching
  // itself and not to a later update.
  EXPECT_EQ(animator->GetInteger("RunIndex"), 0);
  EXPECT_FALSE(animator->GetBool("isGround"));
  EXPECT_EQ(animator->CurrentStateName(), "Fall");
}

// The toes' world heights over one second of a run with gait `index`.
struct ToeTrace {
  // The extremes start far outside real heights, so the first sample replaces them.
  float lowerMin = 1e9f, lowerMax = -1e9f, upperMax = -1e9f, meanXSpread = 0.0f;
  std::vector<float> rightY;
};

// Waits for the landing and 20 more frames so that the change from falling to running is not
// measured, then samples 60 frames of 1/60 s. Heights are taken relative to the walker, so its own
// position does not count.
ToeTrace TraceRun(int index) {
  WalkerWorld w(1.0 / 60.0);
  engine::Ref<game::People> p = w.Spawn({-6.0f, FloorTop() + 0.05f}, index);
  w.StepUntil([&] { return p->positionState == PositionState::RUN; });
  w.Step(20);
  ToeTrace t;
  float meanMin = 1e9f, meanMax = -1e9f;
  for (int i = 0; i < 60; ++i) {
    w.Step();
    const glm::vec3 r = p->_RightToeBone->GetTransform().Position();
    const glm::vec3 l = p->_LeftToeBone->GetTransform().Position();
    const glm::vec3 self = p->GetTransform().Position();
    // The lower of the two toes is the planted one. Tracking both its minimum and maximum shows
    // that one foot stays down throughout, even while the feet swap.
    t.lowerMin = std::min(t.lowerMin, std::min(r.y, l.y) - self.y);
    t.lowerMax = std::max(t.lowerMax, std::min(r.y, l.y) - self.y);
    t.upperMax = std::max(t.upperMax, std::max(r.y, l.y) - self.y);
    const float mean = (r.x + l.x) * 0.5f - self.x;
    meanMin = std::min(meanMin, mean);
    meanMax = std::max(meanMax, mean);
    t.rightY.push_back(r.y - self.y);
  }
  t.meanXSpread = meanMax - meanMin;
  return t;
}

TEST(WalkerAnimator, ToesFollowTheRunCycleWithThePlantedFootOnTheSoleLine) {
  std::set<std::vector<int>> distinct;
  for (int index = 0; index < game::RUN_ANIMATION_COUNT; ++index) {
    const ToeTrace t = TraceRun(index);
    const float r = game::PeopleFigureSize::kFootRadius;
    EXPECT_NEAR(t.lowerMin, r, 0.02f) << "gait " << index;
    EXPECT_NEAR(t.lowerMax, r, 0.02f) << "gait " << index;
    EXPECT_GT(t.upperMax, r + 0.03f) << "gait " << index << ": the swinging foot lifts";
    EXPECT_LT(t.meanXSpread, 0.03f) << "gait " << index << ": the feet stay under the hips";
    std::vector<int> shape;
    // Rounds to hundredths, so 0.123 becomes 12, which lets whole curves be compared in a set. Two
    // gaits count as the same only when all 60 samples agree.
    for (float y : t.rightY) shape.push_back(int(std::lround(y * 100.0f)));
    distinct.insert(shape);
  }
  EXPECT_EQ(distinct.size(), size_t(game::RUN_ANIMATION_COUNT)) << "ten different runs";
}

TEST(WalkerAnimator, AFallingWalkerShowsTheFallingPose) {
  WalkerWorld w;
  engine::Ref<game::People> p = w.Spawn({-5.0f, FloorTop() + 3.0f}, 2);
  w.Step(5);
  EXPECT_FALSE(p->_Animator->GetBool("isGround"));
  EXPECT_EQ(p->_Animator->CurrentStateName(), "Fall");
  w.StepUntil([&] { return p->positionState == PositionState::RUN; });
  w.Step();
  EXPECT_EQ(p->_Animator->CurrentStateName(), "Run2");
}

}  // namespace
