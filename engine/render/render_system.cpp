#include "engine/render/render_system.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/device/device.h"
#include "engine/render/camera.h"
#include "engine/render/image_effect.h"
#include "engine/render/post_processing.h"
#include "engine/render/renderer.h"

namespace engine::render {
namespace {

constexpr size_t kMaxPooledTemporaries = 8;
// The bloom is found, blurred and added at a quarter of the picture's width and height; its
// blur steps three of the picture's pixels, whatever that resolution.
constexpr int kBloomDivisor = 4;
constexpr float kBloomStepPixels = 2.0f;  // the blur shader walks 1.5 of these per tap

bool DepthThenCreation(const Camera* a, const Camera* b) {
  if (a->depth != b->depth) return a->depth < b->depth;
  return a->CreationSequence() < b->CreationSequence();
}

}  // namespace

RenderSystem::RenderSystem(World& world, std::shared_ptr<RenderBackend> backend)
    : world_(world),
      backend_(std::move(backend)),
      self_(std::make_shared<RenderSystem*>(this)),
      copyMaterial_("Blit Copy", shaders::kCopy),
      brightMaterial_("Bloom Bright", shaders::kBloomBright),
      blurMaterial_("Bloom Blur", shaders::kBlur),
      compositeMaterial_("Bloom Composite", shaders::kBloomComposite) {
  backend_->SetScreenSize(screenWidth_, screenHeight_);
}

RenderSystem::~RenderSystem() {
  // Textures may outlive the system (held by components); they must not reach back.
  active_.reset();
  cameraDepthTargets_.clear();
  freeTemporaries_.clear();
}

RenderSystem& RenderSystem::Install(World& world, std::shared_ptr<RenderBackend> backend) {
  auto& system = world.AddSubsystem<RenderSystem>(world, std::move(backend));
  world.Provide<ScreenDrawer>(&system);
  system.FrameBegin(world);  // the device's screen from the start, for scene builders
  return system;
}

void RenderSystem::SetScreenSize(int width, int height) {
  if (width <= 0 || height <= 0) return;
  screenWidth_ = width;
  screenHeight_ = height;
  ResizeScreenPicture();
}

void RenderSystem::SetRenderResolution(int width, int height) {
  renderWidth_ = std::max(0, width);
  renderHeight_ = std::max(0, height);
  if (renderWidth_ == 0 || renderHeight_ == 0) renderWidth_ = renderHeight_ = 0;
  ResizeScreenPicture();
}

void RenderSystem::ResizeScreenPicture() {
  backend_->SetScreenSize(RenderWidth(), RenderHeight());
}

// ---- render targets

RenderTexturePtr RenderSystem::CreateRenderTexture(int width, int height, int depthBits) {
  width = std::max(1, width);
  height = std::max(1, height);
  RenderTexturePtr texture(new RenderTexture(width, height, depthBits));
  RenderBackend::Target target = backend_->CreateTarget(width, height, depthBits);
  texture->target_ = target.id;
  texture->color_ = target.color;
  texture->depth_ = target.depth;
  texture->backend_ = backend_;
  return texture;
}

void RenderSystem::SetActiveTarget(RenderTexturePtr target) {
  active_ = std::move(target);
  BindActive();
}

void RenderSystem::BindActive() {
  backend_->BindTarget(active_ ? active_->TargetId() : 0);
}

void RenderSystem::Clear(bool clearDepth, bool clearColor, const glm::vec4& color) {
  BindActive();
  backend_->Clear(clearDepth, clearColor, color);
}

void RenderSystem::DrawFullScreen(const Material& material, const RenderTexture* source) {
  // A target cannot be read while it is written (undefined in GL): a pass over its own
  // source sees no "_MainTex".
  TextureId sourceTexture;
  if (source && source != active_.get()) sourceTexture = source->ColorTexture();
  BindActive();
  backend_->FullScreenPass(material, sourceTexture, globals_);
}

void RenderSystem::Blit(const RenderTexture* source, RenderTexture* destination,
                        const Material* material) {
  SetActiveTarget(destination ? destination->shared_from_this() : nullptr);
  DrawFullScreen(material ? *material : copyMaterial_, source);
}

RenderTexturePtr RenderSystem::Temporary(int width, int height, int depthBits) {
  for (auto it = freeTemporaries_.begin(); it != freeTemporaries_.end(); ++it) {
    if ((*it)->Width() == width && (*it)->Height() == height && (*it)->DepthBits() == depthBits) {
      RenderTexturePtr t = *it;
      freeTemporaries_.erase(it);
      return t;
    }
  }
  return CreateRenderTexture(width, height, depthBits);
}

void RenderSystem::ReleaseTemporary(const RenderTexturePtr& texture) {
  if (!texture) return;
  freeTemporaries_.push_back(texture);
  if (freeTemporaries_.size() > kMaxPooledTemporaries)
    freeTemporaries_.erase(freeTemporaries_.begin());
}

RenderTexturePtr& RenderSystem::DepthTargetFor(Camera& camera, int width, int height) {
  RenderTexturePtr& t = cameraDepthTargets_[camera.GetHandle().Packed()];
  if (!t || t->Width() != width || t->Height() != height)
    t = CreateRenderTexture(width, height, 24);
  return t;
}

// ---- cameras

std::vector<Camera*> RenderSystem::Cameras() const {
  std::vector<Camera*> sorted = cameras_;
  std::stable_sort(sorted.begin(), sorted.end(), DepthThenCreation);
  return sorted;
}

void RenderSystem::CollectDrawItems(const Camera& camera) {
  opaque_.clear();
  transparent_.clear();
  unsortedTransparent_.clear();
  transparentOrder_.clear();
  glm::mat4 view = camera.ViewMatrix();
  for (Renderer* r : renderers_) {
    GameObject& object = r->Object();
    if (object.IsRemoved()) continue;
    if ((camera.cullingMask & (1u << object.Layer())) == 0) continue;
    DrawItem item;
    if (!r->BuildDrawItem(item)) continue;
    item.renderer = r->GetHandle();
    if (item.material->Transparent()) {
      // Distance along the view: the farthest is drawn first.
      float distance = -(view * item.model[3]).z;
      transparentOrder_.emplace_back(distance, unsortedTransparent_.size());
      unsortedTransparent_.push_back(item);
    } else {
      opaque_.push_back(item);
    }
  }
  std::stable_sort(transparentOrder_.begin(), transparentOrder_.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  for (const auto& [distance, index] : transparentOrder_)
    transparent_.push_back(unsortedTransparent_[index]);
}

void RenderSystem::RenderCamera(Camera& camera) {
  if (camera.Object().IsRemoved()) return;
  ++renderDepth_;
  RenderTexturePtr before = active_;
  RenderTexturePtr finalTarget = camera.targetTexture;
  // Pictures on the way to the screen have the screen picture's pixels.
  int width = finalTarget ? finalTarget->Width() : RenderWidth();
  int height = finalTarget ? finalTarget->Height() : RenderHeight();

  std::vector<ImageEffect*> effects;
  for (ImageEffect* e : camera.Object().GetComponents<ImageEffect>()) {
    auto* c = dynamic_cast<Component*>(e);
    if (c && c->IsActiveAndEnabled()) effects.push_back(e);
  }
  PostProcessProfilePtr profile;
  if (auto* p = camera.Object().GetComponent<PostProcessing>())
    if (p->ActivePreset() != PostProcessPreset::OFF) profile = p->profile;
  bool post = profile != nullptr;

  // A depth texture, image effects and post-processing all need the picture in a texture
  // of its own before it reaches the camera's target.
  bool intermediate = camera.depthTexture || !effects.empty() || post;
  RenderTexturePtr drawTarget = finalTarget;
  RenderTexturePtr temporary;
  if (intermediate) {
    if (camera.depthTexture) {
      drawTarget = DepthTargetFor(camera, width, height);
    } else {
      temporary = Temporary(width, height);
      drawTarget = temporary;
    }
    // A camera that draws over what is there starts from the target's picture.
    if (camera.clearFlags != CameraClearFlags::SOLID_COLOR && finalTarget)
      Blit(finalTarget.get(), drawTarget.get(), &copyMaterial_);
  }

  SetActiveTarget(drawTarget);
  switch (camera.clearFlags) {
    case CameraClearFlags::SOLID_COLOR:
      backend_->Clear(true, true, camera.backgroundColor);
      break;
    case CameraClearFlags::DEPTH_ONLY:
      backend_->Clear(true, false, camera.backgroundColor);
      break;
    case CameraClearFlags::NOTHING:
      break;
  }
  CollectDrawItems(camera);
  CameraView view;
  view.camera = camera.GetHandle();
  view.objectName = &camera.Object().Name();
  view.frame = world_.GetTime().frameCount;
  view.view = camera.ViewMatrix();
  view.projection = camera.ProjectionMatrix();
  backend_->DrawMeshes(view, opaque_, transparent_);
  if (camera.depthTexture) globals_[kCameraDepthTextureProperty] = drawTarget->DepthTexture();

  world_.SendPostRender(camera.Object());

  if (intermediate) {
    // The chain: each image effect reads the last picture; post-processing comes last.
    RenderTexturePtr source = drawTarget;
    std::vector<RenderTexturePtr> used;
    size_t steps = effects.size() + (post ? 1 : 0);
    size_t step = 0;
    for (ImageEffect* e : effects) {
      bool last = ++step == steps;
      RenderTexturePtr destination = last ? finalTarget : Temporary(width, height);
      e->OnRenderImage(*source, destination.get());
      if (!last) used.push_back(destination);
      source = destination;
    }
    if (post) ApplyPostProcess(*profile, *source, finalTarget.get());
    if (steps == 0) Blit(drawTarget.get(), finalTarget.get(), &copyMaterial_);
    for (auto& t : used) ReleaseTemporary(t);
    ReleaseTemporary(temporary);
  }
  SetActiveTarget(before);
  --renderDepth_;
}

void RenderSystem::ApplyPostProcess(const PostProcessProfile& profile, RenderTexture& source,
                                    RenderTexture* destination) {
  const float sw = static_cast<float>(source.Width()), sh = static_cast<float>(source.Height());
  const int w = std::max(1, source.Width() / kBloomDivisor);
  const int h = std::max(1, source.Height() / kBloomDivisor);
  RenderTexturePtr a = Temporary(w, h, 0), b = Temporary(w, h, 0);
  // The bright pass averages the source under each bloom pixel (four filtered taps).
  brightMaterial_.SetFloat("_Threshold", profile.bloomThreshold);
  brightMaterial_.SetColor("_SourceTexel", glm::vec4(1.0f / sw, 1.0f / sh, 0.0f, 0.0f));
  Blit(&source, a.get(), &brightMaterial_);
  blurMaterial_.SetColor("_Direction", glm::vec4(kBloomStepPixels / sw, 0.0f, 0.0f, 0.0f));
  Blit(a.get(), b.get(), &blurMaterial_);
  blurMaterial_.SetColor("_Direction", glm::vec4(0.0f, kBloomStepPixels / sh, 0.0f, 0.0f));
  Blit(b.get(), a.get(), &blurMaterial_);
  compositeMaterial_.SetTexture("_BloomTex", a->ColorTexture());
  compositeMaterial_.SetFloat("_BloomIntensity", profile.bloomIntensity);
  compositeMaterial_.SetFloat("_Vignette", profile.vignetteIntensity);
  Blit(&source, destination, &compositeMaterial_);
  ReleaseTemporary(a);
  ReleaseTemporary(b);
}

void RenderSystem::FrameBegin(World& world) {
  auto* device = world.TryGet<device::Device>();
  if (!device) return;
  if (device->ScreenWidth() != screenWidth_ || device->ScreenHeight() != screenHeight_)
    SetScreenSize(device->ScreenWidth(), device->ScreenHeight());
  const auto& request = device->LastResolutionRequest();
  int w = request ? request->width : 0, h = request ? request->height : 0;
  if (w != renderWidth_ || h != renderHeight_) SetRenderResolution(w, h);
}

void RenderSystem::Render(World&) {
  if (!drawsFrames_) return;
  for (Camera* camera : Cameras()) {
    // A camera switched off by an earlier camera's hook is skipped.
    if (camera->IsActiveAndEnabled()) RenderCamera(*camera);
  }
  SetActiveTarget(nullptr);
}

void RenderSystem::Present(int windowWidth, int windowHeight) {
  backend_->Present(windowWidth, windowHeight);
  BindActive();
}

// ---- ScreenDrawer

TextureId RenderSystem::CreateTexture(int width, int height, const uint8_t* rgba) {
  return backend_->CreateTexture(width, height, rgba);
}

void RenderSystem::UpdateTexture(TextureId texture, int width, int height, const uint8_t* rgba) {
  backend_->UpdateTexture(texture, width, height, rgba);
}

void RenderSystem::DestroyTexture(TextureId texture) {
  backend_->DestroyTexture(texture);
}

void RenderSystem::DrawScreenQuads(const ScreenQuad* quads, size_t count) {
  backend_->BindTarget(0);
  backend_->SetQuadSpace(screenWidth_, screenHeight_);
  backend_->DrawScreenQuads(quads, count);
  BindActive();
}

// ---- registries

void RenderSystem::AddCamera(Camera& camera) {
  if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end())
    cameras_.push_back(&camera);
  camera.system_ = self_;
}

void RenderSystem::RemoveCamera(Camera& camera) {
  cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), &camera), cameras_.end());
  cameraDepthTargets_.erase(camera.GetHandle().Packed());
  camera.system_.reset();
}

void RenderSystem::AddRenderer(Renderer& renderer) {
  // Kept in creation order, so that opaque drawing order does not depend on when a
  // renderer was last enabled.
  auto at = std::upper_bound(renderers_.begin(), renderers_.end(), &renderer,
                             [](const Renderer* a, const Renderer* b) {
                               return a->CreationSequence() < b->CreationSequence();
                             });
  renderers_.insert(at, &renderer);
  renderer.system_ = self_;
}

void RenderSystem::RemoveRenderer(Renderer& renderer) {
  renderers_.erase(std::remove(renderers_.begin(), renderers_.end(), &renderer), renderers_.end());
  renderer.system_.reset();
}

}  // namespace engine::render
