/*
 * Checks materials and generated meshes through their public accessors. The first test needs a
 * game, because the renderer component is what copies a shared material; the others build a
 * material or mesh directly and need no world. The mesh tests work the geometry out again from
 * vertices, normals, colours and triangle indices, so they test the shape rather than a stored
 * vertex list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <map>
#include <string>
#include <utility>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "tests/engine/render/render_fixture.h"

using namespace engine::render;

TEST(RendererMaterial, FirstWriteCopiesTheSharedMaterialOnce) {
  render_test::RenderGame g;
  auto red = MakeColorMaterial("Red", {1, 0, 0, 1});
  auto* a = g.AddCube("A", red);
  auto* b = g.AddCube("B", red);

  // Material() is the access for writing and gives this renderer its own copy, while
  // SharedMaterial() only reports what is shown, so asking B below makes no copy.
  MaterialPtr own = a->Material();
  own->SetColor({0, 1, 0, 1});

  EXPECT_EQ(own->Name(), "Red (Instance)");
  EXPECT_EQ(red->Name(), "Red");
  EXPECT_EQ(red->Color(), glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(b->SharedMaterial(), red);
  EXPECT_EQ(a->SharedMaterial(), own) << "the copy becomes what the renderer shows";
  EXPECT_EQ(a->Material().get(), own.get()) << "a second write uses the same copy";
  EXPECT_EQ(own->Name(), "Red (Instance)") << "no second suffix";

  // The local pointer keeps the first copy alive, so the second copy cannot reuse its address and
  // the inequality below proves a new object.
  a->SetSharedMaterial(red);
  EXPECT_FALSE(a->HasOwnMaterial());
  EXPECT_EQ(a->Material()->Name(), "Red (Instance)");
  EXPECT_NE(a->Material(), own) << "after a new shared material, the next write copies anew";
}

TEST(MaterialProperties, KeywordsColoursAndDefaults) {
  Material m("Glow");
  EXPECT_EQ(m.Color(), glm::vec4(1.0f));
  EXPECT_EQ(m.EmissionColor(), glm::vec4(0, 0, 0, 1));
  EXPECT_FALSE(m.IsKeywordEnabled(kEmissionKeyword));
  m.EnableKeyword(kEmissionKeyword);
  m.SetEmissionColor({0.5f, 0.5f, 0, 1});
  // The constant and the literal name the same keyword, and the emission setter writes the
  // property that GetColor reads by name.
  EXPECT_TRUE(m.IsKeywordEnabled("_EMISSION"));
  EXPECT_EQ(m.GetColor("_EmissionColor"), glm::vec4(0.5f, 0.5f, 0, 1));
  m.DisableKeyword(kEmissionKeyword);
  EXPECT_FALSE(m.IsKeywordEnabled(kEmissionKeyword));
}

TEST(HsvToRgb, PrimaryHues) {
  EXPECT_EQ(HsvToRgb(0.0f, 1, 1), glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(HsvToRgb(1.0f / 3.0f, 1, 1), glm::vec4(0, 1, 0, 1));
  EXPECT_EQ(HsvToRgb(2.0f / 3.0f, 1, 1), glm::vec4(0, 0, 1, 1));
  // Hue is a fraction of a full turn. Without saturation it has no effect, and red, green and blue
  // all take the value, here 0.25.
  EXPECT_EQ(HsvToRgb(0.5f, 0, 0.25f), glm::vec4(0.25f, 0.25f, 0.25f, 1));
}

TEST(MeshShapes, CubeHasFourVerticesPerFaceWithOutwardNormals) {
  auto cube = Mesh::Cube(2.0f);
  // Corners are repeated per face because each face needs its own normals: 6 faces of 4 vertices
  // make 24, and 6 faces of 2 triangles make 36 indices. The loop reads 24 vertices, so a wrong
  // count must stop the test here.
  ASSERT_EQ(cube->VertexCount(), 24u);
  EXPECT_EQ(cube->Triangles().size(), 36u);
  for (size_t i = 0; i < 24; ++i) {
    const glm::vec3& p = cube->Vertices()[i];
    const glm::vec3& n = cube->Normals()[i];
    EXPECT_FLOAT_EQ(glm::length(n), 1.0f);
    // For the corner (1, 1, -1) on the face with normal (1, 0, 0) this is 1; an inward normal
    // would give -1.
    EXPECT_FLOAT_EQ(glm::dot(p, n), 1.0f) << "vertex " << i << " lies on its face, one unit out";
    for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(std::abs(p[k]), 1.0f);
  }
}

// Back faces are culled on closed meshes: a sphere must close up, with no empty triangle,
// every one wound as the cube's are, at every detail the game uses.
TEST(MeshShapes, SpheresCloseUpWoundAsTheCubeWithNoEmptyTriangle) {
  // Which way a triangle turns, seen from outside a shape centred on the origin.
  auto turn = [](const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    // The cross product is the normal that the winding gives, and the sum of the corners points
    // from the origin to the triangle, so the sign tells whether that normal faces outward. Only
    // the sign is compared with the cube's.
    return glm::dot(glm::cross(b - a, c - a), a + b + c);
  };
  auto cube = Mesh::Cube(1.0f);
  const auto& cv = cube->Vertices();
  const float cubeTurn =
      turn(cv[cube->Triangles()[0]], cv[cube->Triangles()[1]], cv[cube->Triangles()[2]]);
  for (auto [rings, segments] : {std::pair{7, 12}, std::pair{5, 8}, std::pair{4, 8}}) {
    SCOPED_TRACE(std::to_string(rings) + " bands of " + std::to_string(segments));
    auto sphere = Mesh::Sphere(0.5f, rings, segments);
    EXPECT_TRUE(sphere->Closed());
    const auto& v = sphere->Vertices();
    const auto& t = sphere->Triangles();
    // The two bands at the poles have one triangle per segment and the others two, which makes 2 *
    // (rings - 1) * segments. For 7 and 12 that is 144 triangles, or 432 indices.
    EXPECT_EQ(t.size(), size_t(3 * 2 * (rings - 1) * segments));
    // Edges by where their ends lie (the seam and the poles repeat vertices), each met
    // by exactly two triangles.
    auto key = [](const glm::vec3& p) {
      return std::array<long, 3>{std::lround(p.x * 1e4f), std::lround(p.y * 1e4f),
                                 std::lround(p.z * 1e4f)};
    };
    std::map<std::pair<std::array<long, 3>, std::array<long, 3>>, int> edges;
    for (size_t k = 0; k < t.size(); k += 3) {
      const glm::vec3 a = v[t[k]], b = v[t[k + 1]], c = v[t[k + 2]];
      // This length is twice the triangle's area, so it drops to zero when two corners meet, as
      // they could at a pole.
      EXPECT_GT(glm::length(glm::cross(b - a, c - a)), 1e-6f) << "triangle " << k / 3;
      EXPECT_GT(turn(a, b, c) * cubeTurn, 0.0f) << "triangle " << k / 3;
      for (auto [p, q] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, a}}) {
        const auto from = key(p), to = key(q);
        // Neighbours walk a common edge in opposite directions; sorting its ends puts both under
        // one key. A count of 1 would be a hole.
        ++edges[{std::min(from, to), std::max(from, to)}];
      }
    }
    for (const auto& [edge, count] : edges) EXPECT_EQ(count, 2);
  }
}

TEST(MeshShapes, ColorRingSectorsRunClockwiseFromTheTop) {
  std::array<glm::vec4, 8> colors;
  // Eighths are exact in a float and differ for each sector, so a colour can be compared exactly
  // and names its sector.
  for (int i = 0; i < 8; ++i) colors[size_t(i)] = glm::vec4(float(i) / 8.0f, 0, 0, 1);
  auto ring = Mesh::ColorRing(0.5f, 1.0f, colors);
  // The colour of each triangle against the direction of its centre, clockwise from up.
  const auto& v = ring->Vertices();
  const auto& t = ring->Triangles();
  ASSERT_FALSE(t.empty());
  for (size_t k = 0; k < t.size(); k += 3) {
    glm::vec3 c = (v[t[k]] + v[t[k + 1]] + v[t[k + 2]]) / 3.0f;
    float r = glm::length(glm::vec2(c));
    EXPECT_GT(r, 0.5f);
    EXPECT_LT(r, 1.0f);
    // With x before y, the angle starts at up and grows towards the right, instead of starting at
    // the x axis.
    float clockwise = std::atan2(c.x, c.y);  // 0 up, +pi/2 right
    if (clockwise < 0) clockwise += glm::two_pi<float>();
    // Each sector is centred on its direction, hence the shift by half a sector. At 6.1 rad the
    // quotient is about 8.27, and the remainder brings 8 back to sector 0 at the top.
    int sector = int(std::floor((clockwise + glm::pi<float>() / 8) / (glm::pi<float>() / 4))) % 8;
    EXPECT_EQ(ring->Colors()[t[k]], colors[size_t(sector)])
        << "triangle at " << clockwise << " rad";
  }
}

TEST(MeshShapes, DiscAndRingStayWithinTheirRadii) {
  auto disc = Mesh::Disc(0.5f, 32);
  auto ring = Mesh::Ring(0.3f, 0.6f, 32);
  for (auto& p : disc->Vertices()) EXPECT_LE(glm::length(p), 0.5f + 1e-6f);
  for (auto& p : ring->Vertices()) {
    EXPECT_GE(glm::length(p), 0.3f - 1e-6f);
    EXPECT_LE(glm::length(p), 0.6f + 1e-6f);
  }
  // The disc has one triangle for each of its 32 segments, the ring two.
  EXPECT_EQ(disc->Triangles().size(), 32u * 3);
  EXPECT_EQ(ring->Triangles().size(), 32u * 6);
}

TEST(MeshData, NormalsAreReplaceableAndCheckedAndCopiesAreIndependent) {
  auto quad = Mesh::Quad();
  uint64_t version = quad->Version();
  std::vector<glm::vec3> up(4, glm::vec3(0, 1, 0));
  quad->SetNormals(up);
  EXPECT_EQ(quad->Normals(), up);
  EXPECT_GT(quad->Version(), version);
  // A quad has four vertices, so a single normal does not match them, and index 9 points past the
  // last one.
  EXPECT_THROW(quad->SetNormals({glm::vec3(0, 1, 0)}), std::invalid_argument);
  EXPECT_THROW(quad->SetTriangles({0, 1, 9}), std::invalid_argument);

  Mesh copy(*quad);
  copy.SetNormals(std::vector<glm::vec3>(4, glm::vec3(1, 0, 0)));
  EXPECT_EQ(quad->Normals(), up);
  EXPECT_NE(copy.Id(), quad->Id());
}
