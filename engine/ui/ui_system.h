#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/subsystem.h"
#include "engine/render/screen_draw.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/shape_raster.h"
#include "engine/ui/text_style.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace engine::ui {

class Canvas;
class Graphic;
class Selectable;
class TextRasterizer;

// The canvases' share of the frame. Add it to the world after the Input subsystem (its
// FrameBegin hands this frame's pointer to the controls: down, drag, up, click) and after
// the render system (its Render draws every active canvas through the ScreenDrawer, on
// top of the cameras). Nothing is drawn when the world has no ScreenDrawer; neither then
// nor through the null backend of headless runs is a font ever opened. Canvases made
// before it was added are not seen.
class UiSystem final : public Subsystem {
 public:
  UiSystem();
  ~UiSystem() override;

  // Pointer travel, in canvas units, after which a press becomes a drag.
  float dragThreshold = 10.0f;

  void FrameBegin(World& world) override;
  void Render(World& world) override;
  // Headless runs draw no canvas; the pointer and its events work as ever.
  void SetDrawsFrames(bool draws) { drawsFrames_ = draws; }

  // The screen in pixels: the device's when the world has one, else the size set here
  // (1280 x 720 unless set).
  static glm::vec2 ScreenSize(const World& world);
  void SetFallbackScreenSize(glm::vec2 size) { fallbackScreenSize_ = size; }

  // Every raycast-target graphic under the screen point, on active canvases, topmost first.
  std::vector<Graphic*> RaycastAll(glm::vec2 screenPoint) const;
  // True when the point is over a graphic that takes the pointer, leaving out controls
  // that are disabled or not interactable (and what is drawn as part of them).
  bool IsOverControl(glm::vec2 screenPoint) const;

  // Active canvases in drawing order.
  std::vector<Canvas*> Canvases() const;
  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(Canvas& canvas);

  // Textures alive in the caches (shapes and labels), for tests and diagnostics.
  size_t CachedTextureCount() const { return shapes_.size() + texts_.size(); }

 private:
  bool drawsFrames_ = true;
  class Painter;
  struct CanvasEntry {
    Ref<Canvas> canvas;
  };
  struct Press {
    bool active = false;
    bool dragging = false;
    Ref<Component> pressTarget;  // a Selectable
    Ref<Component> dragTarget;   // a DragHandler
    PointerEvent event;
  };
  struct CachedTexture {
    render::TextureId texture;
    glm::ivec2 size{0};
    uint64_t lastUsed = 0;
  };
  struct CachedText {
    TextStyle style;
    CachedTexture texture;
  };
  using ShapeKey = std::tuple<int, int, int, int>;  // shape, width, height, parameter x 100

  void BeginPress(glm::vec2 position);
  void MovePress(glm::vec2 position);
  void EndPress(glm::vec2 position);
  Selectable* PressTargetAt(glm::vec2 position) const;
  float CanvasScaleAt(const GameObject& object) const;
  void RefreshCanvasRects() const;

  render::TextureId ShapeTexture(ImageShape shape, glm::ivec2 pixels, float parameter);
  CachedTexture LabelTexture(World& world, const Component& label, const TextStyle& style);
  void EvictUnused();
  void ForgetTextures();

  std::vector<CanvasEntry> canvases_;
  glm::vec2 fallbackScreenSize_{1280.0f, 720.0f};
  World* world_ = nullptr;
  Press press_;

  render::ScreenDrawer* drawer_ = nullptr;
  bool drawsNothing_ = false;
  uint64_t frame_ = 0;
  std::map<ShapeKey, CachedTexture> shapes_;
  std::unordered_map<uint64_t, CachedText> texts_;  // by the label's packed handle
  std::unique_ptr<TextRasterizer> text_;
  bool textProblemLogged_ = false;
  std::vector<render::ScreenQuad> quads_;
};

// "Is the pointer over a control": the primary pointer of this frame is over an active,
// raycast-target element of an active canvas (see UiSystem::IsOverControl). False without
// a UiSystem or Input in the world.
bool IsPointerOverControl(const World& world);
// The same for one finger: -1 is the mouse pointer; a finger id is tested while it is the
// first touch (the one the pointer follows), and is never over a control otherwise.
bool IsPointerOverControl(const World& world, int touchId);

}  // namespace engine::ui
