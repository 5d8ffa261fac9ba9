/*
 * Checks that window pixels and picture pixels are kept apart, that screen quads ignore the active
 * target, and how a sprite becomes a draw item. The first two tests read the results from the
 * render system and the null backend; the sprite test asks the component for its item directly and
 * renders no frame.
 */
#include <gtest/gtest.h>

#include "tests/engine/render/render_fixture.h"

using namespace engine::render;

TEST(ScreenResolution, TheDeviceRequestSetsThePicturePixelsNotTheScreen) {
  render_test::RenderGame g;
  g.game.Device().SetScreenSize(1280, 720);
  auto* cam = g.AddCamera("Cam");
  cam->depthTexture = true;
  g.game.Step();
  EXPECT_EQ(g.render.ScreenWidth(), 1280);
  EXPECT_EQ(g.backend->ScreenWidth(), 1280);

  g.game.Device().RequestResolution(640, 360, 60);
  // The request is checked after a step, which is when the picture and the depth texture have
  // their new size.
  g.game.Step();
  EXPECT_EQ(g.render.RenderWidth(), 640);
  EXPECT_EQ(g.render.RenderHeight(), 360);
  EXPECT_EQ(g.backend->ScreenWidth(), 640) << "the screen picture has the requested pixels";
  EXPECT_EQ(g.render.ScreenWidth(), 1280) << "input and canvas keep the window's pixels";
  EXPECT_EQ(cam->PixelWidth(), 1280);
  TextureId depth = g.render.Globals().at(kCameraDepthTextureProperty);
  EXPECT_EQ(g.backend->Texture(depth)->width, 640);
  // The view is unchanged: the screen centre is still the camera's position.
  glm::vec3 centre = cam->ScreenToWorldPoint({640, 360, 10});
  EXPECT_NEAR(centre.x, 0.0f, 1e-5);
  EXPECT_NEAR(centre.y, 0.0f, 1e-5);

  g.game.Device().SetScreenSize(1024, 768);
  g.game.Step();
  EXPECT_EQ(g.render.ScreenWidth(), 1024) << "a resized window is followed in the next frame";
  // The earlier request still holds after the window is resized.
  EXPECT_EQ(g.render.RenderWidth(), 640);
}

TEST(ScreenQuads, LandOnTheScreenWhateverTargetIsActive) {
  render_test::RenderGame g;
  auto rt = g.render.CreateRenderTexture(16, 16);
  g.render.SetActiveTarget(rt);
  ScreenQuad q;
  g.render.DrawScreenQuads(&q, 1);
  EXPECT_EQ(g.backend->Calls().back(), "quads 0 x1");
  EXPECT_EQ(g.backend->BoundTarget(), rt->TargetId()) << "and the active target is bound again";
}

TEST(SpriteRendererDraw, SizePivotFlipAndTint) {
  render_test::RenderGame g;
  auto* object = g.World().CreateObject("Sprite");
  object->GetTransform().SetPosition({1, 2, 0});
  auto* sprite = object->AddComponent<SpriteRenderer>();
  sprite->sprite.size = {2.0f, 1.0f};
  sprite->sprite.pivot = {0.0f, 0.0f};  // bottom-left corner at the object
  sprite->color = {1, 0.5f, 0.5f, 0.75f};
  sprite->flipX = true;

  DrawItem item;
  ASSERT_TRUE(sprite->BuildDrawItem(item));
  // The quad spans -0.5 to 0.5. With size (2, 1) and its bottom-left pivot at (1, 2), its centre
  // is (2, 2.5). The flip takes the right edge from x = 3 to x = 1 and leaves the centre where it
  // is.
  auto corner = [&](float x, float y) { return glm::vec3(item.model * glm::vec4(x, y, 0, 1)); };
  EXPECT_EQ(corner(0, 0), glm::vec3(2, 2.5f, 0))
      << "the quad centre sits half a size from the pivot";
  EXPECT_EQ(corner(0.5f, 0.5f), glm::vec3(1, 3, 0))
      << "flipped: the quad's right edge is on the left";
  EXPECT_EQ(item.tint, sprite->color);
  EXPECT_TRUE(item.material->Transparent());
  EXPECT_EQ(item.material->Name(), "Sprites-Default");
}
