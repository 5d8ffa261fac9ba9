/*
 * Draws simple pictures as white pixels whose alpha comes from a signed distance. Small distance
 * functions for circles, boxes, capsules and polygons are combined with min and max into icons.
 * The rasterizer walks the pixels, maps each centre into shape space, asks for the distance there
 * and turns it into coverage over a rim one pixel wide. Rectangles are handled in pixel units, the
 * other shapes in a square space scaled to the shorter side.
 */
#include "engine/ui/shape_raster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/glm.hpp>

namespace engine::ui {
namespace {

// Signed distances (negative inside) in a space where the picture spans [-1, 1].
float Circle(glm::vec2 p, glm::vec2 c, float r) {
  return glm::length(p - c) - r;
}

float Box(glm::vec2 p, glm::vec2 c, glm::vec2 half) {
  // d is how far p lies beyond each side. Outside, the positive parts give the distance to the
  // nearest side or corner; inside, both are negative and the larger one is the nearest side.
  glm::vec2 d = glm::abs(p - c) - half;
  return glm::length(glm::max(d, glm::vec2(0.0f))) + std::min(std::max(d.x, d.y), 0.0f);
}

float RotatedBox(glm::vec2 p, glm::vec2 c, glm::vec2 half, float radians) {
  glm::vec2 d = p - c;
  // Turning the point by the opposite angle is the same as turning the box, so the upright Box can
  // be used.
  float cs = std::cos(-radians), sn = std::sin(-radians);
  return Box(glm::vec2(d.x * cs - d.y * sn, d.x * sn + d.y * cs), glm::vec2(0.0f), half);
}

float Capsule(glm::vec2 p, glm::vec2 a, glm::vec2 b, float r) {
  glm::vec2 pa = p - a, ba = b - a;
  // h is the place of the nearest point on the segment, 0 at a and 1 at b; clamping it gives the
  // round ends. The two ends must differ, or this divides by zero.
  float h = glm::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - r;
}

// Exact distance to a simple polygon (any winding).
template <size_t N>
float Polygon(glm::vec2 p, const std::array<glm::vec2, N>& v) {
  // Distances stay squared during the loop, so a single square root at the end is enough.
  float d = glm::dot(p - v[0], p - v[0]);
  float s = 1.0f;
  // j trails i by one and starts at the last vertex, so the closing edge is included.
  for (size_t i = 0, j = N - 1; i < N; j = i, i++) {
    glm::vec2 e = v[j] - v[i];
    glm::vec2 w = p - v[i];
    glm::vec2 b = w - e * glm::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    // Each edge that crosses the horizontal line through p on one side of it flips the sign, so an
    // odd number of crossings means inside. One comparison is >= and the other <, so a vertex
    // shared by two edges is not counted twice.
    bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

float Union(float a, float b) {
  return std::min(a, b);
}
float Subtract(float a, float b) {
  // Negating b swaps its inside and outside, so what remains is inside a and outside b.
  return std::max(a, -b);
}
float Intersect(float a, float b) {
  return std::max(a, b);
}

float RingDistance(glm::vec2 p, float outer, float thickness) {
  // Measured from the middle of the band: outer 0.72 and thickness 0.22 give a middle of 0.61 with
  // 0.11 on either side.
  float mid = outer - thickness * 0.5f;
  return std::abs(glm::length(p) - mid) - thickness * 0.5f;
}

float StarDistance(glm::vec2 p, float outer, float innerRatio) {
  std::array<glm::vec2, 10> v;
  for (int i = 0; i < 10; ++i) {
    float r = (i % 2 == 0) ? outer : outer * innerRatio;
    // Ten corners 36 degrees apart, starting straight up; even ones are the tips and odd ones the
    // notches between them.
    float a = glm::radians(90.0f + 36.0f * float(i));
    v[size_t(i)] = glm::vec2(std::cos(a), std::sin(a)) * r;
  }
  return Polygon(p, v);
}

float WalkerDistance(glm::vec2 p) {
  float d = Circle(p, {0.06f, 0.62f}, 0.23f);
  d = Union(d, Capsule(p, {0.0f, 0.28f}, {-0.06f, -0.18f}, 0.15f));
  d = Union(d, Capsule(p, {-0.06f, -0.2f}, {-0.42f, -0.84f}, 0.1f));
  d = Union(d, Capsule(p, {-0.06f, -0.2f}, {0.36f, -0.84f}, 0.1f));
  d = Union(d, Capsule(p, {0.0f, 0.22f}, {0.46f, 0.0f}, 0.08f));
  d = Union(d, Capsule(p, {0.0f, 0.22f}, {-0.42f, 0.04f}, 0.08f));
  return d;
}

float PlayDistance(glm::vec2 p) {
  return Polygon(p, std::array<glm::vec2, 3>{{{-0.5f, -0.72f}, {0.78f, 0.0f}, {-0.5f, 0.72f}}});
}

float FastForwardDistance(glm::vec2 p) {
  float a = Polygon(p, std::array<glm::vec2, 3>{{{-0.9f, -0.62f}, {0.0f, 0.0f}, {-0.9f, 0.62f}}});
  float b = Polygon(p, std::array<glm::vec2, 3>{{{0.0f, -0.62f}, {0.9f, 0.0f}, {0.0f, 0.62f}}});
  return Union(a, b);
}

float RetryDistance(glm::vec2 p) {
  // An arc with a gap at the upper right and an arrow head at its upper end.
  const float gapFrom = glm::radians(15.0f), gapTo = glm::radians(75.0f);
  float ring = RingDistance(p, 0.72f, 0.22f);
  glm::vec2 nA(-std::sin(gapFrom), std::cos(gapFrom));  // counter-clockwise of 15 degrees
  glm::vec2 nB(std::sin(gapTo), -std::cos(gapTo));      // clockwise of 75 degrees
  // Negative only where p is on the inner side of both lines, which is the wedge from 15 to 75
  // degrees.
  float gap = std::max(-glm::dot(p, nA), -glm::dot(p, nB));
  float arc = Subtract(ring, gap);
  glm::vec2 radial(std::cos(gapTo), std::sin(gapTo));
  glm::vec2 along(std::sin(gapTo), -std::cos(gapTo));
  // 0.61 is the middle of the ring's band (0.72 - 0.11), so the arrow head sits centred on the
  // arc's end and points clockwise into the gap.
  glm::vec2 base = radial * 0.61f;
  std::array<glm::vec2, 3> head{{base + along * 0.34f, base + radial * 0.3f, base - radial * 0.3f}};
  return Union(arc, Polygon(p, head));
}

float HomeDistance(glm::vec2 p) {
  float roof =
      Polygon(p, std::array<glm::vec2, 3>{{{-0.92f, 0.02f}, {0.0f, 0.86f}, {0.92f, 0.02f}}});
  float body = Box(p, {0.0f, -0.4f}, {0.62f, 0.46f});
  // The door reaches down to -0.87, just past the body's lower edge at -0.86, so the opening has
  // no sill.
  float door = Box(p, {0.0f, -0.6f}, {0.17f, 0.27f});
  return Subtract(Union(roof, body), door);
}

float GearDistance(glm::vec2 p) {
  float d = Circle(p, {0.0f, 0.0f}, 0.62f);
  for (int k = 0; k < 8; ++k) {
    float a = glm::radians(45.0f * float(k));
    // A tooth spans radii 0.57 to 0.91, so it starts inside the 0.62 disc and leaves no seam.
    d = Union(d, RotatedBox(p, glm::vec2(std::cos(a), std::sin(a)) * 0.74f, {0.17f, 0.15f}, a));
  }
  return Subtract(d, Circle(p, {0.0f, 0.0f}, 0.26f));
}

float GlobeDistance(glm::vec2 p) {
  const float r = 0.86f, w = 0.055f;
  float d = RingDistance(p, r, 0.12f);
  glm::vec2 axes(0.38f, r - 0.06f);
  // A scaled estimate of the distance to the ellipse, exact along its narrow axis. Towards the
  // poles it comes out too small, so the line is drawn thicker there.
  float meridian = std::abs(glm::length(p / axes) - 1.0f) * std::min(axes.x, axes.y) - w;
  float lines = Union(Box(p, {0.0f, 0.0f}, {r, w}), Box(p, {0.0f, 0.0f}, {w, r}));
  lines = Union(lines, Box(p, {0.0f, 0.42f}, {r, w * 0.8f}));
  lines = Union(lines, Box(p, {0.0f, -0.42f}, {r, w * 0.8f}));
  lines = Union(lines, meridian);
  // The lines are clipped slightly inside the rim, where the ring already covers their ends.
  return Union(d, Intersect(lines, Circle(p, {0.0f, 0.0f}, r - 0.05f)));
}

float CheckmarkDistance(glm::vec2 p) {
  return Union(Capsule(p, {-0.62f, 0.02f}, {-0.18f, -0.48f}, 0.14f),
               Capsule(p, {-0.18f, -0.48f}, {0.68f, 0.56f}, 0.14f));
}

float LockDistance(glm::vec2 p) {
  // A body with a keyhole, under a shackle (a thick arc whose feet reach into the body).
  float body = Box(p, {0.0f, -0.3f}, {0.64f, 0.5f}) - 0.08f;
  float keyhole = Union(Circle(p, {0.0f, -0.22f}, 0.13f), Box(p, {0.0f, -0.42f}, {0.055f, 0.17f}));
  // The box removes the ring below y = 0.34, leaving a half circle. Its band is centred on radius
  // 0.4, which is where the straight legs continue it.
  float arc = Subtract(RingDistance(p - glm::vec2(0.0f, 0.34f), 0.48f, 0.16f),
                       Box(p, {0.0f, 0.0f}, {1.0f, 0.34f}));
  float legs = Union(Box(p, {-0.4f, 0.2f}, {0.08f, 0.16f}), Box(p, {0.4f, 0.2f}, {0.08f, 0.16f}));
  return Union(Subtract(body, keyhole), Union(arc, legs));
}

float GridDistance(glm::vec2 p) {
  // A distance larger than any in the picture, so the first tile replaces it. Subtracting 0.08
  // from a tile grows it and rounds its corners.
  float d = 1e9f;
  for (float x : {-0.45f, 0.45f})
    for (float y : {-0.45f, 0.45f}) d = Union(d, Box(p, {x, y}, {0.3f, 0.3f}) - 0.08f);
  return d;
}

// Distance for the square shapes, in the [-1, 1] space.
float SquareShapeDistance(ImageShape shape, glm::vec2 p, float parameter, float pixel) {
  // With a 64 pixel side, pixel is 2 / 64 = 0.03125 and the edge lies at 0.96875.
  const float edge = 1.0f - pixel;  // keep the antialiased rim inside the picture
  switch (shape) {
    case ImageShape::CIRCLE:
      return Circle(p, {0.0f, 0.0f}, edge);
    case ImageShape::RING: {
      float fraction = parameter > 0.0f ? std::min(parameter, 1.0f) : 0.25f;
      return RingDistance(p, edge, edge * fraction);
    }
    case ImageShape::STAR:
      return StarDistance(p, edge, parameter > 0.0f ? std::min(parameter, 1.0f) : 0.45f);
    case ImageShape::ICON_WALKER:
      return WalkerDistance(p);
    case ImageShape::ICON_PLAY:
      return PlayDistance(p);
    case ImageShape::ICON_RETRY:
      return RetryDistance(p);
    case ImageShape::ICON_HOME:
      return HomeDistance(p);
    case ImageShape::ICON_GEAR:
      return GearDistance(p);
    case ImageShape::ICON_FAST_FORWARD:
      return FastForwardDistance(p);
    case ImageShape::ICON_LANGUAGE:
      return GlobeDistance(p);
    case ImageShape::CHECKMARK:
      return CheckmarkDistance(p);
    case ImageShape::ICON_LOCK:
      return LockDistance(p);
    case ImageShape::ICON_GRID:
      return GridDistance(p);
    case ImageShape::RECTANGLE:
    case ImageShape::ROUNDED_RECTANGLE:
      break;
  }
  return -1.0f;
}

uint8_t CoverageByte(float distance, float pixel) {
  // The outline itself (distance 0) gets half coverage; half a pixel inside is full and half a
  // pixel outside is empty.
  float c = glm::clamp(0.5f - distance / pixel, 0.0f, 1.0f);
  return uint8_t(std::lround(c * 255.0f));
}

}  // namespace

bool ShapeFollowsAspect(ImageShape shape) {
  return shape == ImageShape::ROUNDED_RECTANGLE || shape == ImageShape::RECTANGLE;
}

ShapeImage RasterizeShape(ImageShape shape, int width, int height, float parameter) {
  ShapeImage image;
  image.width = std::max(width, 1);
  image.height = std::max(height, 1);
  // Everything starts as opaque white and only alpha is written below. The cast comes first so
  // that the product is computed in size_t, not int.
  image.rgba.assign(size_t(image.width) * image.height * 4, 255);
  const float w = float(image.width), h = float(image.height);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      // Pixel centre; y grows upward in shape space, rows run from the top.
      const float px = float(x) + 0.5f, py = h - (float(y) + 0.5f);
      float distance;
      float pixel;
      if (shape == ImageShape::RECTANGLE) {
        distance = -1.0f;
        pixel = 1.0f;
      } else if (shape == ImageShape::ROUNDED_RECTANGLE) {
        const glm::vec2 half(w * 0.5f, h * 0.5f);
        // The radius cannot exceed half the shorter side, beyond which the corners would overlap.
        const float r = glm::clamp(parameter, 0.0f, std::min(half.x, half.y));
        // Measured from a box shrunk by r, whose distance is then reduced by r. For 100 x 40 and r
        // = 10, the outermost corner gives q = (10, 10) and a distance of 14.1 - 10 = 4.1, so it
        // is outside.
        const glm::vec2 q = glm::abs(glm::vec2(px, py) - half) - (half - glm::vec2(r));
        distance =
            glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
        pixel = 1.0f;
      } else {
        const float side = std::min(w, h);
        // Both axes are divided by the shorter side, so shapes are not distorted here: in a 200 x
        // 100 picture x runs from -2 to 2 and the shape stays in the middle.
        const glm::vec2 p((px - w * 0.5f) / side * 2.0f, (py - h * 0.5f) / side * 2.0f);
        pixel = 2.0f / side;
        distance = SquareShapeDistance(shape, p, parameter, pixel);
      }
      image.rgba[(size_t(y) * image.width + x) * 4 + 3] = CoverageByte(distance, pixel);
    }
  }
  return image;
}

}  // namespace engine::ui
