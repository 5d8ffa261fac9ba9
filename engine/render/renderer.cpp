/*
 * Turns enabled scene components into the draw items cameras consume. Enabling lists a renderer
 * with the world's render system and disabling takes it off; in between, BuildDrawItem describes
 * what to draw from the current transform, material and mesh or sprite.
 */
#include "engine/render/renderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"

namespace engine::render {

// Dropping ownership makes the next Material() copy again, so later writes through it cannot reach
// the new shared material.
void Renderer::SetSharedMaterial(MaterialPtr material) {
  material_ = std::move(material);
  ownsMaterial_ = false;
}

const MaterialPtr& Renderer::Material() {
  if (!ownsMaterial_) {
    // The type is written render::Material because the method's own name hides it here.
    auto copy = material_ ? std::make_shared<render::Material>(*material_)
                          : std::make_shared<render::Material>("Default-Material");
    copy->SetName(copy->Name() + " (Instance)");
    material_ = std::move(copy);
    ownsMaterial_ = true;
  }
  return material_;
}

void Renderer::OnEnable() {
  // A live link means this renderer is already listed, so it is not added twice.
  if (!system_.expired()) return;
  if (auto* system = GetWorld().TryGet<RenderSystem>()) system->AddRenderer(*this);
}

void Renderer::OnDisable() {
  if (auto system = system_.lock()) (*system)->RemoveRenderer(*this);
}

MeshRenderer::MeshRenderer(MeshPtr mesh, MaterialPtr material) : mesh_(std::move(mesh)) {
  material_ = std::move(material);
}

bool MeshRenderer::BuildDrawItem(DrawItem& item) const {
  if (!mesh_ || !material_) return false;
  // The item borrows raw pointers; mesh and material must outlive its use.
  item.mesh = mesh_.get();
  item.material = material_.get();
  item.model = GetTransform().LocalToWorld();
  return true;
}

SpriteRenderer::SpriteRenderer() {
  material_ = DefaultMaterial();
}

MaterialPtr SpriteRenderer::DefaultMaterial() {
  static const MaterialPtr material = [] {
    auto m = std::make_shared<render::Material>("Sprites-Default", shaders::kSprite);
    m->SetTransparent(true);
    return m;
  }();
  return material;
}

bool SpriteRenderer::BuildDrawItem(DrawItem& item) const {
  static const MeshPtr quad = Mesh::Quad(1.0f);
  if (!material_) return false;
  item.mesh = quad.get();
  item.material = material_.get();
  // Shifts the quad so that the pivot lands on the transform's origin: size (2, 4) with pivot (0,
  // 0) gives offset (1, 2). Scaling applies before this shift, so a flip does not mirror the
  // offset.
  glm::vec3 offset{(glm::vec2(0.5f) - sprite.pivot) * sprite.size, 0.0f};
  glm::vec3 scale{sprite.size.x * (flipX ? -1.0f : 1.0f), sprite.size.y * (flipY ? -1.0f : 1.0f),
                  1.0f};
  item.model = glm::scale(glm::translate(GetTransform().LocalToWorld(), offset), scale);
  item.tint = color;
  item.texture = sprite.texture;
  item.uvRect = sprite.uv;
  return true;
}

}  // namespace engine::render
