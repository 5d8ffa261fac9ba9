// A window resized to another shape lays its scene out as that scene started at the new
// size would be: the canvas and camera rules hold on every aspect.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/rendering/render_depth_edge_one_shot.h"
#include "game/services/stage_manager.h"
#include "tests/game/settings/settings_test_support.h"

namespace {

using game::StageManager;
using settings_test::FindAny;
using testing_support::GameFixture;

// What a screen size decides of a scene's layout.
struct Layout {
  float canvasHeight = 0.0f;
  float angleOfView = 0.0f;
  glm::vec2 canvas{0.0f};
  float mainCamera = 0.0f;
  std::optional<float> edgeCamera;
  std::optional<glm::ivec2> outlineTexture;
  std::optional<engine::device::ResolutionRequest> resolution;
  bool operator==(const Layout&) const = default;
};

std::ostream& operator<<(std::ostream& inputStream, const Layout& inputLayout) {
  inputStream << "canvas " << inputLayout.canvas.x << " x " << inputLayout.canvas.y << " (height "
              << inputLayout.canvasHeight << "), camera " << inputLayout.mainCamera
              << " (half-height " << inputLayout.angleOfView << ")";
  if (inputLayout.edgeCamera) inputStream << ", outline camera " << *inputLayout.edgeCamera;
  if (inputLayout.outlineTexture)
    inputStream << ", outline texture " << inputLayout.outlineTexture->x << " x "
                << inputLayout.outlineTexture->y;
  if (inputLayout.resolution)
    inputStream << ", render resolution " << inputLayout.resolution->width << " x "
                << inputLayout.resolution->height;
  return inputStream;
}

glm::vec2 SizeOf(GameFixture& inputFixture, const char* inputName) {
  engine::GameObject* object = FindAny(inputFixture.World(), inputName);
  return object ? object->GetComponent<engine::ui::RectTransform>()->size : glm::vec2(-1.0f);
}

Layout LayoutOf(GameFixture& inputFixture) {
  Layout out;
  engine::World& world = inputFixture.World();
  out.canvasHeight = StageManager::canvasHeight;
  out.angleOfView = StageManager::angleOfView;
  out.canvas = world.Find("Canvas")->GetComponent<engine::ui::Canvas>()->Size();
  out.mainCamera = engine::render::Camera::Main(world)->orthographicSize;
  if (engine::GameObject* edge = FindAny(world, "Edge Camera")) {
    auto* camera = edge->GetComponent<engine::render::Camera>();
    out.edgeCamera = camera->orthographicSize;
    // The outline picture is made by a refresh, as a colour change makes it.
    camera->SetEnabled(true);
    camera->Render();
    const auto& texture = edge->GetComponent<game::RenderDepthEdgeOneShot>()->_OutlineTexture;
    if (texture) out.outlineTexture = glm::ivec2(texture->Width(), texture->Height());
  }
  out.resolution = inputFixture.Device().LastResolutionRequest();
  return out;
}

Layout FreshLayout(const std::string& inputScene, glm::ivec2 inputSize) {
  GameFixture fixture({}, inputSize.x, inputSize.y);
  fixture.Load(inputScene);
  fixture.Step(3);
  return LayoutOf(fixture);
}

struct ResizeCase {
  std::string scene;
  std::vector<glm::ivec2> sizes;  // the first is the size it starts at
};

class AResizedScene : public ::testing::TestWithParam<ResizeCase> {};

TEST_P(AResizedScene, IsLaidOutAsIfItHadStartedAtItsNewSize) {
  const ResizeCase& c = GetParam();
  // The fresh starts first: the store's state is one for the process, and each game
  // resets it.
  std::vector<Layout> fresh;
  for (glm::ivec2 size : c.sizes) fresh.push_back(FreshLayout(c.scene, size));

  GameFixture fixture({}, c.sizes.front().x, c.sizes.front().y);
  fixture.Load(c.scene);
  fixture.Step(3);
  EXPECT_EQ(LayoutOf(fixture), fresh.front());
  for (size_t i = 1; i < c.sizes.size(); ++i) {
    const glm::ivec2 size = c.sizes[i];
    SCOPED_TRACE(std::to_string(size.x) + " x " + std::to_string(size.y));
    fixture.Device().SetScreenSize(size.x, size.y);
    fixture.Step(2);
    EXPECT_EQ(LayoutOf(fixture), fresh[i]);
  }
  // The settings panel, closed all the while, covers the canvas as it is now when it opens.
  fixture.Script().KeyTap(fixture.NextInputFrame(), engine::input::Key::ESCAPE);
  fixture.Step();
  const glm::vec2 canvas =
      fixture.World().Find("Canvas")->GetComponent<engine::ui::Canvas>()->Size();
  EXPECT_EQ(SizeOf(fixture, "Setting Panel"), canvas);
  EXPECT_EQ(SizeOf(fixture, "Image Dark"), canvas);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, AResizedScene,
    ::testing::Values(ResizeCase{"Stage3", {{1280, 720}, {1024, 768}, {2560, 1080}, {1280, 720}}},
                      ResizeCase{"TitleScene", {{1024, 768}, {2560, 1080}, {1280, 800}}}),
    [](const ::testing::TestParamInfo<ResizeCase>& inputInfo) { return inputInfo.param.scene; });

TEST(ScreenResize, AnOutlinePictureOfTheOldSizeGoesUntilTheNextColourChange) {
  GameFixture fixture({}, 1280, 720);
  fixture.Load("Stage3");
  fixture.RunFor(1.5);
  fixture.Script().KeyTap(fixture.NextInputFrame(), engine::input::Key::DIGIT_2);
  fixture.Step();
  engine::GameObject* image = FindAny(fixture.World(), "Edge Image");
  ASSERT_TRUE(image->ActiveSelf());
  fixture.Device().SetScreenSize(1024, 768);
  fixture.Step(2);
  EXPECT_FALSE(image->ActiveSelf());
  fixture.Script().KeyTap(fixture.NextInputFrame(), engine::input::Key::DIGIT_3);
  fixture.Step();
  EXPECT_TRUE(image->ActiveSelf());
  // Over the whole canvas of the new shape, as the new outline texture is.
  EXPECT_EQ(SizeOf(fixture, "Edge Image"), glm::vec2(1280.0f, 960.0f));
}

TEST(ScreenResize, AWindowWithNoSizeForAWhileKeepsItsLayout) {
  GameFixture fixture({}, 1280, 720);
  fixture.Load("Stage3");
  fixture.Step(2);
  const int version = StageManager::layoutVersion;
  fixture.Device().SetScreenSize(0, 0);
  fixture.Step(2);
  EXPECT_EQ(StageManager::layoutVersion, version);
  EXPECT_EQ(StageManager::canvasHeight, 720.0f);
}

}  // namespace
