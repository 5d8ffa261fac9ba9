/*
 * Repeats the hiding checks with walkers made from the game's own template instead of the
 * fixture's simpler ones. Spawn creates a walker and reports it to the controller, after which a
 * colour change must hide it with its whole hierarchy, or take the floor from under it.
 */
#include <gtest/gtest.h>

#include "game/colorlayers/color_symbols.h"
#include "game/walkers/people.h"
#include "game/walkers/walker_templates.h"
#include "tests/game/colorlayers/color_stage_fixture.h"

namespace {

using colorlayers_test::ColorStage;
using colorlayers_test::kBlue;
using colorlayers_test::kGreen;
using colorlayers_test::kRed;

// Real walkers, registered as the spawner does, running on a wide red floor.
struct RealWalkers : ColorStage {
  engine::GameObject* floor = nullptr;
  void SetUp() override {
    // The top is at -1.5 and the floor reaches from x -7 to 7, leaving room to walk during the
    // timed runs.
    floor = AddBlock("Red", {0.0f, -2.0f}, nullptr, {14.0f, 1.0f});
    Build(kBlue);
  }
  engine::GameObject* Spawn(int color, glm::vec2 at) {
    const engine::render::MaterialPtr& material = game::ColorMaterials()[size_t(color)];
    game::People* people = game::SpawnPeople(game.World(), game::PeopleTemplate(), at, material);
    // Without this call the controller would not know the walker; a blue one is already hidden
    // when it returns.
    controller->NoticeCreatePeople(people->Object(), *material);
    return &people->Object();
  }
  // Every object of the walker's hierarchy is on `layer`, but for its colour symbols,
  // which keep their own layer out of the outline camera's sight.
  static bool AllOnLayer(const engine::GameObject& object, int layer) {
    // Tested before the layer comparison, and a symbol's children are not visited.
    if (object.GetComponent<game::ColorSymbol>()) return object.Layer() == game::kColorSymbolLayer;
    if (object.Layer() != layer) return false;
    for (const engine::GameObject* child : object.Children())
      if (!AllOnLayer(*child, layer)) return false;
    return true;
  }
};

TEST_F(RealWalkers, AWalkerFallsThroughTheFloorOnceItsColourIsTaken) {
  engine::Ref<engine::GameObject> walker = Spawn(kGreen, {-4.0f, -1.0f});
  game.RunFor(1.0);
  ASSERT_TRUE(walker);
  EXPECT_NEAR(walker->GetTransform().Position().y, -1.5f, 0.1f) << "standing on the red floor";
  controller->ChangeColorTutorial(kRed);
  EXPECT_FALSE(floor->ActiveSelf());
  game.RunFor(1.0);
  // A walker that has fallen may already be removed, which is why it is held by Ref: either
  // outcome counts as falling.
  EXPECT_TRUE(!walker || walker->GetTransform().Position().y < -3.0f);
}

TEST_F(RealWalkers, AHiddenWalkerMovesWholeToItsHidingLayerAndBack) {
  engine::GameObject* walker = Spawn(kRed, {-4.0f, -1.0f});
  game.RunFor(0.5);
  controller->ChangeColorTutorial(kRed);
  EXPECT_FALSE(walker->ActiveSelf());
  EXPECT_TRUE(AllOnLayer(*walker, Layer(game::LAYER_HIDING_PEOPLE)));
  EXPECT_EQ(controller->GetLivingPeople(), 1);
  controller->ChangeColorTutorial(kGreen);
  EXPECT_TRUE(walker->ActiveSelf());
  EXPECT_TRUE(AllOnLayer(*walker, Layer(game::LAYER_PEOPLE)));
}

TEST_F(RealWalkers, AWalkerBornInTheBackgroundColourWaitsHidden) {
  engine::GameObject* walker = Spawn(kBlue, {0.0f, -1.0f});
  EXPECT_FALSE(walker->ActiveSelf());
  EXPECT_TRUE(AllOnLayer(*walker, Layer(game::LAYER_PEOPLE)));
  const glm::vec3 at = walker->GetTransform().Position();
  game.RunFor(1.0);
  // Compared exactly, since even a small drift would show that the hidden walker still moves.
  EXPECT_EQ(walker->GetTransform().Position(), at) << "out of the physics while hidden";
}

}  // namespace
