/*
 * Runs the colour ripple and the thin ring on a virtual clock and checks their growth, lifetime
 * and effect on the background. Helpers instantiate an effect from a template and call Init before
 * any frame passes; the tests then step frames and watch the background's material name. Effects
 * remove themselves, so tests that outlast one hold it through engine::Ref rather than a raw
 * pointer.
 */
#include "game/effects/effect_circle.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/object_template.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "game/effects/effect_thin_circle.h"
#include "tests/support/headless_game.h"

namespace {

using engine::render::MakeColorMaterial;
using engine::render::MaterialPtr;
using engine::render::MeshRenderer;

// A background quad and ripples made from small templates, on a 60 Hz virtual clock.
struct Ripples : ::testing::Test {
  testing_support::HeadlessGame game;
  MeshRenderer* background = nullptr;
  MaterialPtr blue = MakeColorMaterial("Blue", {0, 0, 1, 1});
  MaterialPtr red = MakeColorMaterial("Red", {1, 0, 0, 1});
  MaterialPtr green = MakeColorMaterial("Green", {0, 1, 0, 1});

  Ripples() {
    // Init is never given this renderer, so a ripple has to reach the quad through the world. It
    // starts blue, and a background still named Blue means nothing has repainted it.
    background = game.World().CreateObject("BG Quad")->AddComponent<MeshRenderer>(
        engine::render::Mesh::Quad(), blue);
  }

  template <class Effect>
  static engine::ObjectTemplate Template(const char* name) {
    // The lambda keeps the name pointer, not a copy of the text, so callers must pass a string
    // that outlives the template, such as a literal.
    return engine::ObjectTemplate{name, [name](engine::World& w) {
                                    engine::GameObject* o = w.CreateObject(name);
                                    o->GetTransform().SetLocalScale({0.1f, 0.1f, 1.0f});
                                    // Created without a material; Init supplies the one to show.
                                    o->AddComponent<MeshRenderer>(engine::render::Mesh::Disc(),
                                                                  nullptr);
                                    o->AddComponent<Effect>();
                                    return o;
                                  }};
  }
  game::EffectCircle* Ripple(const MaterialPtr& material, float speed) {
    engine::GameObject* o =
        Template<game::EffectCircle>("Effect Circle").Instantiate(game.World(), {0, 0, 0.199f});
    auto* effect = o->GetComponent<game::EffectCircle>();
    effect->Init(material, speed);
    return effect;
  }
  game::EffectThinCircle* Thin(const MaterialPtr& material) {
    engine::GameObject* o = Template<game::EffectThinCircle>("Effect Thin Circle")
                                .Instantiate(game.World(), {0, 0, -1});
    auto* effect = o->GetComponent<game::EffectThinCircle>();
    effect->Init(material);
    return effect;
  }
  const std::string& Background() const { return background->SharedMaterial()->Name(); }
  // Frames until the background shows `name`, at most `limit`; -1 if it never does.
  int FramesUntilBackground(const std::string& name, int limit) {
    // Steps before looking, so the result counts frames actually run and is at least 1.
    for (int frame = 1; frame <= limit; ++frame) {
      game.Step();
      if (Background() == name) return frame;
    }
    return -1;
  }
};

TEST_F(Ripples, AColourRippleGrowsThenRepaintsTheBackgroundAfterPointEightSeconds) {
  engine::Ref<engine::GameObject> ripple = &Ripple(red, 1.25f)->Object();
  EXPECT_TRUE(ripple->GetComponent<game::EffectCircle>()->isTweenMoving);
  EXPECT_EQ(ripple->GetComponent<MeshRenderer>()->SharedMaterial(), red);
  game.Step(24);
  const glm::vec3 half = ripple->GetTransform().LocalScale();
  EXPECT_GT(half.x, 0.1f);
  EXPECT_LT(half.x, 4.0f);
  EXPECT_FLOAT_EQ(half.z, 1.0f);
  EXPECT_EQ(Background(), "Blue");
  // 0.8 s is 48 frames: repainted in the frame after the growth ends, at most one later.
  const int frames = 24 + FramesUntilBackground("Red", 60);
  EXPECT_GE(frames, 48);
  EXPECT_LE(frames, 50);
  EXPECT_EQ(background->SharedMaterial(), red);
  // In the frame of the repaint the ripple may be gone already or just marked as removed; one more
  // step must clear the reference.
  EXPECT_TRUE(!ripple || ripple->IsRemoved());
  game.Step();
  EXPECT_FALSE(ripple);
}

TEST_F(Ripples, ItReachesFourTimesItsScaleBeforeRepainting) {
  engine::Ref<engine::GameObject> ripple = &Ripple(green, 2.5f)->Object();
  glm::vec3 last{0.0f};
  while (ripple && !ripple->IsRemoved()) {
    // Read before the step, so when the loop ends this holds the scale of the last frame in which
    // the ripple still lived. The full 4.0 must therefore have been reached before removal.
    last = ripple->GetTransform().LocalScale();
    game.Step();
  }
  EXPECT_FLOAT_EQ(last.x, 4.0f);
  EXPECT_FLOAT_EQ(last.y, 4.0f);
  EXPECT_EQ(Background(), "Green");
}

TEST_F(Ripples, QuickSuccessionCompletesInCreationOrder) {
  Ripple(red, 1.25f);
  game.Step(3);
  Ripple(green, 1.25f);
  EXPECT_GT(FramesUntilBackground("Red", 60), 0);
  // The second ripple started 3 frames later at the same speed, so its repaint follows the first
  // by the same 3 frames.
  EXPECT_EQ(FramesUntilBackground("Green", 10), 3);
  // Runs on well past both ripples to show that the older colour does not come back.
  game.Step(30);
  EXPECT_EQ(Background(), "Green");
}

TEST_F(Ripples, PausedRipplesStopAndRepaintNothing) {
  engine::Ref<engine::GameObject> ripple = &Ripple(red, 1.25f)->Object();
  game.Step(10);
  const glm::vec3 scale = ripple->GetTransform().LocalScale();
  game.World().SetTimeScale(0.0f);
  // 200 frames are over 3 s of real time, several times the 0.8 s a ripple needs, so any progress
  // during the pause would show.
  game.Step(200);
  EXPECT_EQ(ripple->GetTransform().LocalScale(), scale);
  EXPECT_EQ(Background(), "Blue");
  game.World().SetTimeScale(3.0f);  // and faster at triple speed: 38 frames' worth in 13
  // 10 of the 48 frames were spent before the pause; the remaining 38 at triple speed take 38 / 3,
  // about 13, well under the limit of 20.
  EXPECT_GT(FramesUntilBackground("Red", 20), 0);
}

TEST_F(Ripples, AThinRingLivesFiveSecondsShowingTheGoalsOwnMaterial) {
  MaterialPtr goal = MakeColorMaterial("Goal (Instance)", {1, 1, 0, 1});
  game::EffectThinCircle* thin = Thin(goal);
  engine::Ref<engine::GameObject> ring = &thin->Object();
  EXPECT_EQ(ring->GetComponent<MeshRenderer>()->SharedMaterial(), goal)
      << "the very object, not a copy";
  // Recolouring the goal's material afterwards must show on the ring, which works only while both
  // share one object.
  goal->SetColor({0, 1, 1, 1});
  EXPECT_EQ(ring->GetComponent<MeshRenderer>()->SharedMaterial()->Color(), glm::vec4(0, 1, 1, 1));
  // Five seconds are 300 frames: at 295 the ring must still live, and at 305 it must be gone.
  game.Step(295);
  EXPECT_TRUE(ring && !ring->IsRemoved());
  game.Step(10);
  EXPECT_FALSE(ring);
  // Unlike a colour ripple, the ring ends without repainting the background.
  EXPECT_EQ(Background(), "Blue");
}

}  // namespace
