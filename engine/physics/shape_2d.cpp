/*
 * Measures where a transform stands in the plane and turns collider outlines into convex pieces. A
 * pose taken from a transform is the frame into which the affine map carries collider-local
 * points. An outline is cleaned into a counter-clockwise ring, then goes to AppendConvex whole or,
 * when concave, triangle by triangle. Nothing is kept between calls, and an outline too small or
 * flat adds nothing to the caller's list.
 */
#include "engine/physics/shape_2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"

namespace engine {

bool Affine2D::NearlyEquals(const Affine2D& o, float tolerance) const {
  auto near = [tolerance](glm::vec2 a, glm::vec2 b) {
    // Each component is compared on its own and the limit itself still passes; a NaN on either
    // side makes the maps differ.
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
  };
  return near(c0, o.c0) && near(c1, o.c1) && near(t, o.t);
}

Shape2D Shape2D::Circle(glm::vec2 center, float radius) {
  Shape2D s;
  s.kind = Kind::CIRCLE;
  s.center = center;
  s.radius = radius;
  return s;
}

Pose2D PoseOfTransform(const Transform& transform) {
  const glm::mat4 w = transform.LocalToWorld();
  Pose2D pose;
  pose.position = glm::vec2(w[3]);
  const glm::vec2 yAxis(w[1]);
  const glm::vec2 xAxis(w[0]);
  // Squared lengths are compared, so an axis shorter than 1e-6 counts as edge-on; when both are,
  // the angle stays 0.
  if (glm::dot(yAxis, yAxis) > 1e-12f) {
    // A turn by a carries y to (-sin a, cos a), hence the swapped arguments: a y axis of (-1, 0)
    // gives atan2(1, 0), a quarter turn.
    pose.angle = std::atan2(-yAxis.x, yAxis.y);
  } else if (glm::dot(xAxis, xAxis) > 1e-12f) {
    pose.angle = std::atan2(xAxis.y, xAxis.x);
  }
  return pose;
}

PoseFrame PoseFrame::Of(const Pose2D& pose) {
  return PoseFrame{pose, std::cos(pose.angle), std::sin(pose.angle)};
}

Affine2D ToPoseFrame(const Transform& transform, const Pose2D& pose) {
  return ToPoseFrame(transform, PoseFrame::Of(pose));
}

Affine2D ToPoseFrame(const Transform& transform, const PoseFrame& frame) {
  const glm::mat4 w = transform.LocalToWorld();
  const Pose2D& pose = frame.pose;
  const float c = frame.cos;
  const float s = frame.sin;
  // Inverse rotation of the pose: rotate by -angle.
  auto unrotate = [c, s](glm::vec2 v) { return glm::vec2(c * v.x + s * v.y, -s * v.x + c * v.y); };
  Affine2D m;
  // Only the pose's turn is taken out, so scale and mirroring stay in the columns: an x axis of
  // (0, 2) under a quarter turn becomes (2, 0).
  m.c0 = unrotate(glm::vec2(w[0]));
  m.c1 = unrotate(glm::vec2(w[1]));
  m.t = unrotate(glm::vec2(w[3]) - pose.position);
  return m;
}

namespace shape2d {

namespace {

float Cross(glm::vec2 o, glm::vec2 a, glm::vec2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

std::vector<glm::vec2> Welded(const std::vector<glm::vec2>& points) {
  std::vector<glm::vec2> out;
  out.reserve(points.size());
  for (glm::vec2 p : points) {
    // A NaN would pass the distance test below as unique and then break the ordering that
    // std::sort needs in ConvexHull.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    bool unique = true;
    for (glm::vec2 q : out) {
      glm::vec2 d = p - q;
      if (glm::dot(d, d) < kWeldDistance * kWeldDistance) {
        unique = false;
        break;
      }
    }
    if (unique) out.push_back(p);
  }
  return out;
}

// Ring of a simple polygon without welded duplicates, counter-clockwise.
std::vector<glm::vec2> CleanRing(const std::vector<glm::vec2>& polygon) {
  std::vector<glm::vec2> ring;
  for (glm::vec2 p : polygon) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    if (!ring.empty()) {
      // Only neighbours along the ring are welded, unlike in Welded, because the order of the
      // vertices must survive.
      glm::vec2 d = p - ring.back();
      if (glm::dot(d, d) < kWeldDistance * kWeldDistance) continue;
    }
    ring.push_back(p);
  }
  while (ring.size() > 1) {
    glm::vec2 d = ring.front() - ring.back();
    if (glm::dot(d, d) >= kWeldDistance * kWeldDistance) break;
    ring.pop_back();
  }
  // Triangulate reads a positive Cross as a convex corner, which holds only for counter-clockwise
  // rings.
  if (SignedArea(ring) < 0.0f) std::reverse(ring.begin(), ring.end());
  return ring;
}

// Needs a counter-clockwise triangle. Its border counts as inside, so a vertex lying on an edge
// also blocks an ear.
bool PointInTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

// Ear clipping of a counter-clockwise simple polygon into triangles.
void Triangulate(std::vector<glm::vec2> ring, std::vector<Shape2D>& out) {
  // Every pass removes one vertex, clipped or not, so the loop ends well before this bound.
  size_t guard = ring.size() * ring.size() + 8;
  while (ring.size() > 3 && guard-- > 0) {
    const size_t n = ring.size();
    bool clipped = false;
    for (size_t i = 0; i < n; ++i) {
      glm::vec2 a = ring[(i + n - 1) % n], b = ring[i], c = ring[(i + 1) % n];
      if (Cross(a, b, c) <= 0.0f) continue;  // reflex or flat: not an ear
      bool empty = true;
      for (size_t j = 0; j < n && empty; ++j) {
        if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
        if (PointInTriangle(ring[j], a, b, c)) empty = false;
      }
      if (!empty) continue;
      AppendConvex({a, b, c}, out);
      // Removing the tip makes its neighbours adjacent; n and the indices are then stale, so the
      // scan must restart.
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
      break;
    }
    if (!clipped) {
      // Only flat vertices are left (or the polygon is not simple): drop one and go on.
      ring.erase(ring.begin());
    }
  }
  if (ring.size() == 3) AppendConvex(ring, out);
}

}  // namespace

// Shoelace sum, positive for counter-clockwise: the unit square adds 0 + 1 + 1 + 0, giving an area
// of 1.
float SignedArea(const std::vector<glm::vec2>& polygon) {
  float twice = 0.0f;
  for (size_t i = 0, n = polygon.size(); i < n; ++i) {
    glm::vec2 a = polygon[i], b = polygon[(i + 1) % n];
    twice += a.x * b.y - b.x * a.y;
  }
  return 0.5f * twice;
}

std::vector<glm::vec2> ConvexHull(std::vector<glm::vec2> points) {
  points = Welded(points);
  if (points.size() < 3) return {};
  std::sort(points.begin(), points.end(),
            [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  std::vector<glm::vec2> hull(2 * points.size());
  size_t k = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
    hull[k++] = points[i];
  }
  // The upper chain runs back from the second-last point; `lower` keeps it from popping the end of
  // the lower chain.
  for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
    hull[k++] = points[i];
  }
  // The upper chain ends on the starting point again, so the last entry is dropped; collinear
  // input leaves two points and returns empty.
  hull.resize(k > 0 ? k - 1 : 0);
  if (hull.size() < 3) return {};
  return hull;
}

bool IsConvex(const std::vector<glm::vec2>& polygon) {
  const size_t n = polygon.size();
  if (n < 3) return false;
  float sign = 0.0f;
  for (size_t i = 0; i < n; ++i) {
    float c = Cross(polygon[i], polygon[(i + 1) % n], polygon[(i + 2) % n]);
    if (c == 0.0f) continue;
    if (sign == 0.0f)
      sign = c;
    else if ((c > 0.0f) != (sign > 0.0f))
      return false;
  }
  return sign != 0.0f;
}

void AppendConvex(const std::vector<glm::vec2>& points, std::vector<Shape2D>& out) {
  std::vector<glm::vec2> hull = ConvexHull(points);
  if (hull.size() < 3 || SignedArea(hull) < kMinArea) return;
  if (hull.size() <= static_cast<size_t>(Shape2D::kMaxVertices)) {
    Shape2D s;
    s.kind = Shape2D::Kind::POLYGON;
    s.points = std::move(hull);
    out.push_back(std::move(s));
    return;
  }
  // A fan of pieces that share the first vertex, each within the vertex limit.
  const size_t n = hull.size();
  // Ten vertices give 0 to 7, then 0, 7, 8, 9: stepping by six repeats vertex 7, so neighbouring
  // pieces share an edge and leave no gap.
  for (size_t start = 1; start + 1 < n; start += Shape2D::kMaxVertices - 2) {
    std::vector<glm::vec2> piece{hull[0]};
    for (size_t i = start; i < n && piece.size() < static_cast<size_t>(Shape2D::kMaxVertices); ++i)
      piece.push_back(hull[i]);
    AppendConvex(piece, out);
  }
}

void AppendConvexPieces(const std::vector<glm::vec2>& polygon, std::vector<Shape2D>& out) {
  std::vector<glm::vec2> ring = CleanRing(polygon);
  if (ring.size() < 3) return;
  if (IsConvex(ring)) {
    AppendConvex(ring, out);
    return;
  }
  Triangulate(std::move(ring), out);
}

}  // namespace shape2d
}  // namespace engine
