/*
 * Draws canvases into a recording drawer and checks the quads that come out: their order, pixel
 * geometry, tint, clipping and textures. Tests build a scene, call Frame() to step the game once,
 * and read back that frame's quads. The drawer also counts texture creations and updates across
 * frames, which is how the caching tests tell a reused picture from one rendered again. Text tests
 * are skipped where no font is available, and one test runs without the fixture, on the null
 * backend.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/render/null_backend.h"
#include "engine/render/render_system.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/outline.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rich_label.h"
#include "engine/ui/text_rasterizer.h"
#include "tests/engine/ui/ui_fixture.h"

namespace ui_test {
namespace {

using engine::render::ScreenQuad;
using engine::ui::Image;
using engine::ui::ImageShape;
using engine::ui::Sprite;

// Canvases drawn into a recording ScreenDrawer on a 1920 x 1080 screen: 1.5 pixels per
// canvas unit, canvas centre at (960, 540).
class RenderTest : public UiFixture {
 protected:
  RenderTest() {
    game.Device().SetScreenSize(1920, 1080);
    // The world gets the address of a fixture member, so the tests can inspect what was drawn
    // after each step.
    World().Provide<engine::render::ScreenDrawer>(&drawer);
  }

  engine::GameObject* Canvas(const std::string& name = "Canvas", int order = 0) {
    engine::GameObject* c = MakeCanvas(name, order);
    // Weight 1 matches the height alone: 1080 pixels over 720 canvas units gives the factor 1.5
    // that the expected numbers rely on.
    c->GetComponent<engine::ui::CanvasScaler>()->matchWidthOrHeight = 1.0f;
    return c;
  }

  Image* ImageOf(engine::GameObject* o) { return o->GetComponent<Image>(); }

  // Quads are cleared before the step, so the result holds one frame only. It is a copy and stays
  // valid after later calls. The creation and update counters are not reset here, so tests compare
  // them with earlier values.
  std::vector<ScreenQuad> Frame() {
    drawer.quads.clear();
    game.Step();
    return drawer.quads;
  }

  RecordingDrawer drawer;
};

TEST_F(RenderTest, AnImageBecomesOneQuadInScreenPixels) {
  engine::GameObject* o = nullptr;
  Build([&] {
    o = MakeElement("A", Canvas(), {100.0f, 50.0f}, {200.0f, 100.0f});
    o->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 30.0f});
    ImageOf(o)->color = {1.0f, 0.5f, 0.25f, 0.5f};
  });
  const std::vector<ScreenQuad> quads = Frame();
  ASSERT_EQ(quads.size(), 1u);
  // The centre is 960 + 100 * 1.5 = 1110 and 540 + 50 * 1.5 = 615. The rotation is passed on
  // separately, so the size stays the unrotated 300 x 150.
  EXPECT_NEAR(quads[0].center.x, 1110.0f, 1e-3f);
  EXPECT_NEAR(quads[0].center.y, 615.0f, 1e-3f);
  EXPECT_NEAR(quads[0].size.x, 300.0f, 1e-3f);
  EXPECT_NEAR(quads[0].size.y, 150.0f, 1e-3f);
  EXPECT_NEAR(quads[0].rotationDegrees, 30.0f, 1e-3f);
  EXPECT_EQ(quads[0].color, glm::vec4(1.0f, 0.5f, 0.25f, 0.5f));
  EXPECT_FALSE(quads[0].texture);  // a plain rectangle needs no texture
}

TEST_F(RenderTest, DrawingFollowsSortingOrderThenTheHierarchyAndSkipsWhatIsOff) {
  // Colours tell the quads apart: red channel = drawing rank expected.
  Build([&] {
    // The front canvas is made first on purpose: drawing in order of creation would put rank 0.3
    // at the start of the list. Rank 0.9 marks objects that must not be drawn at all.
    engine::GameObject* front = Canvas("Front", 1);
    engine::GameObject* back = Canvas("Back", 0);
    auto add = [&](const char* name, engine::GameObject* parent, float rank) {
      engine::GameObject* o = MakeElement(name, parent, {0.0f, 0.0f}, {10.0f, 10.0f});
      ImageOf(o)->color = {rank, 0.0f, 0.0f, 1.0f};
      return o;
    };
    engine::GameObject* parent = add("Parent", back, 0.0f);
    add("Child", parent, 0.1f);
    add("Hidden", parent, 0.9f)->SetActive(false);
    add("Disabled", parent, 0.9f)->GetComponent<Image>()->SetEnabled(false);
    add("Sibling", back, 0.2f);
    add("On top", front, 0.3f);
    add("Removed", front, 0.9f)->Destroy();
  });
  std::vector<float> ranks;
  for (const ScreenQuad& q : Frame()) ranks.push_back(q.color.r);
  EXPECT_EQ(ranks, (std::vector<float>{0.0f, 0.1f, 0.2f, 0.3f}));
}

TEST_F(RenderTest, CanvasesOfOneSortingOrderKeepTheOrderTheyWereMadeIn) {
  engine::GameObject* first = nullptr;
  Build([&] {
    first = Canvas("First");
    ImageOf(MakeElement("A", first, {0.0f, 0.0f}, {10.0f, 10.0f}))->color.r = 0.0f;
    ImageOf(MakeElement("B", Canvas("Second"), {0.0f, 0.0f}, {10.0f, 10.0f}))->color.r = 0.5f;
  });
  first->SetActive(false);
  // A frame has to run while the canvas is off, otherwise the switch back on would not be put to
  // the test.
  Frame();
  first->SetActive(true);  // switched back on: still below the second
  const std::vector<ScreenQuad> quads = Frame();
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_EQ(quads[0].color.r, 0.0f);
  EXPECT_EQ(quads[1].color.r, 0.5f);
}

TEST_F(RenderTest, AnOutlineDrawsFourShiftedCopiesBehindItsGraphic) {
  engine::ui::Outline* outline = nullptr;
  Build([&] {
    engine::GameObject* o = MakeElement("A", Canvas(), {0.0f, 0.0f}, {100.0f, 100.0f});
    ImageOf(o)->color = {1.0f, 1.0f, 1.0f, 0.5f};
    outline = o->AddComponent<engine::ui::Outline>();
    outline->effectColor = {0.0f, 0.0f, 1.0f, 0.8f};
    outline->effectDistance = {2.0f, -2.0f};
  });
  std::vector<ScreenQuad> quads = Frame();
  ASSERT_EQ(quads.size(), 5u);
  // A distance of 2 units is 3 pixels. Collecting the offsets in a set leaves the order of the
  // copies open, yet still demands four different corners. The expected alpha is 0.8 * 0.5 = 0.4.
  std::set<std::pair<float, float>> offsets;
  for (size_t i = 0; i < 4; ++i) {
    offsets.insert({quads[i].center.x - 960.0f, quads[i].center.y - 540.0f});
    EXPECT_EQ(quads[i].color, glm::vec4(0.0f, 0.0f, 1.0f, 0.4f));  // faded with the graphic
  }
  EXPECT_EQ(offsets, (std::set<std::pair<float, float>>{{3, 3}, {3, -3}, {-3, 3}, {-3, -3}}));
  EXPECT_EQ(quads[4].color, glm::vec4(1.0f, 1.0f, 1.0f, 0.5f));
  outline->SetEnabled(false);
  EXPECT_EQ(Frame().size(), 1u);
}

TEST_F(RenderTest, ShapeTexturesAreSharedAndOutliveScaleAnimations) {
  engine::GameObject* pulsing = nullptr;
  Build([&] {
    engine::GameObject* canvas = Canvas();
    for (int i = 0; i < 3; ++i) {
      engine::GameObject* o =
          MakeElement("Star", canvas, {100.0f * float(i), 0.0f}, {60.0f, 60.0f});
      ImageOf(o)->sprite = Sprite::Shape(ImageShape::STAR);
      if (i == 2) pulsing = o;
    }
    MakeElement("Ring", canvas, {0.0f, 100.0f}, {60.0f, 60.0f})->GetComponent<Image>()->sprite =
        Sprite::Shape(ImageShape::RING);
  });
  std::vector<ScreenQuad> quads = Frame();
  ASSERT_EQ(quads.size(), 4u);
  // Three stars share one texture and the ring needs another, so four quads cost two creations.
  EXPECT_EQ(drawer.creates, 2);
  EXPECT_EQ(quads[0].texture, quads[1].texture);
  EXPECT_NE(quads[0].texture, quads[3].texture);
  // The star's picture is white; its colour comes from the quad.
  const RecordingDrawer::Texture& star = drawer.Of(quads[0].texture);
  EXPECT_EQ(star.width, star.height);
  EXPECT_GE(star.width, 90);  // 60 units at 1.5 pixels each, never blurrier than that

  // The scale grows to three times the original size, yet no further texture may be created along
  // the way.
  for (float s : {1.5f, 2.5f, 3.0f}) {
    pulsing->GetTransform().SetLocalScale({s, s, 1.0f});
    Frame();
  }
  EXPECT_EQ(drawer.creates, 2);

  // Textures nobody draws any more are handed back after a while.
  for (auto* o : World().RootObjects()) o->SetActive(false);
  // With every root inactive nothing is drawn, and 130 frames are long enough for the cache to let
  // its textures go. The older `quads` copy still holds the handle used to look up the star's
  // record.
  for (int i = 0; i < 130; ++i) Frame();
  EXPECT_EQ(ui->CachedTextureCount(), 0u);
  EXPECT_FALSE(drawer.Of(quads[0].texture).alive);
}

TEST_F(RenderTest, AMaskClipsWhatLiesBelowItForDrawingAndForThePointer) {
  Build([&] {
    engine::GameObject* view = MakeElement("View", Canvas(), {0.0f, 0.0f}, {200.0f, 100.0f}, false);
    view->AddComponent<engine::ui::RectMask>();
    MakeElement("Half out", view, {100.0f, 0.0f}, {100.0f, 100.0f});  // x 50..150, mask to 100
    MakeElement("Out", view, {300.0f, 0.0f}, {100.0f, 100.0f});
  });
  const std::vector<ScreenQuad> quads = Frame();
  ASSERT_EQ(quads.size(), 1u);
  // The visible part runs from x 50 to 100, so its centre is at 75 and its width is 50. "Out"
  // starts at x 250, wholly beyond the mask, and yields no quad.
  EXPECT_NEAR(quads[0].center.x, 960.0f + 75.0f * 1.5f, 1e-3f);
  EXPECT_NEAR(quads[0].size.x, 50.0f * 1.5f, 1e-3f);
  EXPECT_NEAR(quads[0].size.y, 100.0f * 1.5f, 1e-3f);
  EXPECT_EQ(quads[0].uv, glm::vec4(0.0f, 0.0f, 0.5f, 1.0f));  // the left half of the picture
  // The three points are in the visible part, in the clipped half of the same element, and in the
  // element that is masked completely.
  EXPECT_TRUE(ui->IsOverControl({960.0f + 90.0f * 1.5f, 540.0f}));
  EXPECT_FALSE(ui->IsOverControl({960.0f + 120.0f * 1.5f, 540.0f}));
  EXPECT_FALSE(ui->IsOverControl({960.0f + 300.0f * 1.5f, 540.0f}));
}

TEST_F(RenderTest, ControlsTintTheirGraphicByState) {
  engine::ui::Button* button = nullptr;
  Build([&] {
    engine::GameObject* o = MakeElement("Button", Canvas(), {0.0f, 0.0f}, {100.0f, 100.0f});
    button = o->AddComponent<engine::ui::Button>();
  });
  EXPECT_EQ(Frame()[0].color, button->normalColor);
  button->interactable = false;
  EXPECT_EQ(Frame()[0].color, button->disabledColor);
  // A disabled component looks normal: only "not interactable" is shown dimmed.
  button->interactable = true;
  button->SetEnabled(false);
  EXPECT_EQ(Frame()[0].color, button->normalColor);
  button->SetEnabled(true);
  // The press is scripted for the very frame that the next Frame() call plays, so the tint has to
  // change in that same frame.
  game.Script().Press(NextFrame(), {960.0f, 540.0f});
  EXPECT_EQ(Frame()[0].color, button->pressedColor);
}

bool FontsAvailable() {
  // The static local makes the font probe run once, and later tests reuse the answer.
  static const bool available = engine::ui::TextRasterizer().Available();
  return available;
}

TEST_F(RenderTest, LabelsRenderOnceAndAgainOnlyWhenTheirTextChanges) {
  if (!FontsAvailable()) GTEST_SKIP() << "no font installed";
  engine::ui::Label* label = nullptr;
  Build([&] {
    engine::GameObject* o = MakeElement("Label", Canvas(), {0.0f, 0.0f}, {600.0f, 100.0f}, false);
    label = o->AddComponent<engine::ui::Label>();
    label->text = "Stage 12";
    label->fontSize = 40.0f;
    label->color = {0.1f, 0.3f, 0.9f, 1.0f};
  });
  std::vector<ScreenQuad> quads = Frame();
  ASSERT_EQ(quads.size(), 1u);
  ASSERT_TRUE(quads[0].texture);
  EXPECT_EQ(quads[0].color, label->color);
  // The block is centred in the rectangle and drawn at the screen's own pixel size.
  EXPECT_NEAR(quads[0].center.x, 960.0f, 1.0f);
  EXPECT_NEAR(quads[0].center.y, 540.0f, 1.0f);
  const RecordingDrawer::Texture& texture = drawer.Of(quads[0].texture);
  EXPECT_NEAR(quads[0].size.x, float(texture.width), 0.01f);
  EXPECT_GT(texture.height, 40);  // 60 pixel glyphs
  // Creations and updates are added together, so the test does not care whether new text gets a
  // fresh texture or overwrites the old one.
  const int rendered = drawer.creates + drawer.updates;

  // Glyphs stay on whole pixels wherever the label stands.
  label->GetTransform().SetLocalPosition({0.3f, 0.45f, 0.0f});
  // The label now stands at a fractional pixel position: 0.3 units are 0.45 pixels. The quad's
  // lower corner must still equal its own rounded value exactly.
  const ScreenQuad moved = Frame()[0];
  const glm::vec2 corner = moved.center - moved.size * 0.5f;
  EXPECT_EQ(corner, glm::round(corner));

  Frame();
  // A label's colour travels in the quad and not in the texture, so recolouring must leave the
  // count unchanged.
  label->color = {1.0f, 0.0f, 0.0f, 0.5f};
  EXPECT_EQ(Frame()[0].color, label->color);
  EXPECT_EQ(drawer.creates + drawer.updates, rendered);

  label->text = "Stage 13";
  Frame();
  EXPECT_EQ(drawer.creates + drawer.updates, rendered + 1);
  // The text stays the same here, but the glyphs need a new size, so one more rendering is due.
  label->fontSize = 20.0f;
  Frame();
  EXPECT_EQ(drawer.creates + drawer.updates, rendered + 2);
}

TEST(UiHeadless, ThroughTheNullBackendOfHeadlessRunsLabelsOpenNoFont) {
  testing_support::HeadlessGame game;
  engine::World& world = game.World();
  auto backend = std::make_shared<engine::render::NullBackend>();
  engine::render::RenderSystem::Install(world, backend);
  auto& ui =
      world.AddSubsystem<engine::ui::UiSystem>();  // after the render system, as the app does
  world.BeginBuild();
  engine::GameObject* canvas = world.CreateObject("Canvas");
  canvas->AddComponent<engine::ui::RectTransform>();
  canvas->AddComponent<engine::ui::Canvas>();
  engine::GameObject* image = world.CreateObject("Image", canvas);
  image->AddComponent<engine::ui::RectTransform>();
  image->AddComponent<Image>();
  engine::GameObject* label = world.CreateObject("Label", canvas);
  label->AddComponent<engine::ui::RectTransform>()->size = {300.0f, 100.0f};
  label->AddComponent<engine::ui::Label>()->text = "Stage 1";
  world.EndBuild();
  game.Step(2);
  // This count runs on over both steps, unlike Frame(), so one image gives 2. The label has text
  // and a size but adds neither a quad nor a cached texture.
  EXPECT_EQ(backend->ScreenQuadCount(), 2u);  // the image, once a frame
  EXPECT_EQ(ui.CachedTextureCount(), 0u);
}

TEST_F(RenderTest, ARichLabelBakesItsFillAndOutlineColours) {
  if (!FontsAvailable()) GTEST_SKIP() << "no font installed";
  engine::ui::RichLabel* label = nullptr;
  Build([&] {
    engine::GameObject* o = MakeElement("Label", Canvas(), {0.0f, 0.0f}, {600.0f, 200.0f}, false);
    label = o->AddComponent<engine::ui::RichLabel>();
    label->text = "HOME";
    label->fontSize = 80.0f;
    label->color = {1.0f, 0.8f, 0.0f, 0.5f};
    label->outlineColor = {0.0f, 0.0f, 1.0f, 1.0f};
    label->outlineWidth = 1.0f;
  });
  const std::vector<ScreenQuad> quads = Frame();
  ASSERT_EQ(quads.size(), 1u);
  // Fill and outline differ in colour, so one tint could not serve both. They are baked into the
  // texture, and the quad is white with the label's alpha of 0.5.
  EXPECT_EQ(quads[0].color, glm::vec4(1.0f, 1.0f, 1.0f, 0.5f));  // only the alpha tints
  const RecordingDrawer::Texture& t = drawer.Of(quads[0].texture);
  int fill = 0, edge = 0;
  for (size_t p = 0; p + 3 < t.rgba.size(); p += 4) {
    // Pixels that are not nearly opaque are skipped, which leaves out soft glyph edges. The fill
    // is then matched exactly: 0.8 * 255 = 204 for green.
    if (t.rgba[p + 3] < 250) continue;
    if (t.rgba[p] == 255 && t.rgba[p + 1] == 204 && t.rgba[p + 2] == 0) ++fill;
    if (t.rgba[p] == 0 && t.rgba[p + 1] == 0 && t.rgba[p + 2] == 255) ++edge;
  }
  EXPECT_GT(fill, 100);
  EXPECT_GT(edge, 100);
  const int rendered = drawer.creates + drawer.updates;
  // Unlike a plain label's colour, the outline colour is part of the picture, so changing it costs
  // one rendering.
  label->outlineColor = {1.0f, 0.0f, 0.0f, 1.0f};
  Frame();
  EXPECT_EQ(drawer.creates + drawer.updates, rendered + 1);
}

}  // namespace
}  // namespace ui_test
