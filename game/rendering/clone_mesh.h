#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/mesh.h"

namespace game {

// Gives _TargetObject its own copy of the mesh shown by this object, so that changing
// the copy (say, smoothing its normals) leaves every other user of the mesh alone.
class CloneMesh : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _TargetObject;

  void Start() override;

  // Every group of vertices at exactly the same position gets the mean of the group's
  // normals (not rescaled to unit length); the mesh itself is changed.
  static void MeshNormalAverage(engine::render::Mesh& inputMesh);
};

// Smooths the mesh shown by _TargetObject once, before its first frame. The mesh itself
// changes, so every object showing it is smoothed.
class NormalTest : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _TargetObject;

  void Start() override;
};

}  // namespace game
