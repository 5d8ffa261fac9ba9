/*
 * Checks how polygons are split into convex pieces: each piece must be a valid counter-clockwise
 * polygon, and together they must keep the area of the outline. Table cases run through one
 * parameterized test, while flat, tiny or NaN outlines must yield nothing.
 */
#include "engine/physics/shape_2d.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Shape2D;
namespace shape2d = engine::shape2d;

float TotalArea(const std::vector<Shape2D>& pieces) {
  float a = 0.0f;
  // Areas are signed, so a clockwise piece would lower the sum; ExpectSimulable rules that out
  // first.
  for (auto& p : pieces) a += shape2d::SignedArea(p.points);
  return a;
}

void ExpectSimulable(const std::vector<Shape2D>& pieces) {
  for (auto& p : pieces) {
    ASSERT_EQ(p.kind, Shape2D::Kind::POLYGON);
    EXPECT_GE(p.points.size(), 3u);
    EXPECT_LE(p.points.size(), size_t(Shape2D::kMaxVertices));
    EXPECT_TRUE(shape2d::IsConvex(p.points));
    EXPECT_GT(shape2d::SignedArea(p.points), 0.0f);  // counter-clockwise
  }
}

struct PolygonCase {
  // Becomes the test's name suffix, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  std::vector<glm::vec2> points;
  float area;
  // False leaves the number of pieces unchecked.
  bool singlePiece;
};

class PolygonPieces : public ::testing::TestWithParam<PolygonCase> {};

TEST_P(PolygonPieces, CoverThePolygonWithConvexPieces) {
  const PolygonCase& c = GetParam();
  std::vector<Shape2D> pieces;
  shape2d::AppendConvexPieces(c.points, pieces);
  // Without this, an empty result would pass ExpectSimulable, whose loop would check nothing.
  ASSERT_FALSE(pieces.empty());
  ExpectSimulable(pieces);
  EXPECT_NEAR(TotalArea(pieces), c.area, 1e-3f);
  if (c.singlePiece) {
    EXPECT_EQ(pieces.size(), 1u);
  }
}

std::vector<glm::vec2> RegularPolygon(int n, float r) {
  std::vector<glm::vec2> p;
  for (int i = 0; i < n; ++i) {
    // The angle stops one step short of a full turn, so the first point is not repeated at the
    // end.
    float a = 2.0f * 3.14159265f * float(i) / float(n);
    p.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return p;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, PolygonPieces,
    ::testing::Values(
        PolygonCase{"square_ccw", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1.0f, true},
        PolygonCase{"square_cw", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1.0f, true},
        PolygonCase{"l_shape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 3.0f, false},
        PolygonCase{"u_shape",
                    {{0, 0}, {3, 0}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}},
                    5.0f,
                    false},
        PolygonCase{"collinear_points", {{0, 0}, {0.5f, 0}, {1, 0}, {1, 1}, {0, 1}}, 1.0f, true},
        PolygonCase{"sixteen_gon", RegularPolygon(16, 1.0f),
                    8.0f * std::sin(2.0f * 3.14159265f / 16.0f), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShapeDegenerate, FlatOrTinyPiecesAreLeftOut) {
  // Every call appends to this one vector, so a piece from any of them fails the final check.
  std::vector<Shape2D> pieces;
  shape2d::AppendConvexPieces({{0, 0}, {1, 0}, {2, 0}}, pieces);      // a line
  shape2d::AppendConvex({{0, 0}, {0.001f, 0}, {0, 0.001f}}, pieces);  // welded to a point
  shape2d::AppendConvex({{0, 0}, {1, 0}, {1, 0}, {0, 0}}, pieces);    // zero-height box
  // Comparisons with NaN are false, so a plain "too small" area test would not reject this
  // outline.
  shape2d::AppendConvexPieces({{0, 0}, {NAN, 0}, {1, 1}}, pieces);    // broken input
  EXPECT_TRUE(pieces.empty());
}

}  // namespace
