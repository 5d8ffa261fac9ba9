/*
 * Checks the on-demand outline render against a null backend that records textures, camera renders
 * and the content of each target. The fixture builds a main camera, a red cube, a disabled outline
 * camera and the image that shows its picture. A test enables and renders the outline camera
 * through Refresh(), or by simulated taps, then reads the backend's records to see what was drawn
 * and which texture the image holds. A last test without the fixture checks the depth view drawn
 * to the screen.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/null_backend.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/ui/image.h"
#include "game/rendering/depth_test.h"
#include "game/rendering/edge_test.h"
#include "game/rendering/render_depth_edge_one_shot.h"
#include "game/services/stage_manager.h"
#include "tests/support/headless_game.h"

using namespace engine::render;

namespace {

// A stage camera, an outline camera with its one-shot component, and the outline image.
struct OutlineScene : ::testing::Test {
  testing_support::HeadlessGame game;
  std::shared_ptr<NullBackend> backend = std::make_shared<NullBackend>();
  // Members are initialised in declaration order, so game and backend must stay above this line,
  // which uses both.
  RenderSystem& render = RenderSystem::Install(game.World(), backend);
  Camera* main = nullptr;
  Camera* outline = nullptr;
  game::RenderDepthEdgeOneShot* oneShot = nullptr;
  engine::ui::Image* image = nullptr;
  // Copied before SetUp() overwrites the static, and written back in TearDown().
  float savedAngle = game::StageManager::angleOfView;

  void SetUp() override {
    // Set before the outline camera first runs, because its component copies this value into
    // orthographicSize; the first test expects 3.75 there.
    game::StageManager::angleOfView = 3.75f;
    auto& w = game.World();
    w.BeginBuild();
    auto* mainObject = w.CreateObject("Main Camera");
    mainObject->SetTag("MainCamera");
    main = mainObject->AddComponent<Camera>();
    auto* cube = w.CreateObject("Cube");
    cube->AddComponent<MeshRenderer>(Mesh::Cube(), MakeColorMaterial("Red", {1, 0, 0, 1}));
    auto* outlineObject = w.CreateObject("Outline Camera");
    outlineObject->GetTransform().SetPosition({0, 0, -10});
    outline = outlineObject->AddComponent<Camera>();
    outline->depth = -1;
    oneShot = outlineObject->AddComponent<game::RenderDepthEdgeOneShot>();
    // The component's camera, material and image are all set before EndBuild() and the first step,
    // so it never runs half wired.
    oneShot->thisCamera = outline;
    oneShot->m_renderEdgeMat = MakeDepthEdgeMaterial();
    image = w.CreateObject("Outline Image")->AddComponent<engine::ui::Image>();
    oneShot->_EdgeImage = image;
    w.EndBuild();
    game.Step();
  }
  void TearDown() override { game::StageManager::angleOfView = savedAngle; }

  // A refresh leaves the camera disabled, so each one has to enable it again. Render() is called
  // directly, which makes the picture available without stepping a frame.
  void Refresh() {
    outline->SetEnabled(true);
    outline->Render();
  }
  // Needs an earlier Refresh(), since there is no outline texture before that. The reference
  // follows the backend's record, so copy it if a picture must be kept across another refresh.
  const std::vector<std::string>& OutlinePicture() const {
    return backend->TargetState(oneShot->_OutlineTexture->TargetId())->content;
  }
};

// Parses the digits after the last '#', so an entry ending in "#42" gives 42. The backend's
// numbers grow with each recorded action, which lets tests order entries. stoull throws if no
// number is found.
uint64_t SequenceOf(const std::string& entry) {
  return std::stoull(entry.substr(entry.rfind('#') + 1));
}

}  // namespace

TEST_F(OutlineScene, StartPreparesTheCameraAndTheFirstRefreshATextureOfThePicturesSize) {
  EXPECT_FALSE(outline->Enabled());
  EXPECT_TRUE(outline->depthTexture);
  EXPECT_FLOAT_EQ(outline->orthographicSize, 3.75f);
  game.Step(3);
  EXPECT_TRUE(std::none_of(backend->CameraRenders().begin(), backend->CameraRenders().end(),
                           [](const auto& r) { return r.objectName == "Outline Camera"; }))
      << "the outline camera renders only on demand";
  EXPECT_FALSE(oneShot->_OutlineTexture) << "no picture is held before there is one to show";

  Refresh();
  ASSERT_TRUE(oneShot->_OutlineTexture);
  EXPECT_EQ(oneShot->_OutlineTexture->Width(), render.RenderWidth());
  EXPECT_EQ(oneShot->_OutlineTexture->Height(), render.RenderHeight());
  EXPECT_EQ(oneShot->_OutlineTexture->DepthBits(), 0) << "one full-screen pass needs no depth";
  EXPECT_EQ(image->sprite.texture, oneShot->_OutlineTexture->ColorTexture());
  // The handle is compared rather than the size, because a newly created texture could have the
  // same size as the old one.
  const TextureId first = oneShot->_OutlineTexture->ColorTexture();
  game.Step();
  Refresh();
  EXPECT_EQ(oneShot->_OutlineTexture->ColorTexture(), first) << "later refreshes reuse it";
}

TEST_F(OutlineScene, ANewRenderResolutionKeepsTheShownOutlinesUntilTheNextRefresh) {
  Refresh();
  const TextureId shown = image->sprite.texture;
  ASSERT_EQ(backend->Texture(shown)->width, game.Device().ScreenWidth());

  game.Device().RequestResolution(640, 360, 60);
  // Frames pass at the new resolution with no refresh. Releasing the old texture here would leave
  // the image pointing at a dead one, so it may go only when a new picture replaces it.
  game.Step(2);
  EXPECT_EQ(image->sprite.texture, shown);
  EXPECT_TRUE(backend->Texture(shown)->alive) << "the shown picture is still there";

  Refresh();
  EXPECT_EQ(oneShot->_OutlineTexture->Width(), 640);
  EXPECT_EQ(oneShot->_OutlineTexture->Height(), 360);
  EXPECT_EQ(image->sprite.texture, oneShot->_OutlineTexture->ColorTexture());
  EXPECT_FALSE(backend->Texture(shown)->alive) << "the old picture goes with the refresh";
}

TEST_F(OutlineScene, RefreshDisablesTheCameraAndRestoresThePreviousTarget) {
  // Another target is made active first, so the test can tell that the render puts back the
  // earlier target and doesn't just fall back to the screen. Both the render system's record and
  // the backend's binding are checked.
  auto elsewhere = render.CreateRenderTexture(32, 32);
  render.SetActiveTarget(elsewhere);
  Refresh();

  EXPECT_FALSE(outline->Enabled());
  EXPECT_EQ(render.ActiveTarget(), elsewhere);
  EXPECT_EQ(backend->BoundTarget(), elsewhere->TargetId());
  EXPECT_EQ(image->sprite.texture, oneShot->_OutlineTexture->ColorTexture());

  // The edge pass read this render's depth and not the outline texture itself.
  ASSERT_EQ(OutlinePicture().size(), 2u);
  const std::string& pass = OutlinePicture()[1];
  // A search with rfind from position 0 can match only at the start, so a result of 0 means that
  // the entry begins with this text.
  EXPECT_EQ(pass.rfind("pass Hidden/DepthEdge src=0 ", 0), 0u) << pass;
  // The camera's depth texture is published as a global. Finding its id in the pass entry ties the
  // edge pass to that texture.
  TextureId depth = render.Globals().at(kCameraDepthTextureProperty);
  EXPECT_NE(pass.find("depth=" + std::to_string(depth.id)), std::string::npos) << pass;
  EXPECT_EQ(backend->Texture(depth)->width, render.RenderWidth());
}

TEST_F(OutlineScene, ARefreshReplacesTheWholePicture) {
  Refresh();
  // A copy, not a reference, because the second refresh overwrites the target's content.
  std::vector<std::string> first = OutlinePicture();
  game.Step();
  Refresh();
  const auto& second = OutlinePicture();

  ASSERT_EQ(second.size(), 2u) << "a full clear, then the edge pass; nothing kept";
  EXPECT_EQ(second[0].rfind("clear depth color 0,0,0,0", 0), 0u) << second[0];
  EXPECT_EQ(second[1].rfind("pass Hidden/DepthEdge", 0), 0u) << second[1];
  // Each entry of the second picture must be newer than the newest of the first. If the first ends
  // at 8, an entry numbered 9 passes and a leftover 8 fails.
  uint64_t lastOfFirst = 0;
  for (const auto& e : first) lastOfFirst = std::max(lastOfFirst, SequenceOf(e));
  for (const auto& e : second) EXPECT_GT(SequenceOf(e), lastOfFirst) << e;
}

TEST_F(OutlineScene, HiddenLayersAreLeftOutOfTheOutlineRender) {
  auto& w = game.World();
  auto* hidden = w.CreateObject("Hidden Block");
  hidden->SetLayer(9);
  hidden->AddComponent<MeshRenderer>(Mesh::Cube(), MakeColorMaterial("Blue", {0, 0, 1, 1}));
  // Clears bit 9 and leaves the other bits set, so the blue cube on layer 9 drops out while the
  // red cube stays.
  outline->cullingMask = ~(1u << 9);
  Refresh();
  ASSERT_FALSE(backend->CameraRenders().empty());
  // The outline render is the last record because Refresh() has just made it and no frame has been
  // stepped since.
  const auto& last = backend->CameraRenders().back();
  EXPECT_EQ(last.objectName, "Outline Camera");
  EXPECT_EQ(last.materials, (std::vector<std::string>{"Red"}));
}

TEST_F(OutlineScene, EdgeTestRefreshesOnEveryPress) {
  auto* tester = game.World().CreateObject("Edge Test")->AddComponent<game::EdgeTest>();
  tester->_EdgeCamera = outline;
  int frame = game.Script().Frame();
  // Tap frames count from the current frame, since SetUp() has already used a step. With a current
  // frame of 1, the presses come at frames 2 and 5.
  game.Script().Tap(frame + 1, {100, 100}).Tap(frame + 4, {200, 200});
  auto outlineRenders = [&] {
    return std::count_if(backend->CameraRenders().begin(), backend->CameraRenders().end(),
                         [](const auto& r) { return r.objectName == "Outline Camera"; });
  };
  // The press is not yet seen after one step and has caused one render after the second. Four more
  // steps cover the second press, and the total of 2 also shows that no frame in between rendered.
  game.Step(1);
  EXPECT_EQ(outlineRenders(), 0);
  game.Step(1);
  EXPECT_EQ(outlineRenders(), 1);
  EXPECT_FALSE(outline->Enabled());
  game.Step(4);
  EXPECT_EQ(outlineRenders(), 2);
}

TEST(DepthTestComponent, ShowsTheCameraImageThroughItsMaterial) {
  testing_support::HeadlessGame game;
  auto backend = std::make_shared<NullBackend>();
  RenderSystem::Install(game.World(), backend);
  auto* object = game.World().CreateObject("Camera");
  auto* camera = object->AddComponent<Camera>();
  auto* depth = object->AddComponent<game::DepthTest>();
  depth->mat = std::make_shared<Material>("Depth View", shaders::kDepthView);
  game.Step();
  EXPECT_TRUE(camera->depthTexture);
  // Target 0 stands for the screen. The depth pass must be its last entry, or later drawing would
  // cover the view.
  const auto& screen = backend->TargetState(0)->content;
  ASSERT_FALSE(screen.empty());
  EXPECT_EQ(screen.back().rfind("pass Hidden/DepthView", 0), 0u) << screen.back();
}
