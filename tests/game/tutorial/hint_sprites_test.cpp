#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/ui/image.h"
#include "game/tutorial/image_blink.h"
#include "game/tutorial/sprite_anime_circle.h"
#include "game/tutorial/sprite_anime_slide.h"
#include "tests/support/headless_game.h"

namespace {

using testing_support::HeadlessGame;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kDepth = -1.5f;

// A closed ring and a hint sprite whose renderer starts switched off, as the tutorial
// builds them; the sprite's object is active, so its behaviour is enabled.
template <class Hint>
struct HintBench {
  HeadlessGame game;
  engine::GameObject* ring = nullptr;
  engine::GameObject* sprite = nullptr;
  engine::render::Renderer* view = nullptr;
  Hint* hint = nullptr;

  HintBench() {
    ring = game.World().CreateObject("Color Circle");
    ring->SetActive(false);
    sprite = game.World().CreateObject("Hint");
    sprite->GetTransform().SetPosition({5.0f, 5.0f, kDepth});
    view = sprite->AddComponent<engine::render::MeshRenderer>(
        engine::render::Mesh::Quad(), engine::render::MakeColorMaterial("Hint", glm::vec4(1.0f)));
    view->SetEnabled(false);
    hint = sprite->AddComponent<Hint>();
    hint->_ColorCircle = ring;
    game.Step();
  }
  void OpenRingAt(glm::vec2 inputAt) {
    ring->GetTransform().SetPosition({inputAt, -1.0f});
    ring->SetActive(true);
  }
  glm::vec3 At() const { return sprite->GetTransform().Position(); }
};

TEST(SpriteAnimeSlide, ShowsAtThePressPointAndSlidesRightNeverPastItsReach) {
  HintBench<game::SpriteAnimeSlide> bench;
  bench.game.Step(30);
  EXPECT_FALSE(bench.view->Enabled());  // nothing to show while the ring is closed

  bench.OpenRingAt({1.0f, -0.5f});
  bench.game.Step();
  EXPECT_TRUE(bench.view->Enabled());
  EXPECT_EQ(bench.At(), glm::vec3(1.0f, -0.5f, kDepth));  // the first step is 0
  float lastX = 1.0f;
  bool jumpedBack = false;
  for (int frame = 0; frame < 150; ++frame) {
    bench.game.Step();
    const glm::vec3 at = bench.At();
    EXPECT_GE(at.x, 1.0f);
    EXPECT_LT(at.x, 1.0f + 1.8f);
    EXPECT_FLOAT_EQ(at.y, -0.5f);
    EXPECT_FLOAT_EQ(at.z, kDepth);
    if (at.x < lastX) {
      jumpedBack = true;
      EXPECT_FLOAT_EQ(at.x, 1.0f);
      // 1.8 units at 1.8 units a second: once a second.
      EXPECT_NEAR(float(frame + 1) * kFrame, 1.0f, 2 * kFrame);
      break;
    }
    lastX = at.x;
  }
  EXPECT_TRUE(jumpedBack);

  // Closed, it stays where it was and stays shown; opened elsewhere, it goes on from the
  // first press point until it is enabled again.
  bench.game.Step(10);
  bench.ring->SetActive(false);
  bench.game.Step();
  const glm::vec3 left = bench.At();
  bench.game.Step(20);
  EXPECT_EQ(bench.At(), left);
  EXPECT_TRUE(bench.view->Enabled());
  bench.OpenRingAt({-3.0f, 2.0f});
  bench.game.Step(3);
  EXPECT_GE(bench.At().x, 1.0f);
  EXPECT_FLOAT_EQ(bench.At().y, -0.5f);

  bench.sprite->SetActive(false);
  EXPECT_FALSE(bench.view->Enabled());
  bench.sprite->SetActive(true);
  bench.game.Step();
  EXPECT_EQ(bench.At(), glm::vec3(-3.0f, 2.0f, kDepth));
}

TEST(SpriteAnimeCircle, RisesToTheBandThenGoesClockwiseRoundThePressPoint) {
  HintBench<game::SpriteAnimeCircle> bench;
  const glm::vec2 origin{0.5f, -0.5f};
  bench.OpenRingAt(origin);
  bench.game.Step();
  EXPECT_TRUE(bench.view->Enabled());
  EXPECT_EQ(bench.At(), glm::vec3(origin, kDepth));

  // The rise: 1.8 units straight up in a second.
  int frames = 0;
  while (bench.hint->spriteState == 0 && frames < 200) {
    bench.game.Step();
    ++frames;
    EXPECT_FLOAT_EQ(bench.At().x, origin.x);
  }
  EXPECT_NEAR(float(frames) * kFrame, 1.0f, 2 * kFrame);
  EXPECT_NEAR(bench.At().y, origin.y + 1.8f, 1e-5f);

  // The circle: from the top through the right, the bottom and the left, one radian a
  // second, always 1.8 from the press point, until 315 degrees are done.
  glm::vec2 previous = glm::vec2(bench.At()) - origin;
  bool passedRight = false, passedBottom = false, passedLeft = false;
  frames = 0;
  while (bench.hint->spriteState == 1 && frames < 600) {
    bench.game.Step();
    ++frames;
    const glm::vec2 d = glm::vec2(bench.At()) - origin;
    EXPECT_NEAR(glm::length(d), 1.8f, 1e-4f);
    EXPECT_LE(previous.x * d.y - previous.y * d.x, 1e-6f);  // turning clockwise
    passedRight = passedRight || d.x > 1.79f;
    passedBottom = passedBottom || d.y < -1.79f;
    passedLeft = passedLeft || d.x < -1.79f;
    previous = d;
  }
  EXPECT_TRUE(passedRight && passedBottom && passedLeft);
  EXPECT_NEAR(float(frames) * kFrame, 7.0f * 3.14159265f / 4.0f, 2 * kFrame);
  EXPECT_EQ(bench.hint->spriteState, 2);

  // The pause, then back to the press point for the next rise.
  frames = 0;
  while (bench.hint->spriteState == 2 && frames < 100) {
    bench.game.Step();
    ++frames;
  }
  EXPECT_NEAR(float(frames) * kFrame, 0.25f, 2 * kFrame);
  EXPECT_EQ(bench.At(), glm::vec3(origin, kDepth));
}

TEST(SpriteAnimeCircle, EnabledAgainItWaitsHiddenForTheRingAndRisesFromTheNewPressPoint) {
  HintBench<game::SpriteAnimeCircle> bench;
  bench.OpenRingAt({0.0f, 0.0f});
  bench.game.Step(90);  // into the circle
  ASSERT_EQ(bench.hint->spriteState, 1);
  bench.ring->SetActive(false);
  bench.sprite->SetActive(false);
  EXPECT_FALSE(bench.view->Enabled());
  bench.sprite->SetActive(true);
  bench.game.Step(10);
  EXPECT_FALSE(bench.view->Enabled());

  bench.OpenRingAt({-2.0f, 1.0f});
  bench.game.Step(2);
  EXPECT_TRUE(bench.view->Enabled());
  EXPECT_EQ(bench.hint->spriteState, 0);
  EXPECT_FLOAT_EQ(bench.At().x, -2.0f);
  EXPECT_GT(bench.At().y, 1.0f);
}

// The hints and the blink keep real time whatever the game's speed.
TEST(TutorialHints, GameSpeedAndPauseDoNotChangeTheirPace) {
  for (float scale : {0.0f, 3.0f}) {
    SCOPED_TRACE(scale);
    HintBench<game::SpriteAnimeSlide> bench;
    bench.game.World().SetTimeScale(scale);
    bench.OpenRingAt({0.0f, 0.0f});
    bench.game.Step(31);  // one frame to take the press point, then half a second
    EXPECT_NEAR(bench.At().x, 0.9f, 1e-4f);
  }
}

struct BlinkBench {
  HeadlessGame game;
  engine::ui::Image* image = nullptr;
  game::ImageBlink* blink = nullptr;

  BlinkBench() {
    engine::GameObject* object = game.World().CreateObject("Tap Prompt");
    image = object->AddComponent<engine::ui::Image>();
    blink = object->AddComponent<game::ImageBlink>();
    game.Step();
  }
  // The frames until the image's state differs from now (at most `inputMax`).
  int FramesUntilSwitch(int inputMax = 200) {
    const bool now = image->Enabled();
    for (int frame = 1; frame <= inputMax; ++frame) {
      game.Step();
      if (image->Enabled() != now) return frame;
    }
    return -1;
  }
};

TEST(ImageBlink, BlinksThreeQuartersOfASecondOnAndOffUntilStopped) {
  BlinkBench bench;
  bench.game.World().SetTimeScale(0.0f);  // paused: the blink goes on
  EXPECT_TRUE(bench.image->Enabled());
  bench.FramesUntilSwitch();
  EXPECT_FALSE(bench.image->Enabled());
  EXPECT_NEAR(bench.FramesUntilSwitch(), 45, 1);
  EXPECT_TRUE(bench.image->Enabled());
  EXPECT_NEAR(bench.FramesUntilSwitch(), 45, 1);

  bench.blink->StartImage();
  bench.game.Step(20);
  bench.blink->StopImage();  // in the middle of an on phase: off at once, and it stays off
  EXPECT_FALSE(bench.image->Enabled());
  EXPECT_EQ(bench.FramesUntilSwitch(120), -1);

  // Started after a long stop: a full on phase first.
  bench.blink->StartImage();
  EXPECT_TRUE(bench.image->Enabled());
  EXPECT_NEAR(bench.FramesUntilSwitch(), 46, 1);  // the first frame only restarts the clock
}

}  // namespace
