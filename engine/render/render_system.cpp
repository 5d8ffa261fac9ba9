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

bool HasImageEffects(const Camera& camera) {
  for (ImageEffect* e : camera.Object().GetComponents<ImageEffect>()) {
    auto* c = dynamic_cast<Component*>(e);
    if (c && c->IsActiveAndEnabled()) return true;
  }
  return false;
}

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
  redrawAll_ = true;
}

void RenderSystem::SetRetainsFrames(bool retains) {
  retains_ = retains;
  redrawAll_ = true;
  memories_.clear();
  scenePicture_.reset();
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
  Touch(texture->color_);
  Touch(texture->depth_);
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
  TouchActive();
}

void RenderSystem::DrawFullScreen(const Material& material, const RenderTexture* source) {
  // A target cannot be read while it is written (undefined in GL): a pass over its own
  // source sees no "_MainTex".
  TextureId sourceTexture;
  if (source && source != active_.get()) sourceTexture = source->ColorTexture();
  BindActive();
  backend_->FullScreenPass(material, sourceTexture, globals_);
  TouchActive();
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
  opaqueKeys_.clear();
  opaqueStill_.clear();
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
      if (!retains_) continue;
      // How long it has looked the same, counted once a frame whichever camera asks.
      const DrawKey key = KeyOf(item);
      if (r->keyFrame_ != frames_) {
        const bool same = r->keyFrame_ != ~uint64_t(0) && key == r->lastKey_;
        r->stillFrames_ = same ? r->stillFrames_ + 1 : 0;
        r->lastKey_ = key;
        r->keyFrame_ = frames_;
      }
      opaqueKeys_.push_back(key);
      opaqueStill_.push_back(r->stillFrames_ >= kStillFrames ? 1 : 0);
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
  // Kept pictures: the cameras of the screen draw into the cameras' picture, which the
  // canvas is drawn over afterwards.
  if (!finalTarget && retains_) finalTarget = ScenePicture();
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
  // The first of kept frames goes without: its programs are made after it.
  if (retains_ && !postReady_) profile.reset();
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
  CollectDrawItems(camera);
  CameraRecord record;
  if (retains_) record = RecordOfCollected(camera, finalTarget, width, height);
  CameraView view;
  view.camera = camera.GetHandle();
  view.objectName = &camera.Object().Name();
  view.frame = world_.GetTime().frameCount;
  view.view = camera.ViewMatrix();
  view.projection = camera.ProjectionMatrix();
  const bool kept = retains_ && camera.clearFlags == CameraClearFlags::SOLID_COLOR &&
                    !camera.depthTexture &&
                    DrawWithStillPicture(camera, view, drawTarget, width, height);
  if (!kept) {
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
    backend_->DrawMeshes(view, opaque_, transparent_);
  }
  TouchActive();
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
  if (retains_) {
    // What the camera's target holds now is this picture.
    record.camera.targetVersion = finalTarget ? VersionOf(finalTarget->ColorTexture()) : 0;
    memories_[camera.GetHandle().Packed()].drawn = std::move(record);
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
  if (retains_) {
    pendingQuads_.clear();
    pendingVersions_.clear();
    sceneDecided_ = false;
    // From the second frame on: what the first did without is made ready now.
    if (!postReady_ && frames_ > 0) {
      for (const char* shader : {shaders::kBloomBright, shaders::kBlur, shaders::kBloomComposite,
                                 shaders::kCopy, shaders::kDepthEdge})
        backend_->PrepareShader(shader, false);
      backend_->PrepareShader(shaders::kLit, true);
      postReady_ = true;
    }
  }
  const std::vector<Camera*> cameras = Cameras();
  for (size_t i = 0; i < cameras.size(); ++i) {
    Camera* camera = cameras[i];
    // A camera switched off by an earlier camera's hook is skipped.
    if (!camera->IsActiveAndEnabled()) continue;
    if (retains_) {
      if (camera->targetTexture) {
        if (SameAsLastTime(*camera)) continue;
      } else {
        // The screen's cameras draw over one another: all of them or none.
        if (!sceneDecided_) {
          sceneChanged_ = ScreenCamerasChanged(cameras, i) || redrawAll_;
          sceneDecided_ = true;
        }
        if (!sceneChanged_) continue;
      }
    }
    RenderCamera(*camera);
  }
  ++frames_;
  SetActiveTarget(nullptr);
}

void RenderSystem::RenderEnd(World&) {
  if (!drawsFrames_ || !retains_) return;
  const uint64_t scene = scenePicture_ ? VersionOf(scenePicture_->ColorTexture()) : 0;
  screenChanged_ = redrawAll_ || scene != shownSceneVersion_ ||
                   pendingQuadSpace_ != shownQuadSpace_ || pendingQuads_ != shownQuads_ ||
                   pendingVersions_ != shownVersions_;
  redrawAll_ = false;
  if (!screenChanged_) return;
  // The screen: the cameras' picture, then the canvas over it.
  if (scenePicture_) {
    backend_->CopyTarget(scenePicture_->TargetId(), 0, false);
  } else {
    backend_->BindTarget(0);
    backend_->Clear(true, true, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
  }
  if (!pendingQuads_.empty()) {
    backend_->SetQuadSpace(pendingQuadSpace_.x, pendingQuadSpace_.y);
    backend_->DrawScreenQuads(pendingQuads_.data(), pendingQuads_.size());
  }
  shownQuads_.swap(pendingQuads_);
  shownVersions_.swap(pendingVersions_);
  shownQuadSpace_ = pendingQuadSpace_;
  shownSceneVersion_ = scene;
  BindActive();
}

bool RenderSystem::Present(int windowWidth, int windowHeight) {
  const glm::ivec2 size{windowWidth, windowHeight};
  if (retains_ && drawsFrames_ && !screenChanged_ && !presentAgain_ && size == presentedSize_)
    return false;
  backend_->Present(windowWidth, windowHeight);
  presentedSize_ = size;
  presentAgain_ = false;
  BindActive();
  return true;
}

// ---- kept pictures

RenderTexturePtr& RenderSystem::ScenePicture() {
  if (!scenePicture_ || scenePicture_->Width() != RenderWidth() ||
      scenePicture_->Height() != RenderHeight())
    scenePicture_ = CreateRenderTexture(RenderWidth(), RenderHeight(), 24);
  return scenePicture_;
}

void RenderSystem::Touch(TextureId texture) {
  if (texture) textureVersions_[texture.id] = ++textureClock_;
}

void RenderSystem::TouchActive() {
  if (!active_) return;
  Touch(active_->ColorTexture());
  Touch(active_->DepthTexture());
}

uint64_t RenderSystem::VersionOf(TextureId texture) const {
  if (!texture) return 0;
  auto it = textureVersions_.find(texture.id);
  return it == textureVersions_.end() ? 0 : it->second;
}

DrawKey RenderSystem::KeyOf(const DrawItem& item) const {
  DrawKey key;
  key.mesh = item.mesh->Id();
  key.meshVersion = item.mesh->Version();
  key.material = item.material->Id();
  key.materialVersion = item.material->Version();
  const TextureId texture = item.texture ? item.texture : item.material->MainTexture();
  key.texture = texture.id;
  key.textureVersion = VersionOf(texture);
  key.model = item.model;
  key.tint = item.tint;
  key.uvRect = item.uvRect;
  return key;
}

RenderSystem::CameraRecord RenderSystem::RecordOfCollected(const Camera& camera,
                                                           const RenderTexturePtr& target,
                                                           int width, int height) {
  CameraRecord record;
  CameraKey& key = record.camera;
  key.view = camera.ViewMatrix();
  key.projection = camera.ProjectionMatrix();
  key.background = camera.backgroundColor;
  key.clearFlags = static_cast<int>(camera.clearFlags);
  key.target = target ? target->TargetId() : 0;
  key.targetVersion = target ? VersionOf(target->ColorTexture()) : 0;
  key.width = width;
  key.height = height;
  if (auto* p = camera.Object().GetComponent<PostProcessing>();
      p && p->ActivePreset() != PostProcessPreset::OFF && (postReady_ || !retains_)) {
    key.profile = p->profile.get();
    key.bloomThreshold = p->profile->bloomThreshold;
    key.bloomIntensity = p->profile->bloomIntensity;
    key.vignette = p->profile->vignetteIntensity;
  }
  record.items.reserve(opaqueKeys_.size() + transparent_.size());
  record.items = opaqueKeys_;
  for (const DrawItem& item : transparent_) record.items.push_back(KeyOf(item));
  return record;
}

RenderSystem::CameraRecord RenderSystem::RecordOf(Camera& camera) {
  const RenderTexturePtr target = camera.targetTexture ? camera.targetTexture : ScenePicture();
  CollectDrawItems(camera);
  return RecordOfCollected(camera, target, target->Width(), target->Height());
}

bool RenderSystem::SameAsLastTime(Camera& camera) {
  if (redrawAll_ || HasImageEffects(camera)) return false;
  auto it = memories_.find(camera.GetHandle().Packed());
  return it != memories_.end() && RecordOf(camera) == it->second.drawn;
}

bool RenderSystem::ScreenCamerasChanged(const std::vector<Camera*>& cameras, size_t from) {
  std::vector<uint64_t> active;
  bool changed = false;
  for (size_t i = from; i < cameras.size(); ++i) {
    Camera* camera = cameras[i];
    if (camera->targetTexture || !camera->IsActiveAndEnabled() || camera->Object().IsRemoved())
      continue;
    active.push_back(camera->GetHandle().Packed());
    if (changed) continue;
    auto it = memories_.find(active.back());
    changed = HasImageEffects(*camera) || it == memories_.end() ||
              !(RecordOf(*camera) == it->second.drawn);
  }
  // A camera that stopped drawing leaves its picture behind: that is a change too.
  if (active != screenCameras_) changed = true;
  screenCameras_ = std::move(active);
  return changed;
}

bool RenderSystem::DrawWithStillPicture(Camera& camera, const CameraView& view,
                                        const RenderTexturePtr& target, int width, int height) {
  if (!target) return false;
  stillItems_.clear();
  movingItems_.clear();
  CameraRecord still;
  for (size_t i = 0; i < opaque_.size(); ++i) {
    if (opaqueStill_[i]) {
      stillItems_.push_back(opaque_[i]);
      still.items.push_back(opaqueKeys_[i]);
    } else {
      movingItems_.push_back(opaque_[i]);
    }
  }
  if (stillItems_.empty()) return false;
  still.camera.view = view.view;
  still.camera.projection = view.projection;
  still.camera.background = camera.backgroundColor;
  still.camera.width = width;
  still.camera.height = height;
  CameraMemory& memory = memories_[camera.GetHandle().Packed()];
  if (!memory.stillPicture || memory.stillPicture->Width() != width ||
      memory.stillPicture->Height() != height) {
    memory.stillPicture = CreateRenderTexture(width, height, 24);
    memory.still = CameraRecord{};
  }
  if (redrawAll_ || !(memory.still == still)) {
    SetActiveTarget(memory.stillPicture);
    backend_->Clear(true, true, camera.backgroundColor);
    backend_->DrawMeshes(view, stillItems_, {});
    TouchActive();
    memory.still = std::move(still);
    SetActiveTarget(target);
  }
  backend_->CopyTarget(memory.stillPicture->TargetId(), target->TargetId(), true);
  backend_->DrawMeshes(view, movingItems_, transparent_);
  return true;
}

// ---- ScreenDrawer

TextureId RenderSystem::CreateTexture(int width, int height, const uint8_t* rgba) {
  // A new texture may take the number of one freed before: its content is new all the same.
  const TextureId texture = backend_->CreateTexture(width, height, rgba);
  Touch(texture);
  return texture;
}

void RenderSystem::UpdateTexture(TextureId texture, int width, int height, const uint8_t* rgba) {
  backend_->UpdateTexture(texture, width, height, rgba);
  Touch(texture);
}

void RenderSystem::DestroyTexture(TextureId texture) {
  backend_->DestroyTexture(texture);
  textureVersions_.erase(texture.id);
}

void RenderSystem::DrawScreenQuads(const ScreenQuad* quads, size_t count) {
  if (retains_ && drawsFrames_) {
    // Drawn once the frame's cameras and canvases are all done (RenderEnd).
    pendingQuads_.insert(pendingQuads_.end(), quads, quads + count);
    for (size_t i = 0; i < count; ++i) pendingVersions_.push_back(VersionOf(quads[i].texture));
    pendingQuadSpace_ = {screenWidth_, screenHeight_};
    return;
  }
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
  memories_.erase(camera.GetHandle().Packed());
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
