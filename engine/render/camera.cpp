/*
 * Lists orthographic cameras with the renderer and converts between world space and their pixels.
 * A camera joins the world's RenderSystem in Awake, if there is one, and leaves it in OnDestroy.
 * The pixel size comes from the target texture, else the system's screen, else a fixed 1280 by
 * 720; aspect, projection and both point conversions build on it.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"

namespace engine::render {
namespace {

void CollectCameras(GameObject& object, std::vector<Camera*>& out) {
  for (Camera* c : object.GetComponents<Camera>()) out.push_back(c);
  for (GameObject* child : object.Children()) CollectCameras(*child, out);
}

}  // namespace

void Camera::Awake() {
  if (auto* system = GetWorld().TryGet<RenderSystem>()) system->AddCamera(*this);
}

void Camera::OnDestroy() {
  // The lock is empty once the system has gone, and then there is no list left to leave.
  if (auto system = system_.lock()) (*system)->RemoveCamera(*this);
}

void Camera::Render() {
  if (auto* system = GetWorld().TryGet<RenderSystem>()) system->RenderCamera(*this);
}

Camera* Camera::Main(World& world) {
  std::vector<Camera*> cameras;
  if (auto* system = world.TryGet<RenderSystem>()) {
    // Not sorted here: picking the lowest depth relies on the system keeping its list in that
    // order.
    cameras = system->Cameras();
  } else {
    // Without a renderer (bare tests) the cameras are found by walking the scene.
    for (GameObject* root : world.RootObjects()) CollectCameras(*root, cameras);
    // Being stable, the sort leaves cameras of equal depth in scene order, parents before
    // children.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
  }
  for (Camera* c : cameras)
    if (c->IsActiveAndEnabled() && !c->Object().IsRemoved() && c->Object().Tag() == "MainCamera")
      return c;
  return nullptr;
}

int Camera::PixelWidth() const {
  if (targetTexture) return targetTexture->Width();
  auto* system = GetWorld().TryGet<RenderSystem>();
  return system ? system->ScreenWidth() : 1280;
}

int Camera::PixelHeight() const {
  if (targetTexture) return targetTexture->Height();
  auto* system = GetWorld().TryGet<RenderSystem>();
  return system ? system->ScreenHeight() : 720;
}

float Camera::Aspect() const {
  int h = PixelHeight();
  return h > 0 ? static_cast<float>(PixelWidth()) / static_cast<float>(h) : 1.0f;
}

glm::mat4 Camera::ViewMatrix() const {
  const Transform& t = GetTransform();
  // Only position and rotation go in, so scaling the camera's own object does not zoom the view.
  glm::mat4 cameraToWorld =
      glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
  // The camera looks along its +z; the projection below expects -z.
  return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(cameraToWorld);
}

glm::mat4 Camera::ProjectionMatrix() const {
  float h = orthographicSize, w = orthographicSize * Aspect();
  return glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  const Transform& t = GetTransform();
  // Pixels become -1 to 1 across the view: x = 960 of 1280 gives 0.5. The max avoids dividing by
  // zero.
  float nx = screen.x / static_cast<float>(std::max(1, PixelWidth())) * 2.0f - 1.0f;
  float ny = screen.y / static_cast<float>(std::max(1, PixelHeight())) * 2.0f - 1.0f;
  glm::vec3 local{nx * orthographicSize * Aspect(), ny * orthographicSize, screen.z};
  return t.Position() + t.Rotation() * local;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  const Transform& t = GetTransform();
  glm::vec3 local = glm::inverse(t.Rotation()) * (world - t.Position());
  float sx =
      (local.x / (orthographicSize * Aspect()) + 1.0f) * 0.5f * static_cast<float>(PixelWidth());
  // With size 5 and 720 rows, a local y of 2.5 gives (0.5 + 1) * 0.5 * 720 = 540.
  float sy = (local.y / orthographicSize + 1.0f) * 0.5f * static_cast<float>(PixelHeight());
  // Nothing is clamped: points outside the view get pixels beyond its edges, and a negative z
  // means behind the camera.
  return {sx, sy, local.z};
}

}  // namespace engine::render
