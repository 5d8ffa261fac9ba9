#pragma once
#include <glm/glm.hpp>
#include <memory>

#include "engine/core/component.h"
#include "engine/render/draw_key.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_backend.h"

namespace engine::render {

class RenderSystem;

// Base of everything a camera draws. A renderer shows a shared material; the first call
// of Material() replaces it with this renderer's own copy, named "<name> (Instance)", so
// writes through it change this renderer only. Draws while enabled and active.
class Renderer : public Component {
 public:
  const MaterialPtr& SharedMaterial() const { return material_; }
  void SetSharedMaterial(MaterialPtr material);
  // This renderer's own material, copied from the shared one on first use.
  const MaterialPtr& Material();
  bool HasOwnMaterial() const { return ownsMaterial_; }

  // Fills what this renderer draws; false when there is nothing to draw.
  virtual bool BuildDrawItem(DrawItem& item) const = 0;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  MaterialPtr material_;

 private:
  friend class RenderSystem;
  bool ownsMaterial_ = false;
  // The system this renderer is listed with; expires if the system goes first.
  std::weak_ptr<RenderSystem*> system_;
  // Kept by a render system that keeps pictures: what this renderer drew when last looked
  // at, in which frame, and for how many frames in a row it has not changed.
  DrawKey lastKey_;
  uint64_t keyFrame_ = ~uint64_t(0);
  uint32_t stillFrames_ = 0;
};

// Draws a mesh made in code. The mesh may be shared with other renderers.
class MeshRenderer : public Renderer {
 public:
  MeshRenderer() = default;
  MeshRenderer(MeshPtr mesh, MaterialPtr material);

  const MeshPtr& SharedMesh() const { return mesh_; }
  void SetSharedMesh(MeshPtr mesh) { mesh_ = std::move(mesh); }

  bool BuildDrawItem(DrawItem& item) const override;

 private:
  MeshPtr mesh_;
};

// A picture: a texture region of a given size in world units around a pivot.
struct Sprite {
  TextureId texture;
  glm::vec2 size{1.0f};                  // world units
  glm::vec2 pivot{0.5f};                 // 0..1 within the size
  glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};  // u0, v0, u1, v1
};

// Draws a sprite tinted by `color`, transparent (back to front) unless its material says
// otherwise. Without a texture it draws a plain rectangle of the colour.
class SpriteRenderer : public Renderer {
 public:
  SpriteRenderer();

  Sprite sprite;
  glm::vec4 color{1.0f};
  bool flipX = false;
  bool flipY = false;

  bool BuildDrawItem(DrawItem& item) const override;
  static MaterialPtr DefaultMaterial();
};

}  // namespace engine::render
