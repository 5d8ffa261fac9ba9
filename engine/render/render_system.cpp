#include "engine/render/render_system.h"

#include <algorithm>
#include <cmath>
#include <numeric>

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
// How far a change reaches through the bloom, in its pixels: a bloom pixel's bright part
// reads only the four by four picture pixels under it (one more for rounding); a blur's
// farthest tap is four steps of three picture pixels away, and filtered (four); the
// composite reads the bloom filtered (one).
constexpr int kBrightReach = 1;
constexpr int kBlurReach = 4;
// The same round a changed pixel of the picture, in its own pixels.
constexpr int kBloomReachPixels = (kBrightReach + kBlurReach + 1) * kBloomDivisor;

// What drawing a part of a picture apart from the others costs beyond its pixels (the
// passes' set-up, a software rasterizer's hand-over to its threads), in pixels drawn.
constexpr long long kPartCostPixels = 30000;

// Calls `draw` with each part of `parts`, or once with none (all of the picture).
template <typename Draw>
void ForEachPart(const PixelRegion* parts, Draw&& draw) {
  if (!parts) {
    draw(static_cast<const PixelRect*>(nullptr));
    return;
  }
  for (int i = 0; i < parts->count; ++i) draw(&parts->parts[i]);
}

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
      compositeMaterial_("Bloom Composite", shaders::kBloomComposite),
      screenComposite_("Bloom Composite", shaders::kBloomComposite) {
  backend_->SetScreenSize(screenWidth_, screenHeight_, ScreenDepthBits());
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
  // A cameras' picture over the screen picture goes with it.
  if (screenComposed_) scenePicture_.reset();
  backend_->SetScreenSize(RenderWidth(), RenderHeight(), ScreenDepthBits());
  redrawAll_ = true;
}

int RenderSystem::ScreenDepthBits() const {
  // With kept pictures the cameras draw into the cameras' picture: unless that is the
  // screen picture, the screen picture only gets copies and the canvas, which is not
  // depth-tested.
  return retains_ && !screenComposed_ ? 0 : 24;
}

void RenderSystem::SetRetainsFrames(bool retains) {
  retains_ = retains;
  memories_.clear();
  scenePicture_.reset();
  screenComposed_ = false;
  ForgetScreenComposite();
  ResizeScreenPicture();
}

// ---- render targets

RenderTexturePtr RenderSystem::CreateRenderTexture(int width, int height, int depthBits) {
  width = std::max(1, width);
  height = std::max(1, height);
  return Wrap(backend_->CreateTarget(width, height, depthBits), width, height, depthBits);
}

RenderTexturePtr RenderSystem::CreateRenderTextureSharingDepth(const RenderTexture& depthOf) {
  const int width = depthOf.Width(), height = depthOf.Height();
  return Wrap(backend_->CreateTargetSharingDepth(width, height, depthOf.TargetId()), width, height,
              24);
}

RenderTexturePtr RenderSystem::Wrap(const RenderBackend::Target& target, int width, int height,
                                    int depthBits) {
  RenderTexturePtr texture(new RenderTexture(width, height, depthBits));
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
  opaqueBounds_.clear();
  transparentKeys_.clear();
  transparentBounds_.clear();
  unsortedTransparentBounds_.clear();
  glm::mat4 view = camera.ViewMatrix();
  const glm::mat4 viewProjection = camera.ProjectionMatrix() * view;
  const int pictureWidth = camera.targetTexture ? camera.targetTexture->Width() : RenderWidth();
  const int pictureHeight = camera.targetTexture ? camera.targetTexture->Height() : RenderHeight();
  for (Renderer* r : renderers_) {
    GameObject& object = r->Object();
    if (object.IsRemoved()) continue;
    if ((camera.cullingMask & (1u << object.Layer())) == 0) continue;
    DrawItem item;
    if (!r->BuildDrawItem(item)) continue;
    item.renderer = r->GetHandle();
    // With kept pictures every mesh is placed on the picture; one that lands wholly outside
    // it changes none of its pixels and is not drawn.
    PixelRect bounds;
    if (retains_) {
      bounds = BoundsOf(item, viewProjection, pictureWidth, pictureHeight);
      if (bounds.Clipped(pictureWidth, pictureHeight).Empty()) continue;
    }
    if (item.material->Transparent()) {
      // Distance along the view: the farthest is drawn first.
      float distance = -(view * item.model[3]).z;
      transparentOrder_.emplace_back(distance, unsortedTransparent_.size());
      unsortedTransparent_.push_back(item);
      if (retains_) unsortedTransparentBounds_.push_back(bounds);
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
      opaqueBounds_.push_back(bounds);
    }
  }
  std::stable_sort(transparentOrder_.begin(), transparentOrder_.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  for (const auto& [distance, index] : transparentOrder_) {
    transparent_.push_back(unsortedTransparent_[index]);
    if (!retains_) continue;
    transparentKeys_.push_back(KeyOf(transparent_.back()));
    transparentBounds_.push_back(unsortedTransparentBounds_[index]);
  }
}

void RenderSystem::MeshesMeeting(const PixelRect& part, const std::vector<DrawItem>& items,
                                 const std::vector<PixelRect>& bounds,
                                 std::vector<DrawItem>& meeting) {
  meeting.clear();
  for (size_t i = 0; i < items.size(); ++i)
    if (bounds[i].Overlaps(part)) meeting.push_back(items[i]);
}

void RenderSystem::DrawMeshesMeeting(const CameraView& view, const PixelRect* part,
                                     const std::vector<DrawItem>& opaque,
                                     const std::vector<PixelRect>& opaqueBounds) {
  if (!part) {
    backend_->DrawMeshes(view, opaque, transparent_);
    return;
  }
  // Only what meets the part can change it.
  MeshesMeeting(*part, opaque, opaqueBounds, partOpaque_);
  MeshesMeeting(*part, transparent_, transparentBounds_, partTransparent_);
  if (!partOpaque_.empty() || !partTransparent_.empty())
    backend_->DrawMeshes(view, partOpaque_, partTransparent_);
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

  // A screen camera of kept pictures keeps its own picture too, so that a part of it can
  // be drawn again.
  const bool screenKept = retains_ && !camera.targetTexture;
  // Image effects and post-processing need the picture in a texture of its own before it
  // reaches the camera's target, and so does a depth texture, except on the cameras'
  // picture: its depth buffer serves as the depth texture.
  const bool depthOfScene = screenKept && camera.depthTexture && effects.empty() && !post;
  bool intermediate = (camera.depthTexture && !depthOfScene) || !effects.empty() || post;
  CameraMemory* memory = retains_ ? &memories_[camera.GetHandle().Packed()] : nullptr;
  // Only the screen's cameras draw a part, and only what they draw at the time.
  const PixelRegion* damage = screenKept ? damage_ : nullptr;
  RenderTexturePtr drawTarget = finalTarget;
  RenderTexturePtr temporary;
  if (intermediate) {
    if (camera.depthTexture) {
      drawTarget = DepthTargetFor(camera, width, height);
    } else if (screenKept && effects.empty()) {
      // Its depth is needed only while it is drawn: it draws with that of the cameras'
      // picture, which only gets copies once post-processing is on.
      if (!memory->source || memory->source->Width() != width ||
          memory->source->Height() != height ||
          memory->source->DepthTexture() != finalTarget->DepthTexture()) {
        memory->source = CreateRenderTextureSharingDepth(*finalTarget);
        damage = nullptr;  // nothing of the last picture is in it
      }
      drawTarget = memory->source;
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
  // A part of a picture that is kept from frame to frame is cleared and drawn again alone:
  // outside it the picture already holds what this frame would draw there. The camera's
  // own picture before its post-processing is its alone; over the cameras' picture, the
  // part also takes in what the cameras before this one drew again.
  PixelRegion partsOfScene;
  const PixelRegion* parts = nullptr;
  if (damage && memory && drawTarget && drawTarget == memory->source) {
    parts = damage;
  } else if (damage && drawTarget && drawTarget == finalTarget) {
    partsOfScene = *damage;
    partsOfScene.Add(sceneChanged_);
    parts = &partsOfScene;
  }
  // A scissored clear is drawn as a quad by a software rasterizer, a copy of the same size
  // is a plain copy of memory: a camera drawing parts copies them from a picture of its
  // background. Post-processing keeps pictures of its own, so only a camera without it
  // spends the memory on one.
  const bool kept = retains_ && camera.clearFlags == CameraClearFlags::SOLID_COLOR &&
                    !camera.depthTexture &&
                    DrawWithStillPicture(camera, view, drawTarget, width, height, parts, !post);
  if (!kept) {
    ForEachPart(parts, [&](const PixelRect* part) {
      Scissor(part);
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
      DrawMeshesMeeting(view, part, opaque_, opaqueBounds_);
    });
    Scissor(nullptr);
  }
  TouchActive();
  if (camera.depthTexture) globals_[kCameraDepthTextureProperty] = drawTarget->DepthTexture();
  // What of the screen's cameras' picture this render changes.
  PixelRegion changed;
  if (damage)
    changed = *damage;
  else
    changed.Add(PixelRect{0, 0, width, height});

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
    // The screen's last camera leaves its composite to RenderEnd, onto the screen picture.
    const bool composer = screenComposed_ && camera.GetHandle().Packed() == composer_;
    const bool composeLater = composer && source == memory->source;
    if (composer && !composeLater) {
      // It no longer draws as it did when the frame began: nothing to composite from, and
      // the next frame decides anew and draws everything.
      ForgetScreenComposite();
      composer_ = 0;
    }
    if (post && screenKept && effects.empty())
      changed = ApplyKeptPostProcess(*profile, *source, composeLater ? nullptr : finalTarget.get(),
                                     *memory, damage);
    else if (post)
      ApplyPostProcess(*profile, *source, finalTarget.get());
    if (steps == 0) {
      ForEachPart(damage, [&](const PixelRect* part) {
        Scissor(part);
        Blit(drawTarget.get(), finalTarget.get(), &copyMaterial_);
      });
      Scissor(nullptr);
    }
    for (auto& t : used) ReleaseTemporary(t);
    ReleaseTemporary(temporary);
  }
  if (retains_) {
    // What the camera's target holds now is this picture.
    record.camera.targetVersion = finalTarget ? VersionOf(finalTarget->ColorTexture()) : 0;
    memory->drawn = std::move(record);
    if (screenKept) {
      RememberShown(*memory);
      sceneChanged_.Add(changed);
    }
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
    // From the second frame on: what the first did without is made ready now. The outline
    // program is not among them: a scene may never draw an outline, and one that does
    // draws its first only on a player's change.
    if (!postReady_ && frames_ > 0) {
      for (const char* shader : {shaders::kBloomBright, shaders::kBlur, shaders::kBloomComposite})
        backend_->PrepareShader(shader, false);
      backend_->PrepareShader(shaders::kLit, true);
      postReady_ = true;
    }
  }
  const std::vector<Camera*> cameras = Cameras();
  if (retains_) {
    const uint64_t composer = composer_;
    const bool composed = ComposesOnScreen(cameras);
    if (composed != screenComposed_ || composer != composer_) {
      // The cameras' picture moves onto the screen picture or off it: all is drawn anew.
      screenComposed_ = composed;
      scenePicture_.reset();
      ForgetScreenComposite();
      ResizeScreenPicture();
    }
  }
  for (size_t i = 0; i < cameras.size(); ++i) {
    Camera* camera = cameras[i];
    // A camera switched off by an earlier camera's hook is skipped.
    if (!camera->IsActiveAndEnabled()) continue;
    if (retains_) {
      if (camera->targetTexture) {
        if (SameAsLastTime(*camera)) continue;
      } else {
        if (!sceneDecided_) {
          DecideScene(cameras, i);
          sceneDecided_ = true;
        }
        if (sceneDraw_ == SceneDraw::NONE) continue;
        damage_ = sceneDraw_ == SceneDraw::PART ? &sceneDamage_ : nullptr;
      }
    }
    RenderCamera(*camera);
    damage_ = nullptr;
  }
  ++frames_;
  SetActiveTarget(nullptr);
}

void RenderSystem::RenderEnd(World&) {
  if (!drawsFrames_ || !retains_) return;
  // What changed: the cameras' part and the canvas's, each on whole cells of the window.
  PixelRegion changed;
  const int width = RenderWidth(), height = RenderHeight();
  for (int i = 0; i < sceneChanged_.count; ++i)
    changed.Add(AlignedToWindow(sceneChanged_.parts[i].Clipped(width, height)));
  changed.Add(AlignedToWindow(CanvasDamage().Clipped(width, height)));
  const bool whole = redrawAll_ || changed.Bounds() == WholePicture();
  if (whole) {
    changed = PixelRegion{};
    changed.Add(WholePicture());
  }
  sceneChanged_ = PixelRegion{};
  redrawAll_ = false;
  screenChanged_ = !changed.Empty();
  if (!screenChanged_) return;
  // The screen: the cameras' picture, then the canvas over it, where they changed.
  backend_->BindTarget(0);
  for (int i = 0; i < changed.count; ++i) {
    const PixelRect* part = whole ? nullptr : &changed.parts[i];
    if (screenComposed_ && composeSource_) {
      // The cameras drew onto the screen picture; the last one's composite goes over it.
      Scissor(part);
      backend_->FullScreenPass(screenComposite_, composeSource_->ColorTexture(), GlobalTextures{});
    } else if (scenePicture_ && !screenComposed_) {
      backend_->CopyTarget(scenePicture_->TargetId(), 0, false, part);
      Scissor(part);
    } else {
      Scissor(part);
      backend_->Clear(true, true, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    }
    if (!pendingQuads_.empty()) {
      backend_->SetQuadSpace(pendingQuadSpace_.x, pendingQuadSpace_.y);
      if (!part) {
        backend_->DrawScreenQuads(pendingQuads_.data(), pendingQuads_.size());
      } else {
        // Only the quads that meet the part, in their order: the rest lie under the
        // scissor's cut.
        meetingQuads_.clear();
        for (const ScreenQuad& q : pendingQuads_)
          if (QuadBounds(q, pendingQuadSpace_).Overlaps(*part)) meetingQuads_.push_back(q);
        backend_->DrawScreenQuads(meetingQuads_.data(), meetingQuads_.size());
      }
    }
  }
  Scissor(nullptr);
  unpresented_.Add(changed);
  unpresentedWhole_ = unpresentedWhole_ || whole;
  shownQuads_.swap(pendingQuads_);
  shownVersions_.swap(pendingVersions_);
  shownQuadSpace_ = pendingQuadSpace_;
  BindActive();
}

bool RenderSystem::Present(int windowWidth, int windowHeight) {
  const glm::ivec2 size{windowWidth, windowHeight};
  const bool resized = size != presentedSize_;
  if (retains_ && drawsFrames_ && unpresented_.Empty() && !presentAgain_ && !resized) return false;
  // A part is enough while the window keeps the rest of what it showed.
  const bool part = retains_ && drawsFrames_ && !unpresentedWhole_ && !presentAgain_ && !resized &&
                    backend_->KeepsWindowPicture();
  backend_->Present(windowWidth, windowHeight, part ? &unpresented_ : nullptr);
  unpresented_ = PixelRegion{};
  unpresentedWhole_ = false;
  presentedSize_ = size;
  presentAgain_ = false;
  BindActive();
  return true;
}

// ---- kept pictures

RenderTexturePtr& RenderSystem::ScenePicture() {
  if (scenePicture_ && scenePicture_->Width() == RenderWidth() &&
      scenePicture_->Height() == RenderHeight())
    return scenePicture_;
  if (screenComposed_)
    scenePicture_ = Wrap(backend_->ScreenTarget(), RenderWidth(), RenderHeight(), 24);
  else
    scenePicture_ = CreateRenderTexture(RenderWidth(), RenderHeight(), 24);
  return scenePicture_;
}

void RenderSystem::ForgetScreenComposite() {
  composeSource_.reset();
  composeBloom_.reset();
}

bool RenderSystem::ComposesOnScreen(const std::vector<Camera*>& cameras) {
  composer_ = 0;
  if (!postReady_) return false;
  for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
    Camera& camera = **it;
    if (camera.targetTexture || !camera.IsActiveAndEnabled() || camera.Object().IsRemoved())
      continue;
    // It must draw its own picture whole (a clear, no depth texture of its own) through
    // the post-processing alone.
    auto* p = camera.Object().GetComponent<PostProcessing>();
    if (!p || p->ActivePreset() == PostProcessPreset::OFF || !p->profile ||
        camera.clearFlags != CameraClearFlags::SOLID_COLOR || camera.depthTexture ||
        HasImageEffects(camera))
      return false;
    composer_ = camera.GetHandle().Packed();
    return true;
  }
  return false;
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
  record.items.reserve(opaqueKeys_.size() + transparentKeys_.size());
  record.items = opaqueKeys_;
  record.items.insert(record.items.end(), transparentKeys_.begin(), transparentKeys_.end());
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

void RenderSystem::DecideScene(const std::vector<Camera*>& cameras, size_t from) {
  std::vector<uint64_t> active;
  std::vector<Camera*> screen;
  for (size_t i = from; i < cameras.size(); ++i) {
    Camera* camera = cameras[i];
    if (camera->targetTexture || !camera->IsActiveAndEnabled() || camera->Object().IsRemoved())
      continue;
    active.push_back(camera->GetHandle().Packed());
    screen.push_back(camera);
  }
  // A camera that stopped drawing leaves its picture behind: that is a change of all.
  const bool sameCameras = active == screenCameras_;
  screenCameras_ = std::move(active);
  sceneDraw_ = SceneDraw::WHOLE;
  if (redrawAll_ || !sameCameras) return;
  if (screen.size() == 1 && !HasImageEffects(*screen[0])) {
    // One camera: the part that changed is drawn again.
    auto it = memories_.find(screen[0]->GetHandle().Packed());
    if (it == memories_.end() || !it->second.hasShown) return;
    const CameraRecord now = RecordOf(*screen[0]);
    PixelRegion damage;
    if (!DamageSince(it->second, now, damage)) return;
    if (damage.Empty()) {
      sceneDraw_ = SceneDraw::NONE;
      return;
    }
    // The bloom is made again round each part: parts nearer than that are one.
    if (auto* p = screen[0]->Object().GetComponent<PostProcessing>();
        p && p->ActivePreset() != PostProcessPreset::OFF && postReady_)
      damage.JoinWithin(2 * kBloomReachPixels);
    damage.JoinCheaperThan(kPartCostPixels);
    // A large part costs about what the whole does.
    if (damage.Area() * 2 > WholePicture().Area()) return;
    sceneDamage_ = damage;
    sceneDraw_ = SceneDraw::PART;
    return;
  }
  // Several: they draw over one another, so all of them or none.
  bool changed = false;
  for (Camera* camera : screen) {
    auto it = memories_.find(camera->GetHandle().Packed());
    changed = changed || HasImageEffects(*camera) || it == memories_.end() ||
              !(RecordOf(*camera) == it->second.drawn);
  }
  if (!changed) sceneDraw_ = SceneDraw::NONE;
}

bool RenderSystem::DamageSince(CameraMemory& memory, const CameraRecord& now, PixelRegion& damage) {
  if (!(now.camera == memory.drawn.camera)) return false;
  damage = PixelRegion{};
  const uint64_t mark = frames_ + 1;
  const int width = now.camera.width, height = now.camera.height;
  // What happens outside the picture changes nothing of it.
  auto add = [&](const PixelRect& bounds) { damage.Add(bounds.Clipped(width, height)); };
  auto look = [&](const DrawItem& item, const DrawKey& key, const PixelRect& bounds) {
    auto it = memory.shown.find(item.renderer.Packed());
    if (it == memory.shown.end()) {
      add(bounds);
      return;
    }
    if (!(it->second.key == key)) {
      add(bounds);
      add(it->second.bounds);
    }
    it->second.seen = mark;
  };
  for (size_t i = 0; i < opaque_.size(); ++i) look(opaque_[i], opaqueKeys_[i], opaqueBounds_[i]);
  for (size_t i = 0; i < transparent_.size(); ++i)
    look(transparent_[i], transparentKeys_[i], transparentBounds_[i]);
  // What is gone leaves a hole where it was.
  for (auto& [renderer, shown] : memory.shown)
    if (shown.seen != mark) add(shown.bounds);
  return true;
}

void RenderSystem::RememberShown(CameraMemory& memory) {
  memory.shown.clear();
  for (size_t i = 0; i < opaque_.size(); ++i)
    memory.shown[opaque_[i].renderer.Packed()] = ShownItem{opaqueKeys_[i], opaqueBounds_[i], 0};
  for (size_t i = 0; i < transparent_.size(); ++i)
    memory.shown[transparent_[i].renderer.Packed()] =
        ShownItem{transparentKeys_[i], transparentBounds_[i], 0};
  memory.hasShown = true;
}

PixelRect RenderSystem::BoundsOf(const DrawItem& item, const glm::mat4& viewProjection, int width,
                                 int height) {
  const glm::vec3 lo = item.mesh->BoundsMin(), hi = item.mesh->BoundsMax();
  const glm::mat4 m = viewProjection * item.model;
  glm::vec2 min(1e30f), max(-1e30f);
  for (int corner = 0; corner < 8; ++corner) {
    const glm::vec4 p = m * glm::vec4(corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y,
                                      corner & 4 ? hi.z : lo.z, 1.0f);
    // A corner at or behind the eye has no place on the picture: the mesh may cover any of it.
    if (p.w <= 1e-6f) return PixelRect{-2, -2, width + 2, height + 2};
    const float w = p.w;
    const glm::vec2 ndc(p.x / w, p.y / w);
    min = glm::min(min, ndc);
    max = glm::max(max, ndc);
  }
  // To pixels, with a pixel to spare on every side for the rasterizer's rounding.
  const float x0 = (min.x * 0.5f + 0.5f) * float(width), x1 = (max.x * 0.5f + 0.5f) * float(width);
  const float y0 = (min.y * 0.5f + 0.5f) * float(height),
              y1 = (max.y * 0.5f + 0.5f) * float(height);
  const float limit = 1e7f;
  auto clamp = [&](float v) { return std::clamp(v, -limit, limit); };
  return PixelRect{int(std::floor(clamp(x0))) - 2, int(std::floor(clamp(y0))) - 2,
                   int(std::ceil(clamp(x1))) + 2, int(std::ceil(clamp(y1))) + 2};
}

bool RenderSystem::DrawWithStillPicture(Camera& camera, const CameraView& view,
                                        const RenderTexturePtr& target, int width, int height,
                                        const PixelRegion* parts, bool blankIfNothingStill) {
  if (!target) return false;
  stillItems_.clear();
  movingItems_.clear();
  movingBounds_.clear();
  CameraRecord still;
  for (size_t i = 0; i < opaque_.size(); ++i) {
    if (opaqueStill_[i]) {
      stillItems_.push_back(opaque_[i]);
      still.items.push_back(opaqueKeys_[i]);
    } else {
      movingItems_.push_back(opaque_[i]);
      movingBounds_.push_back(opaqueBounds_[i]);
    }
  }
  CameraMemory& memory = memories_[camera.GetHandle().Packed()];
  if (stillItems_.empty() && !(blankIfNothingStill && parts)) {
    // A picture of the background alone that is no longer wanted (post-processing came
    // on) gives its memory back.
    if (!blankIfNothingStill && memory.stillPicture && memory.still.items.empty()) {
      memory.stillPicture.reset();
      memory.still = CameraRecord{};
    }
    return false;
  }
  still.camera.view = view.view;
  still.camera.projection = view.projection;
  still.camera.background = camera.backgroundColor;
  still.camera.width = width;
  still.camera.height = height;
  if (!memory.stillPicture || memory.stillPicture->Width() != width ||
      memory.stillPicture->Height() != height) {
    memory.stillPicture = CreateRenderTexture(width, height, 24);
    memory.still = CameraRecord{};
  }
  if (redrawAll_ || !(memory.still == still)) {
    // The still picture is always made whole.
    SetActiveTarget(memory.stillPicture);
    backend_->Clear(true, true, camera.backgroundColor);
    backend_->DrawMeshes(view, stillItems_, {});
    TouchActive();
    memory.still = std::move(still);
    SetActiveTarget(target);
  }
  // A copy of the same size (whole, or the part alone) is a plain copy of memory, and the
  // moving meshes cost only what they cover of it.
  ForEachPart(parts, [&](const PixelRect* part) {
    backend_->CopyTarget(memory.stillPicture->TargetId(), target->TargetId(), true, part);
    Scissor(part);
    DrawMeshesMeeting(view, part, movingItems_, movingBounds_);
  });
  Scissor(nullptr);
  return true;
}

PixelRegion RenderSystem::ApplyKeptPostProcess(const PostProcessProfile& profile,
                                               RenderTexture& source, RenderTexture* destination,
                                               CameraMemory& memory, const PixelRegion* damage) {
  const int sw = source.Width(), sh = source.Height();
  const int w = std::max(1, sw / kBloomDivisor), h = std::max(1, sh / kBloomDivisor);
  bool fresh = false;
  for (RenderTexturePtr* t : {&memory.bright, &memory.blurred, &memory.bloom}) {
    if (*t && (*t)->Width() == w && (*t)->Height() == h) continue;
    *t = CreateRenderTexture(w, h, 0);
    fresh = true;
  }
  if (fresh) damage = nullptr;  // nothing of the last bloom is kept
  // Where each pass must be made again, round each part (see kBloomReachPixels).
  const float fx = float(sw) / float(w), fy = float(sh) / float(h);
  const int count = damage ? damage->count : 1;
  BloomRegions r[PixelRegion::kMaxParts];
  for (int i = 0; damage && i < count; ++i) {
    const PixelRect& part = damage->parts[i];
    r[i].bright = PixelRect{int(std::floor(float(part.x0) / fx)) - kBrightReach,
                            int(std::floor(float(part.y0) / fy)) - kBrightReach,
                            int(std::ceil(float(part.x1) / fx)) + kBrightReach,
                            int(std::ceil(float(part.y1) / fy)) + kBrightReach}
                      .Clipped(w, h);
    r[i].blurred = r[i].bright.Grown(kBlurReach, 0).Clipped(w, h);
    r[i].bloom = r[i].blurred.Grown(0, kBlurReach).Clipped(w, h);
    r[i].composite = PixelRect{int(std::floor(float(r[i].bloom.x0 - 1) * fx)),
                               int(std::floor(float(r[i].bloom.y0 - 1) * fy)),
                               int(std::ceil(float(r[i].bloom.x1 + 1) * fx)),
                               int(std::ceil(float(r[i].bloom.y1 + 1) * fy))}
                         .Union(part)
                         .Clipped(sw, sh);
  }
  // Each pass is made for every part before the next pass reads it: a part's blur may reach
  // into another's bright part.
  auto pass = [&](PixelRect BloomRegions::*region, const RenderTexture* from, RenderTexture* to,
                  const Material& material) {
    for (int i = 0; i < count; ++i) {
      Scissor(damage ? &(r[i].*region) : nullptr);
      Blit(from, to, &material);
    }
  };
  brightMaterial_.SetFloat("_Threshold", profile.bloomThreshold);
  brightMaterial_.SetColor("_SourceTexel", glm::vec4(1.0f / float(sw), 1.0f / float(sh), 0, 0));
  pass(&BloomRegions::bright, &source, memory.bright.get(), brightMaterial_);
  blurMaterial_.SetColor("_Direction", glm::vec4(kBloomStepPixels / float(sw), 0, 0, 0));
  pass(&BloomRegions::blurred, memory.bright.get(), memory.blurred.get(), blurMaterial_);
  blurMaterial_.SetColor("_Direction", glm::vec4(0, kBloomStepPixels / float(sh), 0, 0));
  pass(&BloomRegions::bloom, memory.blurred.get(), memory.bloom.get(), blurMaterial_);
  Material& composite = destination ? compositeMaterial_ : screenComposite_;
  composite.SetTexture("_BloomTex", memory.bloom->ColorTexture());
  composite.SetFloat("_BloomIntensity", profile.bloomIntensity);
  composite.SetFloat("_Vignette", profile.vignetteIntensity);
  if (destination) {
    pass(&BloomRegions::composite, &source, destination, composite);
  } else {
    composeSource_ = source.shared_from_this();
    composeBloom_ = memory.bloom;
  }
  Scissor(nullptr);
  PixelRegion changed;
  for (int i = 0; i < count; ++i) changed.Add(damage ? r[i].composite : PixelRect{0, 0, sw, sh});
  return changed;
}

void RenderSystem::Scissor(const PixelRect* rect) {
  if (!rect && !scissorOn_) return;
  scissorOn_ = rect != nullptr;
  backend_->SetScissor(rect);
}

PixelRect RenderSystem::QuadBounds(const ScreenQuad& q, glm::ivec2 quadSpace) const {
  const float sx = float(RenderWidth()) / float(std::max(1, quadSpace.x));
  const float sy = float(RenderHeight()) / float(std::max(1, quadSpace.y));
  // A turned quad is judged by the circle round it.
  const bool turned = std::fmod(std::abs(q.rotationDegrees), 360.0f) > 0.01f;
  const glm::vec2 half = turned ? glm::vec2(glm::length(q.size) * 0.5f) : q.size * 0.5f;
  return PixelRect{int(std::floor((q.center.x - half.x) * sx)) - 2,
                   int(std::floor((q.center.y - half.y) * sy)) - 2,
                   int(std::ceil((q.center.x + half.x) * sx)) + 2,
                   int(std::ceil((q.center.y + half.y) * sy)) + 2};
}

PixelRect RenderSystem::CanvasDamage() const {
  if (pendingQuadSpace_ != shownQuadSpace_) return WholePicture();
  auto bounds = [&](const ScreenQuad& q) { return QuadBounds(q, pendingQuadSpace_); };
  PixelRect damage;
  if (pendingQuads_.size() != shownQuads_.size()) {
    for (const ScreenQuad& q : pendingQuads_) damage = damage.Union(bounds(q));
    for (const ScreenQuad& q : shownQuads_) damage = damage.Union(bounds(q));
    return damage;
  }
  for (size_t i = 0; i < pendingQuads_.size(); ++i)
    if (!(pendingQuads_[i] == shownQuads_[i]) || pendingVersions_[i] != shownVersions_[i])
      damage = damage.Union(bounds(pendingQuads_[i])).Union(bounds(shownQuads_[i]));
  return damage;
}

PixelRect RenderSystem::AlignedToWindow(const PixelRect& rect) const {
  const int width = RenderWidth(), height = RenderHeight();
  if (presentedSize_.x <= 0 || presentedSize_.y <= 0) return WholePicture();
  // Picture pixels per cell: a cell of the picture covers a whole number of window pixels.
  const int cx = width / std::gcd(width, presentedSize_.x);
  const int cy = height / std::gcd(height, presentedSize_.y);
  if (cx > 16 || cy > 16) return WholePicture();
  return PixelRect{rect.x0 / cx * cx, rect.y0 / cy * cy,
                   std::min(width, (rect.x1 + cx - 1) / cx * cx),
                   std::min(height, (rect.y1 + cy - 1) / cy * cy)};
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
