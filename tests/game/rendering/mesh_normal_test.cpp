/*
 * Checks the averaging of normals over vertices that share a position, and the two components that
 * apply it to scene objects. The first tests call MeshNormalAverage on meshes directly and compare
 * the normals it writes in place. The others build objects that share one mesh and step the game,
 * to show that smoothing reaches every user of a mesh unless the target was given its own clone
 * first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "game/rendering/clone_mesh.h"
#include "tests/support/headless_game.h"

using engine::render::Mesh;
using game::CloneMesh;

TEST(MeshNormalAverage, CubeCornersShareOneThirdNormals) {
  auto cube = Mesh::Cube(1.0f);
  CloneMesh::MeshNormalAverage(*cube);
  ASSERT_EQ(cube->VertexCount(), 24u);
  // The 24 vertices are three for each of the 8 corners, one per adjoining face. Averaging
  // (1,0,0), (0,1,0) and (0,0,1) gives (1/3, 1/3, 1/3), whose length is 1/sqrt(3), about 0.577,
  // because the result is not normalised.
  for (size_t i = 0; i < 24; ++i) {
    const glm::vec3& p = cube->Vertices()[i];
    const glm::vec3& n = cube->Normals()[i];
    for (int k = 0; k < 3; ++k) {
      EXPECT_FLOAT_EQ(std::abs(n[k]), 1.0f / 3.0f) << "vertex " << i;
      EXPECT_EQ(std::signbit(n[k]), std::signbit(p[k])) << "points out of the corner, vertex " << i;
    }
    EXPECT_NEAR(glm::length(n), 1.0f / std::sqrt(3.0f), 1e-6f);
  }
}

TEST(MeshNormalAverage, GroupsOnlyExactlyEqualPositions) {
  struct Case {
    const char* what;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec3> expected;
  };
  // The next float above 1, the smallest step away, so any tolerance in the position comparison
  // would group the two vertices and fail the case.
  const float nudged = std::nextafter(1.0f, 2.0f);
  // In the averaged group the normals sum to (1,2,0), and dividing by 3 gives (1/3, 2/3, 0). The
  // vertex between them keeps its length of 5, so ungrouped normals aren't rescaled either. In the
  // last case opposite normals cancel to a zero vector, which must come out as zero and not NaN.
  const Case cases[] = {
      {"no shared positions keep their normals",
       {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
       {{0, 0, -1}, {0.6f, 0.8f, 0}, {0, 0, 2}},
       {{0, 0, -1}, {0.6f, 0.8f, 0}, {0, 0, 2}}},
      {"a last-bit difference is not grouped",
       {{1, 0, 0}, {nudged, 0, 0}},
       {{1, 0, 0}, {0, 1, 0}},
       {{1, 0, 0}, {0, 1, 0}}},
      {"a group is averaged from the original normals, not rescaled",
       {{1, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 0, 0}},
       {{1, 0, 0}, {0, 0, 5}, {0, 1, 0}, {0, 1, 0}},
       {{1.0f / 3, 2.0f / 3, 0}, {0, 0, 5}, {1.0f / 3, 2.0f / 3, 0}, {1.0f / 3, 2.0f / 3, 0}}},
      {"minus zero is the same position as zero",
       {{0, 0, 0}, {-0.0f, 0, 0}},
       {{1, 0, 0}, {-1, 0, 0}},
       {{0, 0, 0}, {0, 0, 0}}},
  };
  for (const Case& c : cases) {
    Mesh m;
    m.SetVertices(c.positions);
    m.SetNormals(c.normals);
    CloneMesh::MeshNormalAverage(m);
    // Stops the case before the loop indexes a list that is too short.
    ASSERT_EQ(m.Normals().size(), c.expected.size()) << c.what;
    for (size_t i = 0; i < c.expected.size(); ++i) {
      EXPECT_FLOAT_EQ(m.Normals()[i].x, c.expected[i].x) << c.what << ", vertex " << i;
      EXPECT_FLOAT_EQ(m.Normals()[i].y, c.expected[i].y) << c.what << ", vertex " << i;
      EXPECT_FLOAT_EQ(m.Normals()[i].z, c.expected[i].z) << c.what << ", vertex " << i;
    }
  }
}

TEST(NormalSmoothingComponents, CloneThenSmoothLeavesTheSharedMeshAlone) {
  testing_support::HeadlessGame game;
  auto& w = game.World();
  auto shared = Mesh::Cube();
  // Copied by value before any component runs, so a change made to the shared mesh in place would
  // show up.
  const auto original = shared->Normals();
  auto material = std::make_shared<engine::render::Material>("Grey");
  w.BeginBuild();
  auto* source = w.CreateObject("Source");
  source->AddComponent<engine::render::MeshRenderer>(shared, material);
  auto* target = w.CreateObject("Target");
  auto* targetRenderer = target->AddComponent<engine::render::MeshRenderer>(shared, material);
  auto* bystander =
      w.CreateObject("Bystander")->AddComponent<engine::render::MeshRenderer>(shared, material);
  // The clone must be in place before NormalTest smooths the target's mesh. In the other order the
  // averaging would hit the shared mesh and change the bystander too.
  source->AddComponent<CloneMesh>()->_TargetObject = target;
  w.CreateObject("Smoother")->AddComponent<game::NormalTest>()->_TargetObject = target;
  w.EndBuild();
  game.Step(2);

  EXPECT_NE(targetRenderer->SharedMesh(), shared);
  EXPECT_EQ(shared->Normals(), original);
  EXPECT_EQ(bystander->SharedMesh(), shared);
  EXPECT_FLOAT_EQ(std::abs(targetRenderer->SharedMesh()->Normals()[0].x), 1.0f / 3.0f);
}

TEST(NormalSmoothingComponents, NormalTestChangesTheMeshForEveryUser) {
  testing_support::HeadlessGame game;
  auto& w = game.World();
  auto shared = Mesh::Cube();
  auto material = std::make_shared<engine::render::Material>("Grey");
  auto* target = w.CreateObject("Target");
  target->AddComponent<engine::render::MeshRenderer>(shared, material);
  auto* other =
      w.CreateObject("Other")->AddComponent<engine::render::MeshRenderer>(shared, material);
  w.CreateObject("Smoother")->AddComponent<game::NormalTest>()->_TargetObject = target;
  game.Step();
  // A cube's face normals have only 0 or 1 in size per axis, so 1/3 on the other object can come
  // only from the smoothing.
  EXPECT_FLOAT_EQ(std::abs(other->SharedMesh()->Normals()[5].y), 1.0f / 3.0f);
  // Averaging normals that are already equal gives the same values, so comparing normals could not
  // reveal a repeated run. The version counter can.
  uint64_t version = shared->Version();
  game.Step(3);
  EXPECT_EQ(shared->Version(), version) << "nothing happens in later frames";
}
