/*
 * Plays the frame animations, the backdrop fade and the scrolling strips in a headless game with a
 * fixed frame length, and compares what is shown after each step with values worked out by hand.
 * The helpers build one widget and read its state back from the image beside it, so the checks see
 * what would be drawn. For the animations and the strips the first step only starts the clock,
 * which is why their expected values lag by one frame. The last test follows a texture through the
 * recording renderer until its owner is destroyed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/render/renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/widgets/image_alpha.h"
#include "game/widgets/image_anime.h"
#include "game/widgets/image_scroll.h"
#include "game/widgets/sprite_anime.h"
#include "game/widgets/texture_owner.h"
#include "tests/support/headless_game.h"

namespace {

using testing_support::HeadlessGame;
namespace ui = engine::ui;

// The shapes must differ from one another, as ShownPicture finds the index of a picture by its
// shape alone.
constexpr ui::ImageShape kPictures[3] = {ui::ImageShape::CIRCLE, ui::ImageShape::STAR,
                                         ui::ImageShape::RING};

// An image with three pictures, told apart by their shape, a tenth of a second each.
game::ImageAnime* MakeImageAnime(engine::World& world) {
  // The pictures and the time-out are filled in before EndBuild, because the first picture is
  // expected to show right after it, before any step.
  world.BeginBuild();
  engine::GameObject* object = world.CreateObject("Image Anime");
  object->AddComponent<ui::RectTransform>();
  object->AddComponent<ui::Image>();
  auto* anime = object->AddComponent<game::ImageAnime>();
  for (ui::ImageShape shape : kPictures) anime->_AnimeFrames.push_back(ui::Sprite::Shape(shape));
  anime->_AnimeTimeOut = 0.1f;
  world.EndBuild();
  return anime;
}

// Gives the index into kPictures of the shape now on the image, or -1 if it is none of them, which
// no expected sequence contains.
int ShownPicture(const game::ImageAnime& anime) {
  const ui::ImageShape shown = anime.Object().GetComponent<ui::Image>()->sprite.shape;
  for (int i = 0; i < 3; ++i)
    if (kPictures[i] == shown) return i;
  return -1;
}

// The pictures shown at the end of each of `frames` frames.
std::vector<int> Play(HeadlessGame& game, const game::ImageAnime& anime, int frames) {
  std::vector<int> shown;
  for (int i = 0; i < frames; ++i) {
    game.Step();
    shown.push_back(ShownPicture(anime));
  }
  return shown;
}

TEST(FrameAnimation, StepsOnePicturePerTimeOutOfRealTimeAlsoWhilePaused) {
  for (float timeScale : {1.0f, 0.0f, 3.0f}) {
    SCOPED_TRACE(timeScale);
    HeadlessGame game(0.05);  // two frames per picture
    game.World().SetTimeScale(timeScale);
    game::ImageAnime* anime = MakeImageAnime(game.World());
    EXPECT_EQ(ShownPicture(*anime), 0) << "the first picture as soon as it is enabled";
    // The first frame's step is 0: the real-time step starts there.
    EXPECT_EQ(Play(game, *anime, 9), (std::vector<int>{0, 0, 1, 1, 2, 2, 0, 0, 1}));
  }
}

// A frame of 0.25 s spans two and a half pictures, yet each one moves on by a single picture; the
// time left over does not make it skip.
TEST(FrameAnimation, ALongFrameAdvancesOnePictureOnly) {
  HeadlessGame game(0.25);
  game::ImageAnime* anime = MakeImageAnime(game.World());
  EXPECT_EQ(Play(game, *anime, 4), (std::vector<int>{0, 1, 2, 0}));
}

TEST(FrameAnimation, EnablingAgainShowsTheFirstPictureAndTheNextStepSpansTheTimeAway) {
  HeadlessGame game(0.05);
  game::ImageAnime* anime = MakeImageAnime(game.World());
  Play(game, *anime, 4);
  // Four frames show 0, 0, 1, 1, so the animation is stopped on a picture other than the first and
  // the return to 0 below can be seen.
  ASSERT_EQ(ShownPicture(*anime), 1);
  anime->SetEnabled(false);
  Play(game, *anime, 6);  // 0.3 s away, longer than a picture lasts
  EXPECT_EQ(ShownPicture(*anime), 1) << "a disabled animation stands still";
  anime->SetEnabled(true);
  EXPECT_EQ(ShownPicture(*anime), 0);
  // The clock is not restarted by enabling: the 0.3 s away count towards the next step and exceed
  // the 0.1 s time-out, so picture 1 comes at once.
  EXPECT_EQ(Play(game, *anime, 1), (std::vector<int>{1}));
}

TEST(FrameAnimation, ASpriteInTheSceneAnimatesTheSameWay) {
  HeadlessGame game(0.05);
  engine::World& world = game.World();
  world.BeginBuild();
  engine::GameObject* object = world.CreateObject("Sprite Anime");
  auto* renderer = object->AddComponent<engine::render::SpriteRenderer>();
  auto* anime = object->AddComponent<game::SpriteAnime>();
  for (int i = 0; i < 3; ++i) {
    engine::render::Sprite frame;
    // The sizes 1, 2 and 3 tell the frames apart, as the shapes do for the image.
    frame.size = glm::vec2(float(i + 1));
    anime->_AnimeFrames.push_back(frame);
  }
  anime->_AnimeTimeOut = 0.1f;
  world.EndBuild();
  std::vector<float> sizes;
  for (int i = 0; i < 7; ++i) {
    game.Step();
    sizes.push_back(renderer->sprite.size.x);
  }
  EXPECT_EQ(sizes, (std::vector<float>{1, 1, 2, 2, 3, 3, 1}));
}

TEST(FrameAnimation, NoPicturesIsNoFault) {
  HeadlessGame game;
  game::ImageAnime* anime = MakeImageAnime(game.World());
  // The list is emptied after the build, so switching off and on again runs the enabling with no
  // pictures, and the 30 steps then run the stepping without any.
  anime->_AnimeFrames.clear();
  anime->SetEnabled(false);
  anime->SetEnabled(true);
  game.Step(30);
  EXPECT_EQ(anime->spriteNumber, 0);
}

// ---- the backdrop fade

game::ImageAlpha* MakeBackdrop(engine::World& world) {
  world.BeginBuild();
  engine::GameObject* object = world.CreateObject("Dark Image");
  object->AddComponent<ui::RectTransform>();
  auto* image = object->AddComponent<ui::Image>();
  image->color = {0.0f, 0.0f, 0.0f, 0.0f};
  auto* fade = object->AddComponent<game::ImageAlpha>();
  fade->_DarkImage = image;
  world.EndBuild();
  return fade;
}

float BackdropAlpha(const game::ImageAlpha& fade) {
  return fade.Object().GetComponent<ui::Image>()->color.a;
}

// The fade adds 4 times the frame length: 0, 0.133, 0.267, 0.4, and then 0.533, which is held at
// 0.5.
TEST(ImageAlpha, At30FramesASecondReachesHalfAfterFourFramesAndStays) {
  HeadlessGame game(1.0 / 30.0);
  game::ImageAlpha* fade = MakeBackdrop(game.World());
  std::vector<float> alphas;
  for (int i = 0; i < 6; ++i) {
    game.Step();
    alphas.push_back(BackdropAlpha(*fade));
  }
  // The first frame's step is 0; then 4/30 a frame.
  EXPECT_FLOAT_EQ(alphas[0], 0.0f);
  EXPECT_NEAR(alphas[1], 4.0f / 30.0f, 1e-5f);
  EXPECT_LT(alphas[3], 0.5f);
  EXPECT_FLOAT_EQ(alphas[4], 0.5f);
  EXPECT_FLOAT_EQ(alphas[5], 0.5f);
  EXPECT_FALSE(fade->isFadingIn);
  const glm::vec4 color = fade->Object().GetComponent<ui::Image>()->color;
  EXPECT_EQ(glm::vec3(color), glm::vec3(0.0f)) << "always black";
}

TEST(ImageAlpha, EveryEnableAfterTheFirstStartsTheFadeAfreshWithAFreshStep) {
  HeadlessGame game(1.0 / 30.0);
  game::ImageAlpha* fade = MakeBackdrop(game.World());
  // Eight frames are more than the fade needs, so it has finished before the object is closed.
  game.Step(8);
  fade->Object().SetActive(false);
  game.Step(90);  // three seconds closed
  fade->Object().SetActive(true);
  // The alpha is back to 0 on activation itself, before any step. Unlike the first start, the next
  // frame already counts its full 1/30 s.
  EXPECT_FLOAT_EQ(BackdropAlpha(*fade), 0.0f);
  game.Step();
  EXPECT_NEAR(BackdropAlpha(*fade), 4.0f / 30.0f, 1e-5f)
      << "the time spent closed does not make the first frame jump";
  // With the frame above this makes four, and 4 * 4/30 = 0.533 is again held at 0.5.
  game.Step(3);
  EXPECT_FLOAT_EQ(BackdropAlpha(*fade), 0.5f);
}

// ---- the scrolling strips

TEST(ImageScroll, StripsMoveLeftOnRealTimeAndWrapRoundWithoutASeam) {
  HeadlessGame game(0.02);  // 2 canvas units a frame at 100 a second
  engine::World& world = game.World();
  game.World().SetTimeScale(0.0f);
  world.BeginBuild();
  engine::GameObject* band = world.CreateObject("Band");
  auto* scroll = band->AddComponent<game::ImageScroll>();
  std::vector<ui::RectTransform*> strips;
  // One strip starts just short of the wrapping point and the other near the middle, so a single
  // move of 2 wraps the first and leaves the second unwrapped.
  for (float x : {-2319.0f, 1.0f}) {
    engine::GameObject* strip = world.CreateObject("Strip", band);
    auto* rect = strip->AddComponent<ui::RectTransform>();
    rect->SetAnchoredPosition({x, 40.0f});
    scroll->_ScrollImages.push_back(rect);
    strips.push_back(rect);
  }
  scroll->_ScrollImages.push_back(nullptr);  // a strip that went is passed over
  world.EndBuild();
  game.Step();  // the real-time step starts
  game.Step();
  // -2319 - 2 = -2321 lies 1 beyond -2320. Adding 4640 gives 2319, so the overshoot is kept and
  // the strips stay evenly spaced.
  EXPECT_FLOAT_EQ(strips[0]->AnchoredPosition().x, 2319.0f) << "1 left of -2320 comes in at 2320";
  EXPECT_FLOAT_EQ(strips[0]->AnchoredPosition().y, 40.0f);
  EXPECT_FLOAT_EQ(strips[1]->AnchoredPosition().x, -1.0f);
}

}  // namespace

namespace {

TEST(TextureOwner, FreesItsTextureWhenItsObjectGoes) {
  testing_support::HeadlessGame game;
  engine::World& world = game.World();
  auto& drawer = world.Get<engine::render::ScreenDrawer>();
  const uint8_t pixel[4] = {255, 255, 255, 255};
  engine::GameObject* object = world.CreateObject("Picture");
  auto* owner = object->AddComponent<game::TextureOwner>();
  owner->texture = drawer.CreateTexture(1, 1, pixel);
  ASSERT_NE(game.RenderRecorder().Texture(owner->texture), nullptr);
  EXPECT_TRUE(game.RenderRecorder().Texture(owner->texture)->alive);
  // The id is copied while the owner still exists, since the component goes with its object. The
  // recorder still answers for a freed texture, with alive set to false.
  const engine::render::TextureId texture = owner->texture;
  object->Destroy();
  game.Step();
  const auto* info = game.RenderRecorder().Texture(texture);
  ASSERT_NE(info, nullptr);
  EXPECT_FALSE(info->alive);
}

}  // namespace
