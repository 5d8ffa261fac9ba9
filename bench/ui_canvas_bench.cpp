// The canvas cost of the stage-select list, the largest canvas of the game: 80 stage
// buttons of eight elements each in a scroll view. One drawn frame of the canvas, and one
// "is the pointer over a control" query, which several components ask every frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/device/null_device.h"
#include "engine/render/screen_draw.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_system.h"

namespace {

using namespace engine;
using namespace engine::ui;

// Takes the quads and throws them away: the canvas side of the frame only.
class DiscardingDrawer final : public render::ScreenDrawer {
 public:
  render::TextureId CreateTexture(int, int, const uint8_t*) override {
    // Ids count up from 1, so each texture gets its own and the first is not 0; the pixels are
    // dropped.
    return render::TextureId{++next_};
  }
  void UpdateTexture(render::TextureId, int, int, const uint8_t*) override {}
  void DestroyTexture(render::TextureId) override {}
  void DrawScreenQuads(const render::ScreenQuad* quads, size_t count) override {
    // Keeps the compiler from treating the quads as unused and dropping the work that made them.
    benchmark::DoNotOptimize(quads);
    // Overwritten by each call, not summed, so the figure does not grow with the number of
    // iterations.
    quadCount = count;
  }
  size_t quadCount = 0;

 private:
  uint32_t next_ = 0;
};

// Adds one visible element under `parent`. `at` is an offset in the parent's own space, so moving
// a button carries its picture, lock and stars along.
GameObject* Element(World& world, const std::string& name, GameObject* parent, glm::vec2 at,
                    glm::vec2 size, ImageShape shape) {
  GameObject* o = world.CreateObject(name, parent);
  o->AddComponent<RectTransform>()->size = size;
  o->GetTransform().SetLocalPosition(glm::vec3(at, 0.0f));
  o->AddComponent<Image>()->sprite = Sprite::Shape(shape, 12.0f);
  return o;
}

// The device and the drawer are declared before the world, so they are destroyed after it: the
// world is given only their addresses and must not outlive them. `ui` points to a subsystem of
// that world and is valid as long as the list is.
struct SelectList {
  device::NullDevice device{1920, 1080};
  DiscardingDrawer drawer;
  std::unique_ptr<World> world = std::make_unique<World>(std::make_unique<VirtualClock>());
  UiSystem* ui = nullptr;

  SelectList() {
    world->Provide<device::Device>(&device);
    world->Provide<render::ScreenDrawer>(&drawer);
    ui = &world->AddSubsystem<UiSystem>();
    world->BeginBuild();
    GameObject* canvas = world->CreateObject("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>()->matchWidthOrHeight = 1.0f;
    GameObject* view =
        Element(*world, "Scroll View", canvas, {0, 0}, {1280, 720}, ImageShape::RECTANGLE);
    view->AddComponent<RectMask>();
    GameObject* content =
        Element(*world, "Content", view, {0, 0}, {20 * 300, 720}, ImageShape::RECTANGLE);
    for (int column = 0; column < 20; ++column) {
      for (int row = 0; row < 4; ++row) {
        // Cells are 300 x 160 around the content's centre: column 0 lies at x = -2850 and column
        // 19 at 2850, row 0 at y = 240 and row 3 at -240. Buttons of 260 x 140 leave gaps of 40
        // and 20.
        glm::vec2 at(-3000.0f + 150.0f + 300.0f * float(column), 240.0f - 160.0f * float(row));
        GameObject* b =
            Element(*world, "Button", content, at, {260, 140}, ImageShape::ROUNDED_RECTANGLE);
        b->AddComponent<Button>();
        Element(*world, "Picture", b, {0, 10}, {220, 100}, ImageShape::RECTANGLE);
        Element(*world, "Lock", b, {0, 0}, {60, 60}, ImageShape::ICON_HOME);
        GameObject* stars = Element(*world, "Stars", b, {0, -50}, {150, 40}, ImageShape::RECTANGLE);
        for (int s = 0; s < 3; ++s)
          Element(*world, "Star", stars, {-50.0f + 50.0f * float(s), 0}, {40, 40},
                  ImageShape::STAR);
      }
    }
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->_Content = content->GetComponent<RectTransform>();
    world->EndBuild();
    // One frame runs here, outside the timed loops, so the work of a first step is not measured.
    world->Step();
  }
};

// Only Render() is timed. The world is not stepped between iterations, so each one draws the same
// list.
void BM_SelectListCanvasFrame(benchmark::State& state) {
  SelectList list;
  for (auto _ : state) list.ui->Render(*list.world);
  state.counters["quads"] = double(list.drawer.quadCount);
}
BENCHMARK(BM_SelectListCanvasFrame)->Unit(benchmark::kMicrosecond);

void BM_SelectListPointerOverControl(benchmark::State& state) {
  SelectList list;
  bool over = false;
  for (auto _ : state) {
    // The middle of the 1920 x 1080 device.
    over = list.ui->IsOverControl({960.0f, 540.0f});
    benchmark::DoNotOptimize(over);
  }
}
BENCHMARK(BM_SelectListPointerOverControl)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
