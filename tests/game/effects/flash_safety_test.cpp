// No full-screen flash is brighter than the title's white flash, and none rises faster
// than it (3 a second of real time), at any play speed.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/renderer.h"
#include "game/effects/effect_white_sprite_fade_in.h"
#include "game/scenes/templates/stage_play_templates.h"
#include "tests/support/headless_game.h"

namespace {

using testing_support::HeadlessGame;

class AtEverySpeed : public ::testing::TestWithParam<float> {};

TEST_P(AtEverySpeed, TheWhiteCoverIsNoBrighterNorFasterThanTheWhiteFlash) {
  HeadlessGame game;
  game.World().SetTimeScale(GetParam());
  engine::GameObject* cover =
      game::WhiteCoverTemplate().Instantiate(game.World(), {0.0f, 0.0f, -1.0f});
  auto* fade = cover->GetComponent<game::EffectWhiteSpriteFadeIn>();
  auto* sprite = fade->_SpriteRenderer.Get();
  float before = sprite->color.a;
  int frames = 0;
  while (!fade->isEnded && frames < 200) {
    game.Step();
    ++frames;
    const float rise = sprite->color.a - before;
    EXPECT_LE(rise, game::EffectWhiteSpriteFadeIn::kFastestRise / 60.0f + 1e-5f) << frames;
    EXPECT_LE(sprite->color.r, 1.0f);
    EXPECT_LE(sprite->color.a, 1.0f);
    before = sprite->color.a;
  }
  // At most as quick as the white flash: a third of a second or more to full white.
  EXPECT_GE(frames, 20);
  EXPECT_TRUE(fade->isEnded);
}

INSTANTIATE_TEST_SUITE_P(PlaySpeeds, AtEverySpeed, ::testing::Values(1.0f, 3.0f),
                         [](const ::testing::TestParamInfo<float>& inputInfo) {
                           return inputInfo.param == 1.0f ? std::string("Normal")
                                                          : std::string("Triple");
                         });

}  // namespace
