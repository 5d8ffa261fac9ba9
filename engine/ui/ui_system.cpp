/*
 * Runs the canvases of a world: it turns the pointer into presses, clicks and drags, and paints
 * the elements into one list of screen quads. Drawing and hit testing share one hierarchy walk,
 * WalkFrom, so order, placement and mask clipping agree between what is seen and what is hit.
 * FrameBegin takes a single press through BeginPress, MovePress and EndPress. Render gathers quads
 * through a Painter, which asks back for shape and label textures; these are cached, stamped with
 * the frame that used them and dropped after a while without use.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/render/null_backend.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/ui/outline.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text_rasterizer.h"
#include "engine/ui/ui_painter.h"

namespace engine::ui {
namespace {

// Counted in drawn frames, not in time: a texture last used in frame 10 survives frame 130 and
// goes in frame 131, when the difference first exceeds 120.
constexpr uint64_t kEvictAfterFrames = 120;

bool Drawn(const GameObject& object) {
  return object.ActiveInHierarchy() && !object.IsRemoved();
}

// Without a clip the first mask gives its own rectangle. Disjoint rectangles give an inverted
// result: x from 0 to 10 cut with 20 to 30 becomes min 20, max 10. Render and ClipQuad take a
// width or height of zero or less as nothing visible, and further cuts cannot make it positive
// again.
std::optional<Rect> Intersect(const std::optional<Rect>& clip, const Rect& r) {
  if (!clip) return r;
  return Rect{glm::max(clip->min, r.min), glm::min(clip->max, r.max)};
}

glm::mat3 Translation(glm::vec2 t) {
  glm::mat3 m(1.0f);
  m[2] = glm::vec3(t, 1.0f);
  return m;
}

// One element as the walk meets it.
struct Visit {
  const GameObject& object;
  const RectTransform* rect;        // null: a zero-sized element at its pivot
  // This and the clip refer to values held by the running walk, so a Visit must not outlive the
  // callback it is handed to.
  const glm::mat3& toScreen;        // its own units to screen pixels
  const std::optional<Rect>& clip;  // what the masks above leave visible, if any
  Rect LocalRect() const { return rect ? rect->LocalRect() : Rect{}; }
};

// Depth-first in drawing order from a canvas, skipping inactive branches and canvases of
// their own, carrying each element's map to the screen down the hierarchy. `fn(visit)`
// returns false to skip the element's children.
template <class Fn>
void WalkFrom(const GameObject& object, bool isRoot, const glm::mat3& toScreen,
              std::optional<Rect> clip, Fn&& fn) {
  if (!Drawn(object)) return;
  const RectTransform* rect = nullptr;
  bool masked = false;
  for (const auto& c : object.Components()) {
    const Component* component = c.get();
    const ComponentKinds kinds = component->KindMask();
    if (kinds == 0) continue;
    // A nested canvas ends the branch here; when registered and enabled it gets a walk of its own,
    // so its elements are not visited twice.
    if (!isRoot && (kinds & kCanvasKind)) return;
    if (!rect && (kinds & kRectTransformKind)) rect = static_cast<const RectTransform*>(component);
    if (kinds & kRectMaskKind) masked = masked || component->IsActiveAndEnabled();
  }
  // The clip is narrowed before the callback sees it, so a mask cuts its own object as well as the
  // children.
  if (masked)
    clip = Intersect(clip, TransformedBounds(toScreen, rect ? rect->LocalRect() : Rect{}));
  if (!fn(Visit{object, rect, toScreen, clip})) return;
  // Read from the right: a child's own affine applies first, then the shift by this element's
  // CenterOffset, then the way to the screen.
  const glm::mat3 childFrame =
      toScreen * Translation(rect ? rect->CenterOffset() : glm::vec2(0.0f));
  for (const GameObject* child : object.Children())
    WalkFrom(*child, false, childFrame * LocalAffineOf(*child), clip, fn);
}

template <class Fn>
void WalkCanvas(const Canvas& canvas, Fn&& fn) {
  WalkFrom(canvas.Object(), true, canvas.CanvasToScreen(), std::nullopt, fn);
}

bool InsideClip(const std::optional<Rect>& clip, glm::vec2 p) {
  return !clip || clip->Contains(p);
}

// Cuts a quad to the clip rectangle, moving its uvs with the cut; false when nothing is left.
bool ClipQuad(render::ScreenQuad& q, const Rect& clip) {
  if (clip.Width() <= 0.0f || clip.Height() <= 0.0f || q.size.x <= 0.0f || q.size.y <= 0.0f)
    return false;
  const float turn = std::fmod(std::abs(q.rotationDegrees), 360.0f);
  const Rect r{q.center - q.size * 0.5f, q.center + q.size * 0.5f};
  if (turn > 0.01f && turn < 359.99f) {
    // Rotated: judged by its bounding circle.
    const float radius = glm::length(q.size) * 0.5f;
    // A turned quad is kept whole or dropped whole. The circle holds it at any angle, so a quad
    // that overlaps the clip is not lost.
    return q.center.x + radius > clip.min.x && q.center.x - radius < clip.max.x &&
           q.center.y + radius > clip.min.y && q.center.y - radius < clip.max.y;
  }
  const Rect cut{glm::max(r.min, clip.min), glm::min(r.max, clip.max)};
  if (cut.Width() <= 0.0f || cut.Height() <= 0.0f) return false;
  // The cut as fractions of the quad, so the uvs move by the same share. A quad from x 0 to 100
  // cut at 25 has from.x = 0.25; uvs running 0 to 1 then start at 0.25, and the picture stays in
  // place instead of being squeezed. The size test at the top keeps this from dividing by zero.
  const glm::vec2 from = (cut.min - r.min) / q.size, to = (cut.max - r.min) / q.size;
  const glm::vec4 uv = q.uv;
  q.uv = glm::vec4(glm::mix(uv.x, uv.z, from.x), glm::mix(uv.y, uv.w, from.y),
                   glm::mix(uv.x, uv.z, to.x), glm::mix(uv.y, uv.w, to.y));
  q.center = cut.Center();
  q.size = cut.Size();
  return true;
}

// The control an element belongs to: the nearest Selectable on it or above it, up to its
// canvas.
Selectable* NearestControl(const GameObject& object, bool onlyRunning) {
  // With onlyRunning a disabled control is passed over and the search goes on above it. The canvas
  // test comes after all components of the object, so a control on the canvas object itself still
  // counts.
  for (const GameObject* o = &object; o; o = o->Parent()) {
    bool canvas = false;
    for (const auto& c : o->Components()) {
      if (c->IsOfKind(kSelectableKind) && (!onlyRunning || c->IsActiveAndEnabled()))
        return static_cast<Selectable*>(c.get());
      canvas = canvas || c->IsOfKind(kCanvasKind);
    }
    if (canvas) break;
  }
  return nullptr;
}

// The same for what follows a drag; asked once a press.
DragHandler* NearestDragHandler(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->Parent()) {
    for (const auto& c : o->Components()) {
      auto* handler = dynamic_cast<DragHandler*>(c.get());
      if (handler && c->IsActiveAndEnabled()) return handler;
    }
    if (o->GetComponentOfKind<Canvas>(kCanvasKind)) break;
  }
  return nullptr;
}

// Brings the point into the element's own units, so a rotated element is tested against its
// upright rectangle. A map that flattens the element to nothing has no inverse, and such an
// element is not hit.
bool Hits(const Visit& v, glm::vec2 screenPoint) {
  if (std::abs(glm::determinant(glm::mat2(v.toScreen))) < 1e-12f) return false;
  return v.LocalRect().Contains(glm::vec2(glm::inverse(v.toScreen) * glm::vec3(screenPoint, 1.0f)));
}

// Doubles lo until it reaches v or hi: with 16 and 512, 40 gives 64, 5 gives 16 and 600 gives 512.
// lo must be above zero or the doubling may never end.
int NextPowerOfTwo(int v, int lo, int hi) {
  int p = lo;
  while (p < v && p < hi) p *= 2;
  return p;
}

}  // namespace

// Turns a graphic's quads, in its own units, into screen quads.
class UiSystem::Painter final : public UiPainter {
 public:
  Painter(UiSystem& system, World& world, std::vector<render::ScreenQuad>& out)
      : system_(system), world_(world), out_(out) {}

  void Begin(const glm::mat3& toScreen, float scale) {
    toScreen_ = toScreen;
    scale_ = scale;
  }
  float CanvasScale() const override { return scale_; }
  render::TextureId ShapeTexture(ImageShape shape, glm::ivec2 pixels, float parameter) override {
    return system_.ShapeTexture(shape, pixels, parameter);
  }
  TextTexture Text(const Label& label, const TextStyle& style) override {
    const CachedTexture t = system_.LabelTexture(world_, label, style);
    return TextTexture{t.texture, t.size};
  }
  void AddQuad(const Rect& rect, glm::vec4 color, render::TextureId texture, glm::vec4 uv,
               bool pixelExact) override {
    const glm::mat2 linear(toScreen_);
    const glm::vec2 ex = linear * glm::vec2(rect.Width(), 0.0f);
    const glm::vec2 ey = linear * glm::vec2(0.0f, rect.Height());
    render::ScreenQuad q;
    q.center = glm::vec2(toScreen_ * glm::vec3(rect.Center(), 1.0f));
    q.size = glm::vec2(glm::length(ex), glm::length(ey));
    // Mirroring in x turns ex round: (-10, 0) gives 180 degrees. Together with the vertical uv
    // swap below, that equals a picture flipped left to right.
    q.rotationDegrees = glm::degrees(std::atan2(ex.y, ex.x));
    q.color = color;
    q.texture = texture;
    q.uv = uv;
    // A mirrored element (negative scale on one axis) shows its picture mirrored.
    if (ex.x * ey.y - ex.y * ey.x < 0.0f) std::swap(q.uv.y, q.uv.w);
    // The corner is snapped, not the centre, because an odd size needs its centre on a half pixel:
    // size 11 centred at 20.3 has its corner at 14.8, which goes to 15, so the centre becomes 20.5
    // and the quad covers 15 to 26.
    if (pixelExact && std::abs(q.rotationDegrees) < 0.01f) {
      const glm::vec2 size = glm::round(q.size);
      q.center = glm::round(q.center - size * 0.5f) + size * 0.5f;
      q.size = size;
    }
    out_.push_back(q);
  }
  glm::vec2 ToScreenOffset(glm::vec2 local) const { return glm::mat2(toScreen_) * local; }

 private:
  UiSystem& system_;
  World& world_;
  std::vector<render::ScreenQuad>& out_;
  glm::mat3 toScreen_{1.0f};
  float scale_ = 1.0f;
};

UiSystem::UiSystem() = default;

// Textures belong to the backend, which may already be gone when the world shuts down;
// the GPU frees them with its context, so they are not handed back here.
UiSystem::~UiSystem() = default;

glm::vec2 UiSystem::ScreenSize(const World& world) {
  if (const auto* device = world.TryGet<device::Device>())
    return glm::vec2(float(device->ScreenWidth()), float(device->ScreenHeight()));
  if (const auto* ui = world.TryGet<UiSystem>()) return ui->fallbackScreenSize_;
  return glm::vec2(1280.0f, 720.0f);
}

void UiSystem::AddCanvas(Canvas& canvas) {
  Ref<Canvas> ref(&canvas);
  for (const CanvasEntry& e : canvases_)
    if (e.canvas == ref) return;
  canvases_.push_back({ref});
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
  Ref<Canvas> ref(&canvas);
  canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(),
                                 [&](const CanvasEntry& e) { return e.canvas == ref; }),
                  canvases_.end());
}

// Builds a fresh list in drawing order, lowest first. Disabled canvases keep their entry and
// return once enabled; entries whose Ref has gone empty are skipped.
std::vector<Canvas*> UiSystem::Canvases() const {
  std::vector<Canvas*> live;
  for (const CanvasEntry& e : canvases_)
    if (Canvas* c = e.canvas.Get(); c && c->IsActiveAndEnabled()) live.push_back(c);
  std::sort(live.begin(), live.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    // Same order: the canvas made first is drawn first, however often it was switched.
    return a->CreationSequence() < b->CreationSequence();
  });
  return live;
}

void UiSystem::RefreshCanvasRects() const {
  // The canvas object's rectangle is the whole canvas, so children can read its size.
  for (Canvas* canvas : Canvases())
    if (auto* rect = canvas->Object().GetComponentOfKind<RectTransform>(kRectTransformKind))
      rect->size = canvas->Size();
}

std::vector<Graphic*> UiSystem::RaycastAll(glm::vec2 screenPoint) const {
  std::vector<Graphic*> hits;
  for (Canvas* canvas : Canvases()) {
    WalkCanvas(*canvas, [&](const Visit& v) {
      // Masks only shrink the visible part: below a mask the point is outside, nothing is hit.
      if (!InsideClip(v.clip, screenPoint)) return false;
      for (const auto& c : v.object.Components()) {
        if (!c->IsOfKind(kGraphicKind)) continue;
        auto* g = static_cast<Graphic*>(c.get());
        if (g->raycastTarget && g->IsActiveAndEnabled() && Hits(v, screenPoint)) hits.push_back(g);
      }
      return true;
    });
  }
  // The walk met the graphics in drawing order; reversed, the front entry is the one drawn last,
  // on top. BeginPress and PressTargetAt take only that one.
  std::reverse(hits.begin(), hits.end());
  return hits;
}

bool UiSystem::IsOverControl(glm::vec2 screenPoint) const {
  // Any hit will do, in whatever order the walk meets it: the walk stops at the first.
  bool over = false;
  for (Canvas* canvas : Canvases()) {
    WalkCanvas(*canvas, [&](const Visit& v) {
      if (over || !InsideClip(v.clip, screenPoint)) return false;
      for (const auto& c : v.object.Components()) {
        if (!c->IsOfKind(kGraphicKind)) continue;
        const auto* g = static_cast<const Graphic*>(c.get());
        if (!g->raycastTarget || !g->IsActiveAndEnabled() || !Hits(v, screenPoint)) continue;
        const Selectable* control = NearestControl(v.object, false);
        // A control that does not respond lets the search go on to whatever else lies under the
        // point, while a graphic that belongs to no control still counts as a hit.
        if (control && !control->IsInteractable()) continue;
        over = true;
        return false;
      }
      return true;
    });
    if (over) return true;
  }
  return false;
}

Selectable* UiSystem::PressTargetAt(glm::vec2 position) const {
  const std::vector<Graphic*> hits = RaycastAll(position);
  if (hits.empty()) return nullptr;
  return NearestControl(hits.front()->Object(), true);
}

float UiSystem::CanvasScaleAt(const GameObject& object) const {
  const Canvas* canvas = CanvasOf(object);
  return canvas ? canvas->ScaleFactor() : 1.0f;
}

// Canvas rectangles are refreshed before the hit tests read them. Down, move and up are handled in
// that order, so a press and release seen in the same frame still pass through all three steps and
// can click.
void UiSystem::FrameBegin(World& world) {
  world_ = &world;
  RefreshCanvasRects();
  const auto* input = world.TryGet<input::Input>();
  if (!input) return;
  const input::PointerState& pointer = input->Pointer();
  if (pointer.down) {
    if (press_.active) EndPress(press_.event.position);  // a release we never saw
    BeginPress(pointer.position);
  }
  if (press_.active) {
    MovePress(pointer.position);
    if (pointer.up || !pointer.held) EndPress(pointer.position);
  }
}

void UiSystem::BeginPress(glm::vec2 position) {
  // The press becomes active even over empty ground; with no targets the later steps find nothing
  // to call. Both targets are sought from the same top graphic, so a button inside a drag area can
  // have both, and they are stored before OnPointerDown runs.
  press_ = Press{};
  press_.active = true;
  press_.event = PointerEvent{position, position, glm::vec2(0.0f)};
  const std::vector<Graphic*> hits = RaycastAll(position);
  if (hits.empty()) return;
  const GameObject& top = hits.front()->Object();
  Selectable* target = NearestControl(top, true);
  DragHandler* drag = NearestDragHandler(top);
  press_.pressTarget = target;
  press_.dragTarget = dynamic_cast<Component*>(drag);
  if (target) target->OnPointerDown(press_.event);
}

void UiSystem::MovePress(glm::vec2 position) {
  PointerEvent& e = press_.event;
  e.delta = position - e.position;
  e.position = position;
  Component* dragComponent = press_.dragTarget.Get();
  auto* drag = dynamic_cast<DragHandler*>(dragComponent);
  if (!drag || !dragComponent->IsActiveAndEnabled()) return;
  if (!press_.dragging) {
    // dragThreshold is in canvas units: a value of 10 on a canvas at scale 2 asks for 20 pixels,
    // measured from where the press began, not from the last frame.
    const float threshold = dragThreshold * CanvasScaleAt(dragComponent->Object());
    if (glm::length(position - e.pressPosition) < threshold) return;
    press_.dragging = true;
    // A press that turns into a drag of something else is no longer a click.
    Component* pressed = press_.pressTarget.Get();
    if (pressed && pressed != dragComponent) {
      if (auto* s = dynamic_cast<Selectable*>(pressed)) s->OnPointerUp(e);
      press_.pressTarget.Reset();
    }
    // The frame that crosses the threshold sends only OnBeginDrag; OnDrag starts with the next
    // movement.
    drag->OnBeginDrag(e);
    return;
  }
  if (e.delta != glm::vec2(0.0f)) drag->OnDrag(e);
}

void UiSystem::EndPress(glm::vec2 position) {
  // Work goes on with a copy and press_ is cleared first, so handlers called from here already
  // find no press active. A press target that was itself dragged still gets its OnPointerUp below,
  // but no click.
  Press press = press_;
  press_ = Press{};
  press.event.delta = position - press.event.position;
  press.event.position = position;
  if (press.dragging) {
    Component* c = press.dragTarget.Get();
    if (auto* drag = dynamic_cast<DragHandler*>(c); drag && c->IsActiveAndEnabled())
      drag->OnEndDrag(press.event);
  }
  auto* pressed = dynamic_cast<Selectable*>(press.pressTarget.Get());
  if (!pressed) return;
  pressed->OnPointerUp(press.event);
  // Up may have changed the scene; the release must still be over the same control.
  if (!press.dragging && PressTargetAt(position) == pressed) pressed->OnPointerClick(press.event);
}

render::TextureId UiSystem::ShapeTexture(ImageShape shape, glm::ivec2 pixels, float parameter) {
  if (!drawer_) return {};
  glm::ivec2 size;
  // Shapes that follow the aspect get a texture close to their size, each side raised to a
  // multiple of 4: 13 by 30 becomes 16 by 32. The others share square textures, so 40 by 20 gets
  // 64 by 64.
  if (ShapeFollowsAspect(shape)) {
    // Rounded to 4 pixels so small size changes share a texture.
    size = glm::clamp((pixels + 3) / 4 * 4, glm::ivec2(4), glm::ivec2(2048));
  } else {
    const int side = NextPowerOfTwo(std::max(pixels.x, pixels.y), 16, 512);
    size = glm::ivec2(side);
    parameter = std::round(parameter * 100.0f) / 100.0f;
  }
  const ShapeKey key{int(shape), size.x, size.y, int(std::lround(parameter * 100.0f))};
  auto it = shapes_.find(key);
  if (it == shapes_.end()) {
    const ShapeImage image = RasterizeShape(shape, size.x, size.y, parameter);
    CachedTexture t;
    t.texture = drawer_->CreateTexture(image.width, image.height, image.rgba.data());
    t.size = size;
    it = shapes_.emplace(key, t).first;
  }
  it->second.lastUsed = frame_;
  return it->second.texture;
}

UiSystem::CachedTexture UiSystem::LabelTexture(World& world, const Component& label,
                                               const TextStyle& style) {
  if (!drawer_ || drawsNothing_) return {};
  if (!text_) text_ = std::make_unique<TextRasterizer>();
  if (!text_->Available()) {
    if (!textProblemLogged_) world.GetLog().Write("UI: labels are not drawn: " + text_->Problem());
    textProblemLogged_ = true;
    return {};
  }
  // One entry per label component, not per text: two labels of equal style have a texture each. A
  // new entry has no texture yet, which forces a render below.
  CachedText& entry = texts_[label.GetHandle().Packed()];
  entry.texture.lastUsed = frame_;
  if (entry.texture.texture && entry.style == style) return entry.texture;
  const TextImage image = text_->Render(style);
  entry.style = style;
  if (image.width <= 0 || image.height <= 0) {
    if (entry.texture.texture) drawer_->DestroyTexture(entry.texture.texture);
    entry.texture = CachedTexture{{}, {0, 0}, frame_};
    return entry.texture;
  }
  const glm::ivec2 size(image.width, image.height);
  // An image of the same size replaces the pixels in place and keeps the texture id; otherwise the
  // old texture is destroyed before its id is overwritten.
  if (entry.texture.texture && entry.texture.size == size) {
    drawer_->UpdateTexture(entry.texture.texture, size.x, size.y, image.rgba.data());
  } else {
    if (entry.texture.texture) drawer_->DestroyTexture(entry.texture.texture);
    entry.texture.texture = drawer_->CreateTexture(size.x, size.y, image.rgba.data());
  }
  entry.texture.size = size;
  return entry.texture;
}

void UiSystem::EvictUnused() {
  for (auto it = shapes_.begin(); it != shapes_.end();) {
    if (frame_ - it->second.lastUsed > kEvictAfterFrames) {
      drawer_->DestroyTexture(it->second.texture);
      it = shapes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = texts_.begin(); it != texts_.end();) {
    // A removed label's entry goes at once, the others wait out the frame count. erase returns the
    // next position, so only the else branch steps forward.
    const bool gone = !world_ || !world_->LookupComponent(Handle::FromPacked(it->first));
    if (gone || frame_ - it->second.texture.lastUsed > kEvictAfterFrames) {
      if (it->second.texture.texture) drawer_->DestroyTexture(it->second.texture.texture);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

// Drops the ids without DestroyTexture: they belong to the previous drawer and mean nothing to the
// new one.
void UiSystem::ForgetTextures() {
  shapes_.clear();
  texts_.clear();
}

void UiSystem::Render(World& world) {
  world_ = &world;
  if (!drawsFrames_) return;
  auto* drawer = world.TryGet<render::ScreenDrawer>();
  if (!drawer) return;
  if (drawer != drawer_) {
    ForgetTextures();  // made by another backend
    drawer_ = drawer;
    // Headless runs draw through the null backend: nobody sees the text, so no font is
    // opened for it.
    auto* system = dynamic_cast<render::RenderSystem*>(drawer);
    drawsNothing_ = system && dynamic_cast<render::NullBackend*>(&system->Backend());
  }
  // Advanced before painting, because the caches stamp it on what they hand out; textures used in
  // this call then have an age of zero in EvictUnused.
  ++frame_;
  RefreshCanvasRects();
  quads_.clear();
  Painter painter(*this, world, quads_);
  for (Canvas* canvas : Canvases()) {
    const float scale = canvas->ScaleFactor();
    WalkCanvas(*canvas, [&](const Visit& v) {
      const GameObject& object = v.object;
      const std::optional<Rect>& clip = v.clip;
      // Nothing below an empty mask can show.
      if (clip && (clip->Width() <= 0.0f || clip->Height() <= 0.0f)) return false;
      // From this index to the end lies what this object alone adds, since its children are walked
      // after the callback returns.
      const size_t objectFirst = quads_.size();
      const auto* outline = object.GetComponentOfKind<Outline>(kOutlineKind);
      for (const auto& c : object.Components()) {
        if (!c->IsOfKind(kGraphicKind)) continue;
        auto* graphic = static_cast<Graphic*>(c.get());
        if (!graphic->IsActiveAndEnabled()) continue;
        const size_t first = quads_.size();
        painter.Begin(v.toScreen, scale);
        graphic->Paint(painter);
        if (!outline || !outline->IsActiveAndEnabled() || quads_.size() == first) continue;
        // The rim: copies in the effect colour behind the graphic's own quads.
        std::vector<render::ScreenQuad> rim;
        const glm::vec2 d = outline->effectDistance;
        const glm::vec2 offsets[4] = {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
        for (const glm::vec2& offset : offsets) {
          const glm::vec2 shift = painter.ToScreenOffset(offset);
          for (size_t i = first; i < quads_.size(); ++i) {
            render::ScreenQuad q = quads_[i];
            q.center += shift;
            q.color = outline->effectColor;
            if (outline->useGraphicAlpha) q.color.a *= quads_[i].color.a;
            rim.push_back(q);
          }
        }
        // The four shifted copies go in ahead of the graphic's own quads: 2 quads get a rim of 8.
        // The start is kept as an index because painting and inserting may reallocate the vector.
        quads_.insert(quads_.begin() + std::ptrdiff_t(first), rim.begin(), rim.end());
      }
      if (!clip) return true;
      auto kept = quads_.begin() + std::ptrdiff_t(objectFirst);
      // Compacts in place: kept never runs ahead of the reading position, so no quad is
      // overwritten before it is read. The rim is already in the list and is cut too.
      for (auto it = kept; it != quads_.end(); ++it)
        if (ClipQuad(*it, *clip)) *kept++ = *it;
      quads_.erase(kept, quads_.end());
      return true;
    });
  }
  if (!quads_.empty()) drawer_->DrawScreenQuads(quads_.data(), quads_.size());
  EvictUnused();
}

bool IsPointerOverControl(const World& world) {
  return IsPointerOverControl(world, -1);
}

bool IsPointerOverControl(const World& world, int touchId) {
  const auto* ui = world.TryGet<UiSystem>();
  const auto* input = world.TryGet<input::Input>();
  if (!ui || !input) return false;
  // A negative id skips the touch test. Otherwise only the first touch gets an answer, since
  // MousePosition is the single point asked about; other fingers get false.
  if (touchId >= 0 && (input->TouchCount() == 0 || input->FirstTouchId() != touchId)) return false;
  return ui->IsOverControl(input->MousePosition());
}

}  // namespace engine::ui
