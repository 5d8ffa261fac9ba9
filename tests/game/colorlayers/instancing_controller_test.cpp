/*
 * Tests the colour controller that creates a ring object on a press and removes it on release, in
 * place of reusing one ring kept by the stage. The fixture builds the normal stage, disables its
 * controller and attaches this one to the same background, outline camera and outline image. The
 * tests then send scripted pointer input and follow the ring, the colour, the ripple and the
 * sounds, including input the controller ignores because of a control or the game state.
 */
#include <gtest/gtest.h>

#include "game/colorlayers/color_circle_controller.h"
#include "tests/game/colorlayers/color_stage_fixture.h"

namespace {

using colorlayers_test::ColorStage;
using colorlayers_test::kBlue;
using colorlayers_test::kRed;

// The stage's pieces with the instancing controller in charge of them instead.
struct Instancing : ColorStage {
  game::ColorCircleController* inst = nullptr;
  engine::GameObject* redBlock = nullptr;

  void SetUp() override {
    redBlock = AddBlock("Red", {2.0f, 2.0f});
    Build(kBlue);
    // Both controllers would otherwise answer the same input and drive the same background and
    // outline pieces.
    controller->SetEnabled(false);
    engine::World& w = game.World();
    w.BeginBuild();
    inst = w.CreateObject("Color Circle Controller (instancing)")
               ->AddComponent<game::ColorCircleController>();
    inst->templateColorCircle = game::ColorRingTemplate();
    inst->templateColorCircleScale = game::kColorRingScale;
    inst->InitBGColor = kBlue;
    inst->_BGQuadRenderer = pieces.bgQuad->GetComponent<engine::render::Renderer>();
    inst->_EffectCircle = game::ColorRippleTemplate();
    inst->materialColor = game::ColorMaterials();
    inst->_EdgeCamera = pieces.edgeCamera->GetComponent<engine::render::Camera>();
    inst->_EdgeImageObject = pieces.edgeImage;
    w.EndBuild();
    game.Step();
  }
  // Rings made from the template (the stage's own closed ring left out).
  int InstancedRings() {
    // The stage's ring shares the name, so with one made ring the count is 2 and the result 1;
    // once the stage's ring is removed nothing is subtracted.
    return CountObjects("Color Circle") - (pieces.colorCircle->IsRemoved() ? 0 : 1);
  }
  int PlaysOf(int color, engine::audio::NullAudioBackend::EventKind kind) {
    const auto key = engine::audio::AudioSystem::KeyOf(
        *game::AudioManager::instance->soundSources[size_t(color)]);
    int n = 0;
    for (const auto& e : game.Audio().Recorder()->Events()) n += e.source == key && e.kind == kind;
    return n;
  }
};

TEST_F(Instancing, APressMakesARingAndAReleaseRemovesIt) {
  EXPECT_EQ(inst->stageObjectLength, 1);
  PressAndMove({1.0f, -1.0f}, {Toward(90.0f, 0.75f)});
  engine::Ref<engine::GameObject> ring = inst->instColorCircle;
  ASSERT_TRUE(ring);
  ExpectNear(ring->GetTransform().Position(), {1.0f, -1.0f, -1.0f});
  EXPECT_EQ(InstancedRings(), 1);
  EXPECT_EQ(inst->backGroundColor, 2);
  const glm::vec3 ripple = inst->colorCircleLayer[0]->GetTransform().Position();
  ExpectNear(ripple, {1.0f, -1.0f, 0.199f});
  // Back and forth at once: PlaySound lets the first right-hand sound ring on.
  for (float degrees : {0.0f, 90.0f}) {
    // The pointer goes up into sector 0 and back right into sector 2, so together with the first
    // drag colour 2 is entered twice.
    game.Script().Move(Now(), Screen(glm::vec2(1.0f, -1.0f) + Toward(degrees, 0.75f)));
    game.Step();
  }
  using Kind = engine::audio::NullAudioBackend::EventKind;
  EXPECT_EQ(PlaysOf(2, Kind::PLAY_ONE_SHOT), 2);
  EXPECT_EQ(PlaysOf(2, Kind::STOP), 0);
  Release();
  // Removal may show as an emptied reference or as the removed mark; the count by name is taken
  // only after another step.
  EXPECT_TRUE(!ring || ring->IsRemoved());
  game.Step();
  EXPECT_EQ(InstancedRings(), 0);
}

TEST_F(Instancing, OverAControlNothingIsProcessedAndTheRingStays) {
  const glm::vec2 overButton = camera->ScreenToWorldPoint({160.0f, 620.0f, 0.0f});
  PressAndMove({0.0f, 0.0f}, {});
  engine::Ref<engine::GameObject> ring = inst->instColorCircle;
  ASSERT_TRUE(ring);
  game.Script().Move(Now(), Screen(overButton));
  game.Script().Release(Now() + 1);
  game.Step(3);
  EXPECT_TRUE(ring && !ring->IsRemoved()) << "the release over the button was not seen";
  // The next press and release on the playfield leave no ring behind.
  game.Script().Tap(Now(), Screen({-2.0f, 0.0f}));
  game.Step(3);
  EXPECT_EQ(InstancedRings(), 0);
  EXPECT_EQ(inst->backGroundColor, kBlue);
}

TEST_F(Instancing, OnlyStartAndIngameTakeInputAndLeavingPlayKeepsTheRing) {
  // TUTORIAL_COLOR is refused here, though the stage's own controller accepts it.
  game::MainManager::gameState = game::GameState::TUTORIAL_COLOR;
  PressAndMove({0.0f, 0.0f}, {});
  EXPECT_FALSE(inst->instColorCircle);
  Release();
  game::MainManager::gameState = game::GameState::START;
  PressAndMove({0.0f, 0.0f}, {});
  ASSERT_TRUE(inst->instColorCircle);
  game::MainManager::gameState = game::GameState::PRE_CLEAR;
  game.Step(2);
  // The release comes in PRE_CLEAR, so it is ignored and the ring made in START remains.
  Release();
  EXPECT_EQ(InstancedRings(), 1);
}

TEST_F(Instancing, ADragWithoutARingSpreadsFromTheStoredPressAndShowsOutlinesRegardless) {
  // The value 1 turns the outlines off, which matters only for the last check.
  game::StageManager::edgeEnable = 1;
  game.Script().Tap(Now(), Screen({-3.0f, 1.0f}));
  game.Step(3);
  // A press the controller does not see, then a drag it does.
  game::MainManager::gameState = game::GameState::PRE_START;
  PressAndMove({3.0f, -1.0f}, {});
  game::MainManager::gameState = game::GameState::INGAME;
  // Measured from (-3, 1) the move points 45 degrees at 0.75 radii, which is sector 1, red.
  // Measured from the unseen press at (3, -1) it would lie far outside the band.
  game.Script().Move(Now(), Screen(glm::vec2(-3.0f, 1.0f) + Toward(45.0f, 0.75f)));
  game.Step();
  EXPECT_FALSE(inst->instColorCircle);
  EXPECT_EQ(inst->backGroundColor, kRed);
  EXPECT_FALSE(redBlock->ActiveSelf());
  EXPECT_EQ(redBlock->Layer(), Layer(game::LAYER_HIDING_GROUND));
  ASSERT_TRUE(inst->colorCircleLayer[0]);
  ExpectNear(inst->colorCircleLayer[0]->GetTransform().Position(), {-3.0f, 1.0f, 0.199f});
  EXPECT_TRUE(pieces.edgeImage->ActiveSelf()) << "shown whatever the outline setting";
}

}  // namespace
