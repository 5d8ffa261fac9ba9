/*
 * Checks the cover at a stage's start: the mask grows from a scale of 0.02 to kMaskScale in two
 * seconds of game time, and a frame later the whole object is removed. MakeCover builds the
 * objects in one block and hands out Refs, which turn false once their object is gone, so the
 * tests can still ask them after the removal.
 */
#include "game/effects/effect_stage_start.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "tests/support/headless_game.h"

namespace {

struct Cover {
  engine::Ref<engine::GameObject> root;
  engine::Ref<engine::GameObject> mask;
  engine::Ref<engine::render::MeshRenderer> renderer;
};

// The cover as a scene sets it up: the mask's child draws it, switched off until the
// effect shows it.
Cover MakeCover(engine::World& world) {
  world.BeginBuild();
  engine::GameObject* root = world.CreateObject("Effect Stage Start");
  engine::GameObject* mask = world.CreateObject("Circle Sprite Mask", root);
  mask->GetTransform().SetLocalScale(glm::vec3(0.02f));
  engine::GameObject* cover = world.CreateObject("Cover", mask);
  auto* renderer = cover->AddComponent<engine::render::MeshRenderer>(
      engine::render::Mesh::Ring(5.0f, 5000.0f),
      engine::render::MakeColorMaterial("Cover", {0, 0, 0, 1}));
  renderer->SetEnabled(false);
  // Its two references are set after AddComponent but still inside the build block, so they are in
  // place when the test looks for the shown cover right after EndBuild.
  auto* effect = root->AddComponent<game::EffectStageStart>();
  effect->_CircleSpriteMask = mask;
  effect->_CoverRenderer = renderer;
  world.EndBuild();
  return {root, mask, renderer};
}

TEST(EffectStageStart, ShownAtOnceThenRemovedTheFrameAfterTheMaskHasGrown) {
  testing_support::HeadlessGame game(1.0 / 60.0);
  Cover c = MakeCover(game.World());
  EXPECT_TRUE(c.renderer->Enabled()) << "shown as soon as it exists";
  game.Step();
  EXPECT_GT(c.mask->GetTransform().LocalScale().x, 0.02f);
  EXPECT_FLOAT_EQ(c.mask->GetTransform().LocalScale().z, 0.02f) << "z is left alone";
  // Starts at 1 because one frame has already been played above.
  int frames = 1;
  while (c.mask->GetTransform().LocalScale().x < game::EffectStageStart::kMaskScale &&
         frames < 200) {
    game.Step();
    ++frames;
  }
  EXPECT_NEAR(frames / 60.0, 2.0, 1.5 / 60.0) << "grows for two seconds";
  EXPECT_FLOAT_EQ(c.mask->GetTransform().LocalScale().y, 2.625f);
  ASSERT_TRUE(c.root) << "still there in the frame the growth completes";
  game.Step();
  EXPECT_FALSE(c.root);
  EXPECT_FALSE(c.mask);
}

TEST(EffectStageStart, APausedGameHoldsTheCover) {
  testing_support::HeadlessGame game(1.0 / 60.0);
  Cover c = MakeCover(game.World());
  game.Step(30);
  const float scale = c.mask->GetTransform().LocalScale().x;
  game.World().SetTimeScale(0.0f);
  game.Step(300);
  ASSERT_TRUE(c.root);
  EXPECT_FLOAT_EQ(c.mask->GetTransform().LocalScale().x, scale);
  game.World().SetTimeScale(1.0f);
  // With the 30 frames before the pause this makes 130, enough for the 120 of growth and the
  // removal after it.
  game.Step(100);
  EXPECT_FALSE(c.root);
}

}  // namespace
