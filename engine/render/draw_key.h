#pragma once
#include <cstdint>
#include <glm/glm.hpp>

namespace engine::render {

// Everything about one drawn mesh that shows in the picture, compared whole between frames:
// the mesh and the material (by identity and version), where it stands, its tint, the
// texture and the version of that texture's content, and the part of the texture it shows.
struct DrawKey {
  uint64_t mesh = 0;
  uint64_t meshVersion = 0;
  uint64_t material = 0;
  uint64_t materialVersion = 0;
  uint64_t textureVersion = 0;
  uint32_t texture = 0;
  glm::mat4 model{1.0f};
  glm::vec4 tint{1.0f};
  glm::vec4 uvRect{0.0f};

  friend bool operator==(const DrawKey&, const DrawKey&) = default;
};

// What a camera's picture depends on besides its meshes.
struct CameraKey {
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::vec4 background{0.0f};
  int clearFlags = 0;
  uint32_t target = 0;
  uint64_t targetVersion = 0;  // what the target held: another's drawing there counts
  int width = 0;
  int height = 0;
  const void* profile = nullptr;  // post-processing: which profile and its settings
  float bloomThreshold = 0.0f;
  float bloomIntensity = 0.0f;
  float vignette = 0.0f;

  friend bool operator==(const CameraKey&, const CameraKey&) = default;
};

}  // namespace engine::render
