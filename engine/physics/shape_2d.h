#pragma once
#include <glm/glm.hpp>
#include <vector>

namespace engine {

// A 2D affine map: p -> c0 * p.x + c1 * p.y + t. Used to carry a collider's local
// geometry into the frame of the body it belongs to.
struct Affine2D {
  glm::vec2 c0{1.0f, 0.0f};
  glm::vec2 c1{0.0f, 1.0f};
  glm::vec2 t{0.0f, 0.0f};

  glm::vec2 Apply(glm::vec2 p) const { return c0 * p.x + c1 * p.y + t; }
  glm::vec2 ApplyVector(glm::vec2 v) const { return c0 * v.x + c1 * v.y; }
  bool NearlyEquals(const Affine2D& other, float tolerance) const;
};

// A 2D rigid pose: position and angle (radians, counter-clockwise about +z).
struct Pose2D {
  glm::vec2 position{0.0f};
  float angle = 0.0f;
};

class Transform;

// The planar pose of a transform: its world x, y and the turn of its projected y axis
// about z (the x axis when y is seen edge-on). A yaw of 180 degrees therefore mirrors
// geometry without turning the pose upside down.
Pose2D PoseOfTransform(const Transform& transform);
// Collider-local (x, y, 0) -> the frame of `pose`, through the world matrix of `transform`.
Affine2D ToPoseFrame(const Transform& transform, const Pose2D& pose);

// A pose with the cosine and sine of its angle, for measuring several placements from it.
struct PoseFrame {
  Pose2D pose;
  float cos = 1.0f;
  float sin = 0.0f;
  static PoseFrame Of(const Pose2D& pose);
};
// ToPoseFrame from a pose whose cosine and sine are known: the same result.
Affine2D ToPoseFrame(const Transform& transform, const PoseFrame& frame);

// One convex piece of a collider in body coordinates.
struct Shape2D {
  enum class Kind { CIRCLE, POLYGON };
  Kind kind = Kind::CIRCLE;
  glm::vec2 center{0.0f};         // CIRCLE
  float radius = 0.0f;            // CIRCLE
  std::vector<glm::vec2> points;  // POLYGON: convex, counter-clockwise, at most kMaxVertices

  static constexpr int kMaxVertices = 8;
  static Shape2D Circle(glm::vec2 center, float radius);
};

namespace shape2d {

// Points closer than this are one point (as the physics engine welds them).
constexpr float kWeldDistance = 0.0025f;
// Pieces with less area than this cannot be simulated and are left out.
constexpr float kMinArea = 1e-5f;

float SignedArea(const std::vector<glm::vec2>& polygon);
// Convex hull, counter-clockwise, near points welded and collinear points dropped.
std::vector<glm::vec2> ConvexHull(std::vector<glm::vec2> points);
bool IsConvex(const std::vector<glm::vec2>& polygon);
// Splits a simple polygon (either winding) into convex pieces of at most
// Shape2D::kMaxVertices vertices; degenerate pieces are left out.
void AppendConvexPieces(const std::vector<glm::vec2>& polygon, std::vector<Shape2D>& out);
// Appends a convex polygon piece when it is large enough to simulate.
void AppendConvex(const std::vector<glm::vec2>& points, std::vector<Shape2D>& out);

}  // namespace shape2d
}  // namespace engine
