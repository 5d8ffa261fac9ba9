/*
 * Steps a headless game frame by frame and reads back what the null backend recorded: the renders
 * of each camera with their material names, a log of calls as text, and the content of each
 * target, where target 0 is the screen. Small probe components and a subsystem hook into the frame
 * to see what the render system hands them. Each test builds its own game, so records do not mix.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/image_effect.h"
#include "engine/render/post_processing.h"
#include "tests/engine/render/render_fixture.h"

using namespace engine::render;
using render_test::RenderGame;

namespace {

// Notes every post-render of the cameras on its object, with the target active then.
struct PostRenderProbe : engine::Component {
  // The log belongs to the test. The hook uses it without a null check, so it must be set before
  // the first render.
  std::vector<std::pair<uint64_t, uint32_t>>* log = nullptr;
  void OnPostRender() override {
    auto& rs = GetWorld().Get<RenderSystem>();
    // Zero stands for no active target, which is the screen.
    log->emplace_back(GetTime().frameCount, rs.ActiveTarget() ? rs.ActiveTarget()->TargetId() : 0u);
  }
};

// An image effect that inverts nothing but records what it got and passes it on.
struct EffectProbe : engine::Component, ImageEffect {
  Material pass{"Probe", shaders::kCopy};
  const RenderTexture* lastSource = nullptr;
  // Starts as a non-null marker that is never dereferenced. The hook receives null for the screen,
  // so a null here proves that the hook ran and was given the screen.
  const RenderTexture* lastDestination = reinterpret_cast<const RenderTexture*>(1);
  void OnRenderImage(RenderTexture& source, RenderTexture* destination) override {
    lastSource = &source;
    lastDestination = destination;
    // The effect has to pass the picture on itself; the copy appears in the backend's records as a
    // Hidden/Copy pass.
    GetWorld().Get<RenderSystem>().Blit(&source, destination, &pass);
  }
};

// Draws one screen quad in its Render phase, like the canvas does.
struct QuadDrawer : engine::Subsystem {
  void Render(engine::World& world) override {
    engine::render::ScreenQuad q;
    q.size = {10, 10};
    world.Get<engine::render::ScreenDrawer>().DrawScreenQuads(&q, 1);
  }
};

}  // namespace

TEST(RenderFrame, EnabledCamerasRenderEachFrameInDepthOrderThenTheCanvas) {
  RenderGame g;
  g.World().AddSubsystem<QuadDrawer>();
  // Created against their depth order, so the expected order can only come from depth: -1 before
  // 5.
  g.AddCamera("Front", 5);
  g.AddCamera("Back", -1);
  auto* off = g.AddCamera("Off", 0);
  off->SetEnabled(false);
  g.game.Step(2);

  std::vector<std::string> order;
  for (const auto& r : g.backend->CameraRenders())
    order.push_back(r.objectName + "@" + std::to_string(r.frame));
  EXPECT_EQ(order, (std::vector<std::string>{"Back@0", "Front@0", "Back@1", "Front@1"}));

  // The canvas comes after both cameras of a frame, on the screen.
  const auto& calls = g.backend->Calls();
  // Searching from the end finds the last occurrence of each call.
  auto lastCamera = std::find(calls.rbegin(), calls.rend(), "camera Front -> 0 x0");
  auto lastQuads = std::find(calls.rbegin(), calls.rend(), "quads 0 x1");
  ASSERT_NE(lastCamera, calls.rend());
  ASSERT_NE(lastQuads, calls.rend());
  // Both distances are counted from the end of the log, so the smaller one belongs to the later
  // call.
  EXPECT_LT(lastQuads - calls.rbegin(), lastCamera - calls.rbegin())
      << "quads drawn after the cameras";
}

TEST(RenderFrame, RenderOnDemandWorksForADisabledCameraAndRestoresTheTarget) {
  RenderGame g;
  auto* cam = g.AddCamera("OneShot");
  cam->SetEnabled(false);
  std::vector<std::pair<uint64_t, uint32_t>> log;
  cam->Object().AddComponent<PostRenderProbe>()->log = &log;
  auto rt = g.render.CreateRenderTexture(64, 32);
  auto other = g.render.CreateRenderTexture(8, 8);
  cam->targetTexture = rt;
  // An ordinary frame leaves the disabled camera out, so the single render counted below comes
  // from the direct call.
  g.game.Step();
  EXPECT_TRUE(g.RendersOf("OneShot").empty());

  // A target other than the screen and the camera's own is active beforehand, which tells
  // restoring it from merely resetting to the screen.
  g.render.SetActiveTarget(other);
  cam->Render();
  ASSERT_EQ(g.RendersOf("OneShot").size(), 1u);
  EXPECT_EQ(g.RendersOf("OneShot")[0].target, rt->TargetId());
  ASSERT_EQ(log.size(), 1u) << "the post-render hook follows the render";
  EXPECT_EQ(log[0].second, rt->TargetId()) << "during the hook the camera's target is active";
  // Both sides must be back: the target the system reports as active and the one the backend has
  // bound.
  EXPECT_EQ(g.render.ActiveTarget(), other);
  EXPECT_EQ(g.backend->BoundTarget(), other->TargetId());
}

TEST(RenderFrame, CullingMaskAndOrderOfOpaqueAndTransparent) {
  RenderGame g;
  auto* cam = g.AddCamera("Cam");
  auto glass = [](const std::string& name) {
    auto m = MakeColorMaterial(name, {1, 1, 1, 0.5f});
    m->SetTransparent(true);
    return m;
  };
  // Seen from z = -10, Near, Far and Mid are 8, 13 and 10 away. Transparent cubes are drawn from
  // far to near so that they blend over what lies behind, and they are added here in another
  // order.
  g.AddCube("Near", glass("GlassNear"), {0, 0, -2});
  g.AddCube("Far", glass("GlassFar"), {0, 0, 3});
  g.AddCube("Mid", glass("GlassMid"), {0, 0, 0});
  // At distance 11 this cube is nearer than Far, yet it comes first because opaque cubes are drawn
  // before transparent ones.
  g.AddCube("Solid", MakeColorMaterial("Red", {1, 0, 0, 1}), {0, 0, 1});
  g.AddCube("Hidden", MakeColorMaterial("Blue", {0, 0, 1, 1}), {0, 0, 0}, 9);
  // Clears bit 9 alone, so the camera skips the cube on layer 9 and still sees layer 0.
  cam->cullingMask = ~(1u << 9);
  g.game.Step();

  auto renders = g.RendersOf("Cam");
  ASSERT_EQ(renders.size(), 1u);
  EXPECT_EQ(renders[0].materials,
            (std::vector<std::string>{"Red", "GlassFar", "GlassMid", "GlassNear"}));

  cam->cullingMask = 0xffffffffu;
  g.game.Step();
  // The records keep earlier frames too, so the last entry is the render made with the full mask.
  auto all = g.RendersOf("Cam").back().materials;
  EXPECT_NE(std::find(all.begin(), all.end(), "Blue"), all.end());
}

TEST(RenderFrame, InactiveOrDisabledRenderersAreNotDrawn) {
  RenderGame g;
  g.AddCamera("Cam");
  auto* a = g.AddCube("A", MakeColorMaterial("Red", {1, 0, 0, 1}));
  auto* b = g.AddCube("B", MakeColorMaterial("Green", {0, 1, 0, 1}));
  // Two ways to hide a cube: switching off its renderer component, or making its whole object
  // inactive.
  a->SetEnabled(false);
  b->Object().SetActive(false);
  g.game.Step();
  // The camera still renders and leaves a record; only its list of materials is empty.
  EXPECT_TRUE(g.RendersOf("Cam").back().materials.empty());
  a->SetEnabled(true);
  b->Object().SetActive(true);
  g.game.Step();
  EXPECT_EQ(g.RendersOf("Cam").back().materials, (std::vector<std::string>{"Red", "Green"}));
  b->Object().Destroy();
  g.game.Step();
  EXPECT_EQ(g.RendersOf("Cam").back().materials, (std::vector<std::string>{"Red"}));
}

TEST(RenderTargets, DepthTextureIsPublishedForLaterPasses) {
  RenderGame g;
  auto* cam = g.AddCamera("Depth");
  cam->depthTexture = true;
  g.game.Step();
  auto it = g.render.Globals().find(kCameraDepthTextureProperty);
  ASSERT_NE(it, g.render.Globals().end());
  const auto* info = g.backend->Texture(it->second);
  ASSERT_NE(info, nullptr);
  // The depth texture has the size of the rendered picture, which can differ from the window's.
  EXPECT_EQ(info->width, g.render.RenderWidth());
  EXPECT_EQ(info->height, g.render.RenderHeight());
  // The picture still reaches the screen.
  EXPECT_NE(g.backend->TargetState(0)->content.back().find("pass Hidden/Copy"), std::string::npos);
}

TEST(RenderTargets, TexturesAreFreedWithTheirLastOwnerEvenAfterTheSystem) {
  uint32_t id;
  std::shared_ptr<NullBackend> backend;
  RenderTexturePtr survivor;
  {
    RenderGame g;
    // A second owner of the backend, so its records can still be read after the game is destroyed
    // at the end of this block.
    backend = g.backend;
    auto rt = g.render.CreateRenderTexture(16, 16);
    id = rt->TargetId();
    EXPECT_TRUE(backend->TargetState(id)->alive);
    // Dropping the last owner frees the texture at once, without stepping a frame.
    rt.reset();
    EXPECT_FALSE(backend->TargetState(id)->alive);
    survivor = g.render.CreateRenderTexture(4, 4);
  }
  // The system and its world are gone; freeing must not reach them, and the backend,
  // still held here, hears of it.
  uint32_t last = survivor->TargetId();
  survivor.reset();
  EXPECT_FALSE(backend->TargetState(last)->alive);
}

TEST(PostProcessingStack, PresetsRunTheirPassesAndOffRunsNone) {
  struct Case {
    PostProcessProfilePtr profile;
    bool enabled;
    PostProcessPreset expected;
    bool composite;
  };
  // The preset is OFF both when the component is disabled with a good profile and when it is
  // enabled without one.
  const Case cases[] = {
      {PostProcessProfile::High(), true, PostProcessPreset::HIGH, true},
      {PostProcessProfile::Medium(), true, PostProcessPreset::MEDIUM, true},
      {PostProcessProfile::High(), false, PostProcessPreset::OFF, false},
      {nullptr, true, PostProcessPreset::OFF, false},
  };
  // A new game for each case keeps the screen's content from carrying over into the next.
  for (const Case& c : cases) {
    RenderGame g;
    auto* cam = g.AddCamera("Cam");
    auto* post = cam->Object().AddComponent<PostProcessing>();
    post->profile = c.profile;
    post->SetEnabled(c.enabled);
    EXPECT_EQ(post->ActivePreset(), c.expected);
    g.game.Step();
    const auto& screen = g.backend->TargetState(0)->content;
    bool composite = std::any_of(screen.begin(), screen.end(), [](const std::string& s) {
      // Position 0 means the entry starts with this pass, rather than mentioning it further on.
      return s.find("pass Hidden/BloomComposite") == 0;
    });
    EXPECT_EQ(composite, c.composite);
  }
  EXPECT_GT(PostProcessProfile::High()->vignetteIntensity, 0.0f);
  EXPECT_LT(PostProcessProfile::Medium()->bloomIntensity,
            PostProcessProfile::High()->bloomIntensity);
}

TEST(ImageEffects, AnEffectGetsTheCameraPictureAndWritesTheScreen) {
  RenderGame g;
  auto* cam = g.AddCamera("Cam");
  auto* probe = cam->Object().AddComponent<EffectProbe>();
  g.AddCube("Cube", MakeColorMaterial("Red", {1, 0, 0, 1}));
  g.game.Step();
  ASSERT_NE(probe->lastSource, nullptr);
  EXPECT_EQ(probe->lastDestination, nullptr) << "the camera renders to the screen";
  const auto* source = g.backend->TargetState(probe->lastSource->TargetId());
  ASSERT_NE(source, nullptr);
  // The cube is the last thing drawn into the source, so the effect receives the finished scene.
  EXPECT_NE(source->content.back().find("draw Red"), std::string::npos);
  // Searching backwards from position 0 can only match at the start, which makes this a test for a
  // prefix.
  EXPECT_EQ(g.backend->TargetState(0)->content.back().rfind("pass Hidden/Copy", 0), 0u);
}

TEST(PostProcessingStack, TheBloomIsFoundAndBlurredAtAQuarterOfThePicture) {
  RenderGame g;
  Camera* cam = g.AddCamera("Cam");
  cam->Object().AddComponent<PostProcessing>()->profile = PostProcessProfile::High();
  g.game.Step();
  std::vector<const NullBackend::TargetInfo*> bloom;
  for (const std::string& call : g.backend->Calls()) {
    // The space at the front marks where the target's number ends, and the one at the back keeps
    // longer pass names from matching.
    for (const char* pass : {" Hidden/BloomBright ", " Hidden/Blur "}) {
      const size_t at = call.find(pass);
      // This check must come before the number is read, since the length taken below relies on a
      // match after position 5.
      if (call.rfind("pass ", 0) != 0 || at == std::string::npos) continue;
      // For a call that starts with "pass 12 Hidden/Blur ", the match is at 7, so two characters
      // from position 5 give target 12.
      bloom.push_back(g.backend->TargetState(uint32_t(std::stoul(call.substr(5, at - 5)))));
    }
  }
  // Stop here on a wrong count, or an empty list would let the size checks pass without testing a
  // target.
  ASSERT_EQ(bloom.size(), 3u) << "the bright pass and two blurs";
  for (const NullBackend::TargetInfo* target : bloom) {
    ASSERT_NE(target, nullptr);
    // A quarter in each direction, rounded down, which leaves about a sixteenth of the pixels to
    // blur.
    EXPECT_EQ(target->width, g.render.RenderWidth() / 4);
    EXPECT_EQ(target->height, g.render.RenderHeight() / 4);
  }
}
