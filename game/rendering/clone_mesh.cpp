/*
 * Copies a mesh for one object, and smooths normals across vertices that share a position.
 * MeshNormalAverage groups vertex indices by exact position and gives each group its mean normal.
 * NormalTest applies it to whatever mesh its target shows at that moment, so to smooth only a copy
 * made by CloneMesh, CloneMesh::Start has to run first.
 */
#include "game/rendering/clone_mesh.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/renderer.h"

namespace game {
namespace {

// Exact equality of floats as a map key: +0 and -0 are equal, as == says; every NaN is
// one value, so a NaN position still forms one group instead of breaking the map's order.
uint32_t KeyBits(float inputValue) {
  if (inputValue == 0.0f) return 0u;
  if (inputValue != inputValue) return 0x7fc00000u;
  uint32_t bits;
  // The raw bits serve as the key, so positions that differ in the last bit stay in separate
  // groups.
  std::memcpy(&bits, &inputValue, sizeof bits);
  return bits;
}

engine::render::MeshRenderer* RendererOf(engine::GameObject* inputObject) {
  return inputObject ? inputObject->GetComponent<engine::render::MeshRenderer>() : nullptr;
}

}  // namespace

void CloneMesh::MeshNormalAverage(engine::render::Mesh& inputMesh) {
  const auto& positions = inputMesh.Vertices();
  const auto& normals = inputMesh.Normals();
  std::map<std::tuple<uint32_t, uint32_t, uint32_t>, std::vector<size_t>> groups;
  for (size_t i = 0; i < positions.size(); ++i) {
    const glm::vec3& p = positions[i];
    groups[{KeyBits(p.x), KeyBits(p.y), KeyBits(p.z)}].push_back(i);
  }
  // Results go into a copy, and the mesh gets them in one step at the end.
  std::vector<glm::vec3> averaged = normals;
  for (const auto& [position, indices] : groups) {
    glm::vec3 sum(0.0f);
    for (size_t i : indices) sum += normals[i];
    // Normals (1, 0, 0) and (0, 1, 0) at one position give (0.5, 0.5, 0), about 0.71 long. A
    // vertex alone at its position keeps its normal.
    glm::vec3 mean = sum / static_cast<float>(indices.size());
    for (size_t i : indices) averaged[i] = mean;
  }
  inputMesh.SetNormals(std::move(averaged));
}

void CloneMesh::Start() {
  auto* own = RendererOf(&Object());
  auto* target = RendererOf(_TargetObject.Get());
  if (!own || !target || !own->SharedMesh()) return;
  target->SetSharedMesh(std::make_shared<engine::render::Mesh>(*own->SharedMesh()));
}

void NormalTest::Start() {
  auto* target = RendererOf(_TargetObject.Get());
  if (target && target->SharedMesh()) CloneMesh::MeshNormalAverage(*target->SharedMesh());
}

}  // namespace game
