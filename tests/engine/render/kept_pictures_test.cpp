#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/post_processing.h"
#include "tests/engine/render/render_fixture.h"

using namespace engine::render;
using render_test::RenderGame;

namespace {

// Draws one screen quad at `x` in its Render phase, like the canvas does.
struct MovableQuad : engine::Subsystem {
  float x = 100.0f;
  TextureId texture;
  void Render(engine::World& world) override {
    ScreenQuad q;
    q.center = {x, 50.0f};
    q.size = {10.0f, 10.0f};
    q.texture = texture;
    world.Get<ScreenDrawer>().DrawScreenQuads(&q, 1);
  }
};

// A window's render system: kept pictures, a camera and what it looks at.
struct KeptGame : RenderGame {
  Camera* camera = AddCamera("Cam");
  MovableQuad& quad = World().AddSubsystem<MovableQuad>();

  KeptGame() { render.SetRetainsFrames(true); }

  // One frame, then what the backend was asked to do in it and whether there is a picture
  // to show.
  struct Frame {
    std::vector<std::string> calls;
    bool presented = false;
  };
  Frame Step() {
    const size_t before = backend->Calls().size();
    game.Step();
    Frame f;
    f.presented = render.Present(1280, 720);
    f.calls.assign(backend->Calls().begin() + std::ptrdiff_t(before), backend->Calls().end());
    return f;
  }
  static bool Has(const Frame& f, const std::string& prefix) {
    return std::any_of(f.calls.begin(), f.calls.end(),
                       [&](const std::string& c) { return c.rfind(prefix, 0) == 0; });
  }
  static size_t Count(const Frame& f, const std::string& prefix) {
    return size_t(std::count_if(f.calls.begin(), f.calls.end(),
                                [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
  }
  // A copy of a part with its depth: what a camera copies from its still picture.
  static bool IsBackgroundCopy(const std::string& call) {
    return call.rfind("copy", 0) == 0 && call.find(" depth part ") != std::string::npos;
  }
  static size_t BackgroundCopies(const Frame& f) {
    return size_t(std::count_if(f.calls.begin(), f.calls.end(), IsBackgroundCopy));
  }
  // The materials of the camera's last render.
  std::vector<std::string> LastDrawn() { return RendersOf("Cam").back().materials; }
};

}  // namespace

TEST(KeptPictures, AFrameInWhichNothingChangedDrawsNothingAndHasNothingToShow) {
  KeptGame g;
  MeshRenderer* cube = g.AddCube("Cube", MakeColorMaterial("Red", {1, 0, 0, 1}));
  KeptGame::Frame first = g.Step();
  EXPECT_TRUE(first.presented);
  EXPECT_TRUE(KeptGame::Has(first, "camera Cam"));
  EXPECT_TRUE(KeptGame::Has(first, "quads 0"));

  KeptGame::Frame still = g.Step();
  EXPECT_FALSE(still.presented);
  EXPECT_FALSE(g.render.ScreenChanged());
  for (const char* drawing : {"camera", "clear", "copy", "quads", "pass"})
    EXPECT_FALSE(KeptGame::Has(still, drawing)) << drawing;

  struct Change {
    const char* what;
    void (*apply)(KeptGame&, MeshRenderer&);
  };
  const Change changes[] = {
      {"the cube moves",
       [](KeptGame&, MeshRenderer& c) {
         c.GetTransform().SetPosition({0.5f, 0.0f, 0.0f});
       }},
      {"its material changes colour",
       [](KeptGame&, MeshRenderer& c) {
         c.SharedMaterial()->SetColor({0, 1, 0, 1});
       }},
      {"it is hidden", [](KeptGame&, MeshRenderer& c) { c.Object().SetActive(false); }},
      {"the camera's background changes",
       [](KeptGame& k, MeshRenderer&) {
         k.camera->backgroundColor = {0, 0, 0, 1};
       }},
      {"the screen changes size",
       [](KeptGame& k, MeshRenderer&) { k.game.Device().SetScreenSize(800, 600); }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    c.apply(g, *cube);
    KeptGame::Frame changed = g.Step();
    EXPECT_TRUE(changed.presented);
    // Drawn again; where only a hole is left, there is nothing but the background to
    // draw: a clear, or a copy of a picture of it.
    EXPECT_TRUE(KeptGame::Has(changed, "camera Cam") || KeptGame::Has(changed, "clear") ||
                KeptGame::BackgroundCopies(changed) > 0);
    EXPECT_FALSE(g.Step().presented) << "and the frame after it is still again";
  }
}

TEST(KeptPictures, TheCanvasAloneIsDrawnAgainOverTheCamerasPicture) {
  KeptGame g;
  g.AddCube("Cube", MakeColorMaterial("Red", {1, 0, 0, 1}));
  g.Step();
  g.Step();

  g.quad.x = 200.0f;
  KeptGame::Frame moved = g.Step();
  EXPECT_TRUE(moved.presented);
  EXPECT_FALSE(KeptGame::Has(moved, "camera Cam")) << "the cameras' picture is kept";
  EXPECT_TRUE(KeptGame::Has(moved, "copy")) << "and put under the canvas";
  EXPECT_TRUE(KeptGame::Has(moved, "quads 0 x1"));

  // A texture the canvas shows gets new content: the same quads are a new picture.
  g.quad.texture = g.render.CreateTexture(4, 4, nullptr);
  g.Step();
  EXPECT_FALSE(g.Step().presented);
  g.render.UpdateTexture(g.quad.texture, 4, 4, nullptr);
  EXPECT_TRUE(g.Step().presented);
}

TEST(KeptPictures, TheCanvasAloneOverABloomIsDrawnAgainOverTheCompositeOfWhatTheCameraKept) {
  KeptGame g;
  g.camera->Object().AddComponent<PostProcessing>()->profile = PostProcessProfile::High();
  g.AddCube("Cube", MakeColorMaterial("Red", {1, 0, 0, 1}));
  for (int i = 0; i < 3; ++i) g.Step();
  const uint32_t own = g.RendersOf("Cam").back().target;
  ASSERT_NE(own, 0u) << "the camera draws its own picture before its post-processing";

  g.quad.x = 200.0f;
  KeptGame::Frame moved = g.Step();
  EXPECT_TRUE(moved.presented);
  EXPECT_FALSE(KeptGame::Has(moved, "camera Cam")) << "the camera's picture is kept";
  EXPECT_FALSE(KeptGame::Has(moved, "pass 0 Hidden/BloomBright")) << "and so is its bloom";
  EXPECT_FALSE(KeptGame::Has(moved, "copy")) << "no cameras' picture apart to copy from";
  // Under the canvas: the composite of the camera's own picture and its bloom, within the
  // part that changed, then the canvas.
  const auto composite = std::find_if(moved.calls.begin(), moved.calls.end(), [](auto& c) {
    return c.rfind("pass 0 Hidden/BloomComposite src=", 0) == 0;
  });
  ASSERT_NE(composite, moved.calls.end());
  const TextureId source{uint32_t(std::stoul(composite->substr(composite->find("src=") + 4)))};
  ASSERT_TRUE(g.backend->Texture(source));
  EXPECT_EQ(g.backend->Texture(source)->owner, own);
  ASSERT_NE(composite, moved.calls.begin());
  EXPECT_EQ((composite - 1)->rfind("scissor ", 0), 0u) << *(composite - 1);
  EXPECT_NE(*(composite - 1), "scissor off");
  EXPECT_TRUE(std::find(composite, moved.calls.end(), "quads 0 x1") != moved.calls.end());
  EXPECT_FALSE(g.Step().presented);
}

TEST(KeptPictures, WhatStandsStillIsDrawnOnceIntoAPictureOfItsOwnAndTheRestOverIt) {
  KeptGame g;
  MeshRenderer* block = g.AddCube("Block", MakeColorMaterial("Blue", {0, 0, 1, 1}));
  MeshRenderer* walker = g.AddCube("Walker", MakeColorMaterial("Red", {1, 0, 0, 1}), {0, 2, 0});
  float x = 0.0f;
  auto walk = [&] {
    x += 0.01f;
    walker->GetTransform().SetPosition({x, 2.0f, 0.0f});
  };
  for (uint32_t i = 0; i < RenderSystem::kStillFrames; ++i) {
    walk();
    g.Step();
  }
  // From now on the block is drawn into the still picture once, then copied under the
  // walker every frame.
  walk();
  KeptGame::Frame joined = g.Step();
  EXPECT_EQ(KeptGame::Count(joined, "camera Cam"), 2u) << "the still picture, then the rest";
  EXPECT_EQ(g.RendersOf("Cam").rbegin()[1].materials, std::vector<std::string>{"Blue"});
  EXPECT_EQ(g.LastDrawn(), std::vector<std::string>{"Red"});
  for (int i = 0; i < 3; ++i) {
    walk();
    KeptGame::Frame f = g.Step();
    EXPECT_EQ(KeptGame::Count(f, "camera Cam"), 1u);
    EXPECT_TRUE(KeptGame::Has(f, "copy")) << "the still picture under the walker";
    EXPECT_EQ(g.LastDrawn(), std::vector<std::string>{"Red"});
  }

  // A block that changes leaves the still picture until it has stood still again: it is
  // drawn where it stands, the walker where it walks.
  block->SharedMaterial()->SetColor({0, 1, 1, 1});
  walk();
  const size_t before = g.RendersOf("Cam").size();
  g.Step();
  std::vector<std::string> drawn;
  const auto renders = g.RendersOf("Cam");
  for (size_t i = before; i < renders.size(); ++i)
    drawn.insert(drawn.end(), renders[i].materials.begin(), renders[i].materials.end());
  std::sort(drawn.begin(), drawn.end());
  EXPECT_EQ(drawn, (std::vector<std::string>{"Blue", "Red"}));

  // Nothing still: the camera draws everything in one go, as without kept pictures.
  block->Object().SetActive(false);
  walk();
  KeptGame::Frame alone = g.Step();
  EXPECT_EQ(KeptGame::Count(alone, "camera Cam"), 1u);
  EXPECT_EQ(g.LastDrawn(), std::vector<std::string>{"Red"});
}

TEST(KeptPictures, ACameraOfATextureThatWouldDrawTheSameIsNotRenderedAgain) {
  KeptGame g;
  Camera* picture = g.AddCamera("Picture", -1.0f);
  picture->targetTexture = g.render.CreateRenderTexture(64, 64);
  MeshRenderer* cube = g.AddCube("Cube", MakeColorMaterial("Red", {1, 0, 0, 1}));
  g.Step();
  EXPECT_EQ(g.RendersOf("Picture").size(), 1u);
  g.Step();
  EXPECT_EQ(g.RendersOf("Picture").size(), 1u);
  cube->GetTransform().SetPosition({1.0f, 0.0f, 0.0f});
  g.Step();
  EXPECT_EQ(g.RendersOf("Picture").size(), 2u);
  // Something else drew into its texture: the camera's picture is put back.
  g.render.SetActiveTarget(picture->targetTexture);
  g.render.Clear(true, true, {0, 0, 0, 0});
  g.render.SetActiveTarget(nullptr);
  g.Step();
  EXPECT_EQ(g.RendersOf("Picture").size(), 3u);
}

TEST(KeptPictures, PostProcessingWaitsForTheSecondFrameWhoseShadersAreMadeReadyFirst) {
  KeptGame g;
  auto* post = g.camera->Object().AddComponent<PostProcessing>();
  post->profile = PostProcessProfile::High();
  g.AddCube("Cube", MakeColorMaterial("Red", {1, 0, 0, 1}));
  KeptGame::Frame first = g.Step();
  EXPECT_FALSE(KeptGame::Has(first, "pass")) << "the first frame goes without";
  EXPECT_FALSE(KeptGame::Has(first, "prepare"));
  KeptGame::Frame second = g.Step();
  EXPECT_TRUE(second.presented);
  for (const char* shader : {"prepare Hidden/BloomBright", "prepare Hidden/Blur",
                             "prepare Hidden/BloomComposite", "prepare Chroma/Lit +E"})
    EXPECT_TRUE(KeptGame::Has(second, shader)) << shader;
  EXPECT_FALSE(KeptGame::Has(second, "prepare Hidden/DepthEdge"))
      << "the outline program waits for a scene's first outline";
  EXPECT_TRUE(KeptGame::Has(second, "pass")) << "and the post-processing runs from then on";
  // Every program is ready before the first pass draws with one.
  const auto isPass = [](const std::string& c) { return c.rfind("pass", 0) == 0; };
  const auto isPrepare = [](const std::string& c) { return c.rfind("prepare", 0) == 0; };
  const auto firstPass = std::find_if(second.calls.begin(), second.calls.end(), isPass);
  EXPECT_EQ(std::find_if(firstPass, second.calls.end(), isPrepare), second.calls.end());
  EXPECT_FALSE(g.Step().presented);
}

TEST(KeptPictures, RedrawAllDrawsEverythingOfTheNextFrame) {
  KeptGame g;
  g.AddCube("Cube", MakeColorMaterial("Red", {1, 0, 0, 1}));
  g.Step();
  EXPECT_FALSE(g.Step().presented);
  g.render.RedrawAll();
  KeptGame::Frame whole = g.Step();
  EXPECT_TRUE(whole.presented);
  EXPECT_TRUE(KeptGame::Has(whole, "camera Cam"));
  // Shown again without drawing: the window lost its picture.
  g.render.PresentAgain();
  KeptGame::Frame again = g.Step();
  EXPECT_TRUE(again.presented);
  EXPECT_FALSE(KeptGame::Has(again, "camera Cam"));
}

namespace {

// "present part 0,0 96,54 ..." into its rectangles.
std::vector<PixelRect> PartsOf(const std::string& call) {
  std::vector<PixelRect> parts;
  std::istringstream words(call.substr(std::string("present part").size()));
  std::string from, to;
  while (words >> from >> to) {
    PixelRect r;
    std::sscanf(from.c_str(), "%d,%d", &r.x0, &r.y0);
    std::sscanf(to.c_str(), "%d,%d", &r.x1, &r.y1);
    parts.push_back(r);
  }
  return parts;
}

std::string PresentCall(const KeptGame::Frame& f) {
  for (const std::string& c : f.calls)
    if (c.rfind("present", 0) == 0) return c;
  return {};
}

bool Inside(const PixelRect& inner, const std::vector<PixelRect>& outer) {
  for (const PixelRect& o : outer)
    if (inner.x0 >= o.x0 && inner.y0 >= o.y0 && inner.x1 <= o.x1 && inner.y1 <= o.y1) return true;
  return false;
}

}  // namespace

TEST(KeptPictures, OnlyThePartThatChangedIsDrawnAgainAndShown) {
  KeptGame g;
  g.backend->keepsWindowPicture = true;
  g.game.Device().SetScreenSize(1280, 720);
  g.camera->orthographicSize = 5.0f;  // 72 pixels a unit at 1280 x 720
  MeshRenderer* cube = g.AddCube("Cube", MakeColorMaterial("Red", {1, 0, 0, 1}), {-4, 0, 0});
  g.AddCube("Other", MakeColorMaterial("Blue", {0, 0, 1, 1}), {4, 0, 0});
  g.Step();
  g.Step();

  cube->GetTransform().SetPosition({-3.5f, 0.0f, 0.0f});
  KeptGame::Frame moved = g.Step();
  ASSERT_TRUE(moved.presented);
  const std::vector<PixelRect> parts = PartsOf(PresentCall(moved));
  ASSERT_FALSE(parts.empty()) << PresentCall(moved);
  // Where the cube was and is now, a unit wide about x = -4 and -3.5 (pixels 352 and 388).
  EXPECT_TRUE(Inside(PixelRect{316, 324, 424, 396}, parts)) << PresentCall(moved);
  long long area = 0;
  for (const PixelRect& p : parts) area += p.Area();
  EXPECT_LT(area, 1280LL * 720 / 8) << "a small part of the picture";
  EXPECT_FALSE(Inside(PixelRect{920, 330, 940, 390}, parts)) << "the other cube is left alone";
  EXPECT_TRUE(KeptGame::Has(moved, "copy")) << "the cameras' picture goes under the canvas there";

  // A change outside the picture changes nothing of it.
  cube->GetTransform().SetPosition({-40.0f, 0.0f, 0.0f});
  g.Step();
  cube->GetTransform().SetPosition({-50.0f, 0.0f, 0.0f});
  EXPECT_FALSE(g.Step().presented);

  // The canvas alone: its quad's old and new places.
  g.quad.x = 600.0f;
  KeptGame::Frame canvas = g.Step();
  const std::vector<PixelRect> canvasParts = PartsOf(PresentCall(canvas));
  EXPECT_TRUE(Inside(PixelRect{95, 45, 105, 55}, canvasParts)) << PresentCall(canvas);
  EXPECT_TRUE(Inside(PixelRect{595, 45, 605, 55}, canvasParts)) << PresentCall(canvas);
}

TEST(KeptPictures, AWindowThatDoesNotKeepItsPictureIsShownWhole) {
  KeptGame g;
  MeshRenderer* cube = g.AddCube("Cube", MakeColorMaterial("Red", {1, 0, 0, 1}));
  g.Step();
  cube->GetTransform().SetPosition({0.5f, 0.0f, 0.0f});
  EXPECT_EQ(PresentCall(g.Step()), "present");
}

TEST(KeptPictures, APartIsClearedAndDrawnAgainWithinItsRectangleAlone) {
  struct Case {
    const char* name;
    bool postProcessed;  // drawn into its own picture first, then the bloom
    bool standingBlock;  // a block long still, kept in a picture of its own
  };
  const Case cases[] = {
      {"straight into the cameras' picture", false, false},
      {"into its own picture before the post-processing", true, false},
      {"over its still picture", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeptGame g;
    g.backend->keepsWindowPicture = true;
    g.game.Device().SetScreenSize(1280, 720);
    g.camera->orthographicSize = 5.0f;
    if (c.postProcessed) {
      auto* post = g.camera->Object().AddComponent<PostProcessing>();
      post->profile = PostProcessProfile::High();
    }
    MeshRenderer* cube = g.AddCube("Cube", MakeColorMaterial("Red", {1, 0, 0, 1}), {-4, 0, 0});
    if (c.standingBlock) g.AddCube("Block", MakeColorMaterial("Blue", {0, 0, 1, 1}), {4, 0, 0});
    float x = -4.0f;
    const uint32_t settle = c.standingBlock ? RenderSystem::kStillFrames + 2 : 2;
    for (uint32_t i = 0; i < settle; ++i) {
      x += 0.05f;
      cube->GetTransform().SetPosition({x, 0.0f, 0.0f});
      g.Step();
    }

    cube->GetTransform().SetPosition({x + 0.5f, 0.0f, 0.0f});
    KeptGame::Frame moved = g.Step();
    // Every clear and every camera draw of the frame happens under a scissor, one that
    // leaves out the far side of the picture.
    std::string scissor = "scissor off";
    int drawn = 0;
    for (const std::string& call : moved.calls) {
      if (call.rfind("scissor", 0) == 0) scissor = call;
      if (call.rfind("clear", 0) != 0 && call.rfind("camera Cam", 0) != 0) continue;
      ++drawn;
      EXPECT_NE(scissor, "scissor off") << call;
      PixelRect r;
      std::sscanf(scissor.c_str(), "scissor %d,%d %d,%d", &r.x0, &r.y0, &r.x1, &r.y1);
      EXPECT_LT(r.x1, 1280 / 2) << call << " under " << scissor;
    }
    EXPECT_GT(drawn, 0);
  }
}

// A scissored clear is a drawn quad to a software rasterizer, a copy of the same size a copy
// of memory: a camera with nothing still copies its parts from a picture of its background,
// unless it is post-processed (which keeps pictures of its own).
TEST(KeptPictures, ACameraWithNothingStillCopiesItsPartsFromAPictureOfItsBackground) {
  for (const bool postProcessed : {false, true}) {
    SCOPED_TRACE(postProcessed ? "post-processed" : "not post-processed");
    KeptGame g;
    g.backend->keepsWindowPicture = true;
    g.game.Device().SetScreenSize(1280, 720);
    g.camera->orthographicSize = 5.0f;
    if (postProcessed) {
      auto* post = g.camera->Object().AddComponent<PostProcessing>();
      post->profile = PostProcessProfile::High();
    }
    MeshRenderer* cube = g.AddCube("Cube", MakeColorMaterial("Red", {1, 0, 0, 1}), {-4, 0, 0});
    auto moveOn = [&](float x) {
      cube->GetTransform().SetPosition({x, 0.0f, 0.0f});
      return g.Step();
    };
    moveOn(-3.9f);
    moveOn(-3.8f);
    KeptGame::Frame moved = moveOn(-3.7f);
    if (postProcessed) {
      EXPECT_EQ(KeptGame::BackgroundCopies(moved), 0u);
      EXPECT_TRUE(KeptGame::Has(moved, "clear")) << "its part is cleared";
      continue;
    }
    EXPECT_EQ(KeptGame::BackgroundCopies(moved), 1u);
    EXPECT_FALSE(KeptGame::Has(moved, "clear")) << "nothing is cleared under a scissor";
    EXPECT_TRUE(KeptGame::Has(moved, "camera Cam")) << "the cube is drawn over the copy";

    // A new background is drawn whole, then the picture of it is made again in that colour.
    g.camera->backgroundColor = {0, 0, 1, 1};
    moveOn(-3.6f);
    KeptGame::Frame after = moveOn(-3.5f);
    EXPECT_TRUE(std::any_of(after.calls.begin(), after.calls.end(), [](const std::string& c) {
      return c.rfind("clear", 0) == 0 && c.find("color 0,0,1,1") != std::string::npos;
    })) << "the picture of the background is made in its new colour";
    EXPECT_EQ(KeptGame::BackgroundCopies(after), 1u);

    // Post-processing turned on: the picture of the background gives its memory back.
    const auto copy =
        std::find_if(after.calls.begin(), after.calls.end(), KeptGame::IsBackgroundCopy);
    uint32_t background = 0;
    ASSERT_EQ(std::sscanf(copy->c_str(), "copy %u", &background), 1) << *copy;
    auto* post = g.camera->Object().AddComponent<PostProcessing>();
    post->profile = PostProcessProfile::High();
    moveOn(-3.4f);
    moveOn(-3.3f);
    ASSERT_NE(g.backend->TargetState(background), nullptr);
    EXPECT_FALSE(g.backend->TargetState(background)->alive);
  }
}

TEST(KeptPictures, NoCameraDrawsItsMeshesOntoTheScreenPictureWhichHasDepthOnlyToLendIt) {
  struct Setup {
    const char* what;
    void (*apply)(KeptGame&);
    // A post-processed last camera draws its own picture with the screen picture's depth,
    // and composites onto it: the screen picture is the cameras' picture.
    int screenDepthBits;
  };
  const Setup setups[] = {
      {"a plain camera", [](KeptGame&) {}, 0},
      {"a post-processed camera",
       [](KeptGame& k) {
         k.camera->Object().AddComponent<PostProcessing>()->profile = PostProcessProfile::High();
       },
       24},
      {"a camera with a depth texture", [](KeptGame& k) { k.camera->depthTexture = true; }, 0},
  };
  for (const Setup& s : setups) {
    SCOPED_TRACE(s.what);
    KeptGame g;
    s.apply(g);
    g.AddCube("Cube", MakeColorMaterial("Red", {1, 0, 0, 1}));
    for (int i = 0; i < 3; ++i) g.Step();
    EXPECT_EQ(g.backend->ScreenDepthBits(), s.screenDepthBits);
    ASSERT_FALSE(g.RendersOf("Cam").empty());
    for (const auto& r : g.RendersOf("Cam")) EXPECT_NE(r.target, 0u) << "frame " << r.frame;
  }
  // Without kept pictures the cameras draw straight onto the screen, which has depth.
  RenderGame plain;
  plain.AddCamera("Cam");
  plain.AddCube("Cube", MakeColorMaterial("Red", {1, 0, 0, 1}));
  plain.game.Step();
  EXPECT_EQ(plain.backend->ScreenDepthBits(), 24);
  ASSERT_FALSE(plain.RendersOf("Cam").empty());
  EXPECT_EQ(plain.RendersOf("Cam").back().target, 0u);
}
