/*
 * Plays the goal celebration and the white cover on a headless game and checks what turns up in
 * which frame. Celebration builds the scene, steps it and writes down each new root object as a
 * ripple or as the cover, together with every change of the background's material. The tests then
 * compare these records with the expected timing. The records and the frame counter live in the
 * struct and carry on over further calls of Run.
 */
#include "game/effects/effect_goal.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "game/colorlayers/color_model.h"
#include "game/effects/effect_circle.h"
#include "game/effects/effect_circle_goal_last.h"
#include "game/effects/effect_white_sprite_fade_in.h"
#include "game/scenes/templates/stage_play_templates.h"
#include "tests/support/headless_game.h"

namespace {

using engine::GameObject;
using testing_support::HeadlessGame;

// The values are taken in the frame the ripple is first seen; what happens to it later is not
// followed.
struct Ripple {
  int frame;
  std::string name;
  std::string material;
  float z;
  float spreadSpeed;
};

// A background quad and the celebration at the goal; every frame the new ripples and the
// background's colour are written down.
struct Celebration {
  explicit Celebration(double inputFrameStep = 1.0 / 60.0) : game(inputFrameStep) {
    engine::World& world = game.World();
    bgQuad = world.CreateObject("BG Quad");
    bgQuad->AddComponent<engine::render::MeshRenderer>(engine::render::Mesh::Quad(),
                                                       game::ColorMaterials()[9]);
    releaser = game::CelebrationTemplate().Instantiate(world, {1.0f, 2.0f, 0.0f});
  }

  void Run(double inputSeconds) {
    // Adding 0.5 rounds to the nearest whole frame. Without it a quotient such as 1.8 / 0.15,
    // should it come out just under 12, would be cut to 11.
    const int frames = int(inputSeconds / game.Clock().Step() + 0.5);
    for (int i = 0; i < frames; ++i) {
      game.Step();
      ++frame;
      for (GameObject* root : game.World().RootObjects()) {
        // Handles tell the objects apart, as eight ripples share one name. A root is looked at
        // once, in the frame it first appears, so no ripple is counted twice.
        if (seen.count(root->GetHandle().Packed())) continue;
        seen.insert(root->GetHandle().Packed());
        if (auto* circle = root->GetComponent<game::EffectCircle>()) {
          ripples.push_back({frame, root->Name(), circle->_Renderer->SharedMaterial()->Name(),
                             root->GetTransform().Position().z, circle->spreadSpeed});
        } else if (auto* last = root->GetComponent<game::EffectCircleGoalLast>()) {
          ripples.push_back({frame, root->Name(), last->_Renderer->SharedMaterial()->Name(),
                             root->GetTransform().Position().z, last->spreadSpeed});
        } else if (root->GetComponent<game::EffectWhiteSpriteFadeIn>()) {
          coverFrame = frame;
        }
      }
      const std::string& color =
          bgQuad->GetComponent<engine::render::MeshRenderer>()->SharedMaterial()->Name();
      // Only changes are kept, so the first entry is the colour the background has after the first
      // frame, before a ripple repaints it.
      if (backgrounds.empty() || backgrounds.back() != color) backgrounds.push_back(color);
      // Before nine ripples are down, Find may come back empty only because the final one is not
      // released yet. The count rules that out, and the first frame that passes is kept.
      if (!lastGone && ripples.size() == 9 && !game.World().Find("Effect Circle Goal Last"))
        lastGone = frame;
    }
  }

  HeadlessGame game;
  GameObject* bgQuad = nullptr;
  engine::Ref<GameObject> releaser;
  std::set<uint64_t> seen;
  int frame = 0;
  std::vector<Ripple> ripples;
  std::vector<std::string> backgrounds;
  int coverFrame = 0;
  int lastGone = 0;
};

TEST(EffectGoal, NineRipplesTheLastOneFinalAndTheBackgroundEndsInPurple) {
  Celebration c;
  // Long enough for the nine releases, over after about a second, and for the final ripple's end.
  c.Run(6.0);
  ASSERT_EQ(c.ripples.size(), 9u);
  for (size_t k = 0; k < 9; ++k) {
    SCOPED_TRACE(k);
    const Ripple& r = c.ripples[k];
    EXPECT_EQ(r.material, game::COLOR_NAMES[k]);
    EXPECT_FLOAT_EQ(r.spreadSpeed, game::EffectGoal::SpreadSpeedOf(int(k)));
    // A release every 0.1 s (a frame's worth late at most, as the timer restarts from 0).
    EXPECT_NEAR(r.frame, 6.0 * double(k + 1), 1.0 + double(k)) << r.frame;
    if (k < 8) {
      EXPECT_EQ(r.name, "Effect Circle");
      // Ripple 7, the last of these, lies at 0.19 - 0.0014 = 0.1886, so no two share a depth.
      EXPECT_FLOAT_EQ(r.z, 0.19f - 0.0002f * float(k));
    } else {
      EXPECT_EQ(r.name, "Effect Circle Goal Last");
      EXPECT_FLOAT_EQ(r.z, -0.99f);
    }
  }
  // The loop compares with SpreadSpeedOf itself; these two literal values pin the ends of its
  // range.
  EXPECT_FLOAT_EQ(c.ripples[0].spreadSpeed, 1.25f);
  EXPECT_FLOAT_EQ(c.ripples[8].spreadSpeed, 0.25f);
  EXPECT_FALSE(c.releaser);  // removed right after the ninth release
  // The background steps through colours 0 to 7; the final ripple never repaints it.
  std::vector<std::string> expected = {"White"};
  for (int k = 0; k < 8; ++k) expected.emplace_back(game::COLOR_NAMES[size_t(k)]);
  EXPECT_EQ(c.backgrounds, expected);
  // The white cover comes with the final ripple's end, about 4.9 s in.
  ASSERT_GT(c.lastGone, 0);
  EXPECT_EQ(c.coverFrame, c.lastGone);
  EXPECT_NEAR(c.coverFrame / 60.0, 4.9, 0.15);
}

TEST(EffectGoal, ReleasesOnePerFrameWhenFramesAreLongerThanTheInterval) {
  Celebration c(0.15);
  // Twelve frames leave three after the ninth release, in which a tenth ripple would show up.
  c.Run(0.15 * 12);
  ASSERT_EQ(c.ripples.size(), 9u);
  for (size_t k = 0; k < 9; ++k) EXPECT_EQ(c.ripples[k].frame, int(k) + 1) << k;
}

TEST(EffectWhiteSpriteFadeIn, FadesInToOpaqueAndStays) {
  struct Case {
    float startAlpha;
    int framesToOpaque;
  };
  // From clear the cover is opaque after 2/3 s (40 frames, give or take the float sum).
  for (const Case& c : {Case{0.0f, 40}, Case{1.0f, 1}}) {
    SCOPED_TRACE(c.startAlpha);
    HeadlessGame game;
    GameObject* cover = game::WhiteCoverTemplate().Instantiate(game.World(), {0.0f, 0.0f, -1.0f});
    auto* fade = cover->GetComponent<game::EffectWhiteSpriteFadeIn>();
    // Set before the first step, so the second case starts fully opaque and has to end in about
    // one frame.
    fade->_SpriteRenderer->color.a = c.startAlpha;
    int frames = 0;
    // The limit keeps the test finite should the fade never end.
    while (!fade->isEnded && frames < 100) {
      game.Step();
      ++frames;
      EXPECT_EQ(glm::vec3(fade->_SpriteRenderer->color), glm::vec3(1.0f));
    }
    EXPECT_NEAR(frames, c.framesToOpaque, 1);
    EXPECT_EQ(fade->_SpriteRenderer->color.a, 1.0f);
    game.Step(300);
    EXPECT_FALSE(cover->IsRemoved());
    EXPECT_EQ(fade->_SpriteRenderer->color.a, 1.0f);
  }
}

}  // namespace
