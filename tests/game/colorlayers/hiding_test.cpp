/*
 * Checks what the colour controller hides and shows when the background colour changes. Build
 * collects the stage blocks added before it, walkers are registered as they are added, and
 * ChangeColorTutorial then drives a change directly, without pointer input. Matching objects are
 * expected to go inactive and move to a hiding layer, and to come back when the colour moves on.
 * The tests read the result from the objects, the controller's tables and the null backend's list
 * of camera renders.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/game/colorlayers/color_stage_fixture.h"

namespace {

using colorlayers_test::ColorStage;
using colorlayers_test::kBlue;
using colorlayers_test::kGreen;
using colorlayers_test::kRed;

struct Hiding : ColorStage {
  engine::GameObject* redBlock = nullptr;
  engine::GameObject* redPart = nullptr;  // an inactive child of a red block
  engine::GameObject* greenBlock = nullptr;
  engine::GameObject* redUnder = nullptr;  // the red block a walker stands on
  engine::GameObject* entrance = nullptr;

  // Every block is added before Build, whose start-up pass fills the controller's table; the order
  // here is also the order the first test expects.
  void SetUp() override {
    redBlock = AddBlock("Red", {-3.0f, 0.0f});
    redPart = AddBlock("Red", {-3.0f, 1.0f}, redBlock);
    redPart->SetActive(false);
    greenBlock = AddBlock("Green", {3.0f, 0.0f});
    redUnder = AddBlock("Red", {0.0f, -2.0f}, nullptr, {4.0f, 1.0f});
    entrance = AddBlock("Entrance", {-5.0f, 2.0f});
    Build(kBlue);
  }
};

TEST_F(Hiding, StartRegistersTheActiveStageElementsInDepthFirstOrder) {
  // The inactive child is not among them; nothing is hidden yet.
  ASSERT_EQ(controller->stageObjectLength, 4);
  EXPECT_EQ(controller->stageObject[0].sceneObject.Get(), redBlock);
  EXPECT_EQ(controller->stageObject[1].sceneObject.Get(), greenBlock);
  EXPECT_EQ(controller->stageObject[2].sceneObject.Get(), redUnder);
  // The entrance has no colour name as its tag, so no background colour matches it; it is
  // registered all the same.
  EXPECT_EQ(controller->stageObject[3].tagName, "Entrance");
  EXPECT_EQ(controller->GetInitBGColor(), kBlue);
  EXPECT_EQ(BackgroundName(), "Blue");
}

// The expected list puts each parent before its children and finishes a's branch before b's. c1 is
// active itself but drops out with its inactive parent. A missing root and an inactive one both
// give an empty list.
TEST_F(Hiding, GetChildrenWalksDepthFirstAndSkipsInactiveBranches) {
  engine::World& w = game.World();
  engine::GameObject* root = w.CreateObject("Tree");
  engine::GameObject* a = w.CreateObject("a", root);
  engine::GameObject* a1 = w.CreateObject("a1", a);
  engine::GameObject* a11 = w.CreateObject("a11", a1);
  engine::GameObject* b = w.CreateObject("b", root);
  engine::GameObject* b1 = w.CreateObject("b1", b);
  engine::GameObject* c = w.CreateObject("c", root);
  w.CreateObject("c1", c);
  c->SetActive(false);
  using V = std::vector<engine::GameObject*>;
  EXPECT_EQ(game::ColorCircleBase::GetChildren(w, "Tree"), (V{a, a1, a11, b, b1}));
  EXPECT_TRUE(game::ColorCircleBase::GetChildren(w, "No Such Object").empty());
  root->SetActive(false);
  EXPECT_TRUE(game::ColorCircleBase::GetChildren(w, "Tree").empty());
}

TEST_F(Hiding, ChangingToRedHidesRedAndChangingAwayShowsIt) {
  engine::GameObject* redWalker = AddWalker(kRed, {4.0f, 3.0f});
  engine::GameObject* greenWalker = AddWalker(kGreen, {5.0f, 3.0f});
  const int ground = Layer(game::LAYER_GROUND), hidingGround = Layer(game::LAYER_HIDING_GROUND);
  const int people = Layer(game::LAYER_PEOPLE), hidingPeople = Layer(game::LAYER_HIDING_PEOPLE);

  // The first change starts from blue, which no object here wears, so it only has things to hide.
  // The second, to green, must show red and hide green in one call.
  controller->ChangeColorTutorial(kRed);
  for (engine::GameObject* red : {redBlock, redUnder}) {
    EXPECT_FALSE(red->ActiveSelf());
    EXPECT_EQ(red->Layer(), hidingGround);
  }
  EXPECT_EQ(redPart->Layer(), hidingGround) << "descendants follow, inactive ones too";
  EXPECT_FALSE(redWalker->ActiveSelf());
  EXPECT_EQ(redWalker->Layer(), hidingPeople);
  EXPECT_TRUE(greenBlock->ActiveSelf());
  EXPECT_EQ(greenBlock->Layer(), ground);
  EXPECT_TRUE(greenWalker->ActiveSelf());
  EXPECT_EQ(greenWalker->Layer(), people);
  EXPECT_TRUE(entrance->ActiveSelf());
  EXPECT_EQ(entrance->Layer(), ground);

  controller->ChangeColorTutorial(kGreen);
  for (engine::GameObject* red : {redBlock, redUnder}) {
    EXPECT_TRUE(red->ActiveSelf());
    EXPECT_EQ(red->Layer(), ground);
  }
  EXPECT_EQ(redPart->Layer(), ground);
  EXPECT_FALSE(redPart->ActiveSelf()) << "a child's own inactive flag is left alone";
  EXPECT_TRUE(redWalker->ActiveSelf());
  EXPECT_EQ(redWalker->Layer(), people);
  EXPECT_FALSE(greenBlock->ActiveSelf());
  EXPECT_EQ(greenBlock->Layer(), hidingGround);
  EXPECT_FALSE(greenWalker->ActiveSelf());
  EXPECT_EQ(greenWalker->Layer(), hidingPeople);
}

TEST_F(Hiding, TheOutlinePictureHoldsOnlyWhatStaysShown) {
  // Renderers on the blocks; the walker's material is its colour.
  for (engine::GameObject* block : {redBlock, greenBlock})
    block->AddComponent<engine::render::MeshRenderer>(
        engine::render::Mesh::Cube(),
        game::ColorMaterials()[size_t(game::ColorIndexFromName(block->Tag()))]);
  AddWalker(kRed, {4.0f, 3.0f})
      ->AddComponent<engine::render::MeshRenderer>(engine::render::Mesh::Quad(),
                                                   game::ColorMaterials()[kRed]);
  game.Step();
  controller->ChangeColorTutorial(kRed);
  const engine::render::NullBackend::CameraRender* outline = nullptr;
  for (const auto& r : backend->CameraRenders())
    if (r.objectName == "Edge Camera") outline = &r;
  ASSERT_NE(outline, nullptr);
  // Red went to its hiding layers before the render, while still active: left out. So
  // are the background, the ring and the ripple.
  EXPECT_EQ(outline->materials, std::vector<std::string>{"Green"});

  // Changing to green brings red back: the new picture has the red block, shown before
  // the render, and not green, which goes. The red walker is shown too, but walkers run
  // on while the picture stands still, so they are never in it.
  controller->ChangeColorTutorial(kGreen);
  // Fetched again because the new render is a new entry, and the list may have moved its entries
  // while growing.
  outline = &backend->CameraRenders().back();
  ASSERT_EQ(outline->objectName, "Edge Camera");
  EXPECT_EQ(outline->materials, (std::vector<std::string>{"Red"}));
  EXPECT_TRUE(redBlock->ActiveSelf());
  EXPECT_FALSE(greenBlock->ActiveSelf());
}

// Calls `note` when its object is hidden: a look at the colour change from the inside.
class HideNote : public engine::Component {
 public:
  std::function<void()> note;
  void OnDisable() override {
    if (note) note();
  }
};

TEST_F(Hiding, TheColourChangeTakesItsNineStepsInOrder) {
  engine::GameObject* redWalker = AddWalker(kRed, {4.0f, 3.0f});
  game.Step();
  struct Seen {
    std::string who;
    int background, sounds, ripples, blockLayer, walkerLayer, outlineRenders;
    bool outlineShown, walkerActive;
  };
  std::vector<Seen> seen;
  const auto note = [&](const char* who) {
    // The returned closure outlives this call, so who is copied; the rest is captured by reference
    // and read at the moment of hiding, not when the note is made.
    return [&, who] {
      int renders = 0;
      // Each comparison adds 1 or 0, giving the number of outline renders so far.
      for (const auto& r : backend->CameraRenders()) renders += r.objectName == "Edge Camera";
      seen.push_back({who, controller->GetBackGroundColor(), ColorSoundPlays(kRed), LiveRipples(),
                      redBlock->Layer(), redWalker->Layer(), renders,
                      pieces.edgeImage->ActiveSelf(), redWalker->ActiveSelf()});
    };
  };
  auto* blockNote = redBlock->AddComponent<HideNote>();
  auto* walkerNote = redWalker->AddComponent<HideNote>();
  blockNote->note = note("block");
  walkerNote->note = note("walker");
  controller->ChangeColorTutorial(kRed);
  // The notes refer to this test's locals, so they are cleared before the objects can be disabled
  // again, for instance during teardown after those locals are gone.
  blockNote->note = nullptr;
  walkerNote->note = nullptr;

  // Hidden last, stage elements before walkers: by then the colour is set, its sound
  // played, its ripple made, every layer switched, the outlines rendered once and shown.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].who, "block");
  EXPECT_TRUE(seen[0].walkerActive) << "walkers are hidden after the stage elements";
  EXPECT_EQ(seen[1].who, "walker");
  for (const Seen& s : seen) {
    EXPECT_EQ(s.background, kRed) << s.who;
    EXPECT_EQ(s.sounds, 1) << s.who;
    EXPECT_EQ(s.ripples, 1) << s.who;
    EXPECT_EQ(s.blockLayer, Layer(game::LAYER_HIDING_GROUND)) << s.who;
    EXPECT_EQ(s.walkerLayer, Layer(game::LAYER_HIDING_PEOPLE)) << s.who;
    EXPECT_EQ(s.outlineRenders, 1) << s.who << ": the outline render sees them still active";
    EXPECT_TRUE(s.outlineShown) << s.who;
  }
}

TEST_F(Hiding, WalkersFallThroughWhereARedBlockWas) {
  // The walker lands on the red block (top at y -1.5) and stays there ...
  engine::GameObject* walker = AddWalker(kGreen, {0.0f, 0.0f});
  game.RunFor(1.5);
  const float standing = walker->GetTransform().Position().y;
  // A walker's position rests about 0.2 above the block's top, hence -1.3. The later limit of -3
  // is below the block's underside at -2.5, so passing it means the walker went right through.
  EXPECT_NEAR(standing, -1.3f, 0.05f);
  // ... until red is the background.
  controller->ChangeColorTutorial(kRed);
  game.RunFor(1.0);
  EXPECT_LT(walker->GetTransform().Position().y, -3.0f);
}

TEST_F(Hiding, WalkersPassThroughEachOther) {
  engine::GameObject* lower = AddWalker(kGreen, {0.0f, -1.0f});
  engine::GameObject* upper = AddWalker(kGreen, {0.0f, 0.0f});
  game.RunFor(1.5);
  // Both start at the same x. If they collided, the upper one would come to rest on the lower,
  // outside the 0.05 tolerance.
  EXPECT_NEAR(lower->GetTransform().Position().y, -1.3f, 0.05f);
  EXPECT_NEAR(upper->GetTransform().Position().y, -1.3f, 0.05f);
}

TEST_F(Hiding, AWalkerOfTheBackgroundColourIsHiddenAtOnceAndKeepsItsLayer) {
  engine::GameObject* walker = AddWalker(kBlue, {4.0f, 3.0f});
  EXPECT_FALSE(walker->ActiveSelf());
  // Being hidden on registration differs from being hidden by a change: only the active flag is
  // switched off, and the change to red switches it back on.
  EXPECT_EQ(walker->Layer(), Layer(game::LAYER_PEOPLE));
  EXPECT_EQ(controller->peopleObjectLength, 1);
  controller->ChangeColorTutorial(kRed);
  EXPECT_TRUE(walker->ActiveSelf());
}

TEST_F(Hiding, LivingPeopleCountsHiddenWalkersAndForgetsRemovedOnes) {
  engine::GameObject* a = AddWalker(kRed, {4.0f, 3.0f});
  AddWalker(kGreen, {5.0f, 3.0f});
  AddWalker(kBlue, {6.0f, 3.0f});  // hidden at once
  EXPECT_EQ(controller->GetLivingPeople(), 3);
  controller->ChangeColorTutorial(kRed);
  EXPECT_EQ(controller->GetLivingPeople(), 3);
  a->Destroy();
  EXPECT_EQ(controller->GetLivingPeople(), 2) << "gone as soon as it removes itself";
  game.Step();
  EXPECT_EQ(controller->GetLivingPeople(), 2);
  // A removed walker stays in its slot and is skipped by every pass.
  controller->ChangeColorTutorial(kGreen);
  // The length counts used slots, not living walkers, so it stays at 3 while two are left.
  EXPECT_EQ(controller->peopleObjectLength, 3);
}

TEST_F(Hiding, BeyondTenWalkersTheExtraOneIsNotRegistered) {
  // Cleared so that the single line expected below can come only from the registrations that
  // follow.
  game.World().GetLog().Clear();
  std::vector<engine::GameObject*> walkers;
  for (int i = 0; i < 11; ++i) walkers.push_back(AddWalker(kRed, {-6.0f + float(i), 3.0f}));
  EXPECT_EQ(controller->peopleObjectLength, 10);
  ASSERT_EQ(ColorLogLines().size(), 1u);
  EXPECT_NE(ColorLogLines()[0].find("not registered"), std::string::npos);
  controller->ChangeColorTutorial(kRed);
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(walkers[size_t(i)]->ActiveSelf()) << i;
  // The extra walker is red too, yet the change does not reach it: it stays active on the red
  // background and is missing from the living count.
  EXPECT_TRUE(walkers[10]->ActiveSelf());
  EXPECT_EQ(controller->GetLivingPeople(), 10);
}

// Starts without the blocks of the other fixture, so the number of elements is exactly the 1001
// added in the test.
struct CrowdedStage : ColorStage {};

TEST_F(CrowdedStage, BeyondAThousandElementsTheRestAreNotRegistered) {
  std::vector<engine::GameObject*> blocks;
  // Blocks fill rows of 40, 0.2 apart: number 999 is at column 39, row 24, or (7.8, 4.8), and
  // number 1000 opens row 25 at (0, 5).
  for (int i = 0; i < 1001; ++i)
    blocks.push_back(AddBlock("Red", {float(i % 40) * 0.2f, float(i / 40) * 0.2f}));
  game.World().GetLog().Clear();
  Build(kBlue);
  EXPECT_EQ(controller->stageObjectLength, 1000);
  ASSERT_EQ(ColorLogLines().size(), 1u);
  EXPECT_NE(ColorLogLines()[0].find("1001"), std::string::npos);
  controller->ChangeColorTutorial(kRed);
  // Slots run from 0 to 999, so index 999 is the last block the change reaches and 1000 the first
  // it misses.
  EXPECT_FALSE(blocks[999]->ActiveSelf());
  EXPECT_TRUE(blocks[1000]->ActiveSelf());
}

}  // namespace
