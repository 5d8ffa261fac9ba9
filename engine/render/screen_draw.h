#pragma once
#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>

namespace engine::render {

// A texture owned by the render backend; 0 is "none" (draw the plain colour).
struct TextureId {
  uint32_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(TextureId, TextureId) = default;
};

// A rectangle of a picture's pixels, x0 <= x < x1 and y0 <= y < y1, origin at the bottom
// left. Empty when it has no width or no height.
struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

  bool Empty() const { return x1 <= x0 || y1 <= y0; }
  long long Area() const { return Empty() ? 0 : (long long)(x1 - x0) * (y1 - y0); }
  // The smallest rectangle that holds both (an empty one adds nothing).
  PixelRect Union(const PixelRect& o) const {
    if (o.Empty()) return *this;
    if (Empty()) return o;
    return {x0 < o.x0 ? x0 : o.x0, y0 < o.y0 ? y0 : o.y0, x1 > o.x1 ? x1 : o.x1,
            y1 > o.y1 ? y1 : o.y1};
  }
  // Whether they share a pixel.
  bool Overlaps(const PixelRect& o) const {
    return !Empty() && !o.Empty() && x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
  }
  PixelRect Grown(int dx, int dy) const { return {x0 - dx, y0 - dy, x1 + dx, y1 + dy}; }
  // Within a picture of this size.
  PixelRect Clipped(int width, int height) const {
    PixelRect r{x0 < 0 ? 0 : x0, y0 < 0 ? 0 : y0, x1 > width ? width : x1,
                y1 > height ? height : y1};
    return r.Empty() ? PixelRect{} : r;
  }
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// A few rectangles that together cover what changed: a new one that meets one of them joins
// it, and beyond kMaxParts the nearest two are joined.
struct PixelRegion {
  static constexpr int kMaxParts = 4;
  PixelRect parts[kMaxParts];
  int count = 0;

  bool Empty() const { return count == 0; }
  void Add(const PixelRect& rect) {
    if (rect.Empty()) return;
    PixelRect r = rect;
    // Joining may make it meet another: look again until it meets none.
    for (bool joined = true; joined;) {
      joined = false;
      for (int i = 0; i < count; ++i) {
        if (!Meet(parts[i], r)) continue;
        r = r.Union(parts[i]);
        parts[i] = parts[--count];
        joined = true;
        break;
      }
    }
    if (count == kMaxParts) {
      // The pair whose union grows least becomes one.
      int best = 0;
      long long growth = -1;
      for (int i = 0; i < count; ++i) {
        const long long g = parts[i].Union(r).Area() - parts[i].Area() - r.Area();
        if (growth < 0 || g < growth) {
          growth = g;
          best = i;
        }
      }
      r = r.Union(parts[best]);
      parts[best] = parts[--count];
      Add(r);
      return;
    }
    parts[count++] = r;
  }
  void Add(const PixelRegion& other) {
    for (int i = 0; i < other.count; ++i) Add(other.parts[i]);
  }
  PixelRect Bounds() const {
    PixelRect b;
    for (int i = 0; i < count; ++i) b = b.Union(parts[i]);
    return b;
  }
  // The pixels of all its parts (where parts overlap, counted twice).
  long long Area() const {
    long long area = 0;
    for (int i = 0; i < count; ++i) area += parts[i].Area();
    return area;
  }
  // Two parts become one while the pixels that adds are fewer than `pixels`: each part
  // drawn costs about as much as that many pixels more.
  void JoinCheaperThan(long long pixels) {
    JoinWhere([pixels](const PixelRect& a, const PixelRect& b) {
      return a.Union(b).Area() - a.Area() - b.Area() < pixels;
    });
  }
  // Parts less than `reach` pixels apart become one: work that reaches that far round each
  // part would otherwise be done twice where they come near.
  void JoinWithin(int reach) {
    JoinWhere([reach](const PixelRect& a, const PixelRect& b) {
      return a.Grown(reach, reach).Overlaps(b);
    });
  }

 private:
  // Joins pairs of parts for which `join` holds until none is left.
  template <typename Join>
  void JoinWhere(Join join) {
    for (bool joined = true; joined;) {
      joined = false;
      for (int i = 0; i < count && !joined; ++i)
        for (int j = i + 1; j < count && !joined; ++j) {
          if (!join(parts[i], parts[j])) continue;
          parts[i] = parts[i].Union(parts[j]);
          parts[j] = parts[--count];
          joined = true;
        }
    }
  }
  static bool Meet(const PixelRect& a, const PixelRect& b) {
    return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
  }
};

// One rectangle drawn in screen space during the canvas phase, after every camera.
// Pixels, origin at the bottom-left of the screen; alpha-blended in submission order.
struct ScreenQuad {
  glm::vec2 center{0.0f};
  glm::vec2 size{0.0f};
  float rotationDegrees = 0.0f;  // counter-clockwise about the centre
  glm::vec4 color{1.0f};         // multiplies the texture
  TextureId texture;
  glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};  // u0, v0, u1, v1

  friend bool operator==(const ScreenQuad&, const ScreenQuad&) = default;
};

// What the UI (and anything else that draws flat on the screen) needs of the backend.
class ScreenDrawer {
 public:
  virtual ~ScreenDrawer() = default;
  // Straight (non-premultiplied) RGBA, 8 bits per channel, rows from the top.
  virtual TextureId CreateTexture(int width, int height, const uint8_t* rgba) = 0;
  virtual void UpdateTexture(TextureId texture, int width, int height, const uint8_t* rgba) = 0;
  virtual void DestroyTexture(TextureId texture) = 0;
  virtual void DrawScreenQuads(const ScreenQuad* quads, size_t count) = 0;
};

}  // namespace engine::render
