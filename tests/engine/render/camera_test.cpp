/*
 * Checks a camera's orthographic mapping between screen and world, the depth order its matrices
 * give, and which camera counts as the main one. Each test builds its own game, so no camera
 * carries over.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "tests/engine/render/render_fixture.h"

using namespace engine::render;

TEST(CameraProjection, ScreenPointsMapToTheOrthographicView) {
  render_test::RenderGame g;
  g.render.SetScreenSize(1280, 720);
  auto* cam = g.AddCamera("Main");
  cam->orthographicSize = 4.5f;
  cam->GetTransform().SetPosition({2.0f, 1.0f, -10.0f});

  struct Case {
    glm::vec3 screen;
    glm::vec3 world;
  };
  // Half the height times the aspect ratio: 4.5 * 1280 / 720 = 8 world units.
  const float halfWidth = 4.5f * 1280.0f / 720.0f;
  // Screen z is the distance ahead of the camera at z = -10: 10 lands on world z = 0, 9 on -1.
  const Case cases[] = {
      {{640, 360, 10}, {2, 1, 0}},
      {{0, 0, 10}, {2 - halfWidth, 1 - 4.5f, 0}},
      {{1280, 720, 9}, {2 + halfWidth, 1 + 4.5f, -1}},
      {{960, 180, 10}, {2 + halfWidth / 2, 1 - 2.25f, 0}},
  };
  for (const Case& c : cases) {
    glm::vec3 w = cam->ScreenToWorldPoint(c.screen);
    EXPECT_NEAR(w.x, c.world.x, 1e-4);
    EXPECT_NEAR(w.y, c.world.y, 1e-4);
    EXPECT_NEAR(w.z, c.world.z, 1e-4);
    glm::vec3 back = cam->WorldToScreenPoint(w);
    // At 80 pixels a unit, a world error of 1e-4 is 0.008 pixels, hence the looser tolerance.
    EXPECT_NEAR(back.x, c.screen.x, 1e-2);
    EXPECT_NEAR(back.y, c.screen.y, 1e-2);
  }
}

TEST(CameraProjection, NearerObjectsHaveSmallerDepth) {
  render_test::RenderGame g;
  auto* cam = g.AddCamera("Main");
  glm::mat4 vp = cam->ProjectionMatrix() * cam->ViewMatrix();
  auto depth = [&](float z) {
    glm::vec4 c = vp * glm::vec4(0, 0, z, 1);
    return c.z / c.w;
  };
  EXPECT_LT(depth(-1.0f), depth(0.0f));
  EXPECT_LT(depth(0.0f), depth(5.0f));
  EXPECT_GT(depth(-9.6f), -1.0f) << "just past the near plane is inside";
  EXPECT_LT(depth(-9.8f), -1.0f) << "in front of the near plane is clipped";
}

TEST(CameraMain, FirstEnabledTaggedCameraInDepthOrder) {
  render_test::RenderGame g;
  // Lowest depth of the three, so it would win if tags were ignored.
  auto* untagged = g.AddCamera("Plain", -5);
  auto* late = g.AddCamera("Late", 3);
  auto* early = g.AddCamera("Early", 1);
  late->Object().SetTag("MainCamera");
  early->Object().SetTag("MainCamera");
  (void)untagged;

  EXPECT_EQ(Camera::Main(g.World()), early);
  early->SetEnabled(false);
  EXPECT_EQ(Camera::Main(g.World()), late);
  late->Object().SetActive(false);
  // The untagged camera is still enabled, yet is no fallback.
  EXPECT_EQ(Camera::Main(g.World()), nullptr);
}
