#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/render_texture.h"

namespace engine {
class World;
}

namespace engine::render {

class RenderSystem;

enum class CameraClearFlags { SOLID_COLOR, DEPTH_ONLY, NOTHING };

// An orthographic camera looking along its object's +z (from z = -10 in the scenes):
// x to the right, y up, smaller z nearer. Enabled cameras render every frame in depth
// order; Render() renders once at once, enabled or not.
class Camera : public Component {
 public:
  float orthographicSize = 5.0f;  // half the height of the view in world units
  float depth = 0.0f;             // lower renders first
  uint32_t cullingMask = 0xffffffffu;
  glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  CameraClearFlags clearFlags = CameraClearFlags::SOLID_COLOR;
  // Also produce a depth texture with each render ("_CameraDepthTexture" of later passes).
  bool depthTexture = false;
  RenderTexturePtr targetTexture;  // null: the screen
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;

  // Renders this camera once, now, with its current settings.
  void Render();

  // The first enabled camera, in depth order, whose object is tagged "MainCamera".
  static Camera* Main(World& world);

  // Size of what this camera renders into, in pixels.
  int PixelWidth() const;
  int PixelHeight() const;
  float Aspect() const;
  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix() const;
  // Screen pixels (origin bottom-left) plus a distance along the view to world space.
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;

  void Awake() override;
  void OnDestroy() override;

 private:
  friend class RenderSystem;
  // The system this camera is listed with; expires if the system goes first.
  std::weak_ptr<RenderSystem*> system_;
};

}  // namespace engine::render
