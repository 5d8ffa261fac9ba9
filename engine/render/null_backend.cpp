/*
 * Stands in for a graphics backend by writing down what it is asked to do instead of drawing.
 * Calls go as text into one log, while work that changes a picture is also noted in the content of
 * the bound target, so a target can tell what was drawn into it. Target 0 is the screen, and
 * BindTarget decides where clears, draws, passes and quads are noted. Textures exist only as
 * sizes, owners and user counts, which let targets share a depth texture.
 */
#include "engine/render/null_backend.h"

#include <sstream>

#include "engine/render/material.h"

namespace engine::render {
namespace {

// Uses the stream's default six significant digits, so 0.08f reads as 0.08.
std::string ColorText(const glm::vec4& c) {
  std::ostringstream s;
  s << c.r << ',' << c.g << ',' << c.b << ',' << c.a;
  return s.str();
}

// Long headless runs (replays, benches) must not grow without end: the oldest half of a
// record goes once it is this long.
constexpr size_t kMaxRecords = 20000;

template <class T>
void Trim(std::vector<T>& records) {
  // Dropping half at a time keeps the costly erase at the front rare: record 20001 brings the list
  // down to 10001.
  if (records.size() > kMaxRecords)
    records.erase(records.begin(), records.begin() + static_cast<std::ptrdiff_t>(kMaxRecords / 2));
}

}  // namespace

// A destroyed target is still found, with alive off; null means the id was never known.
const NullBackend::TargetInfo* NullBackend::TargetState(uint32_t id) const {
  auto it = targets_.find(id);
  return it == targets_.end() ? nullptr : &it->second;
}

const NullBackend::TextureInfo* NullBackend::Texture(TextureId id) const {
  auto it = textures_.find(id.id);
  return it == textures_.end() ? nullptr : &it->second;
}

void NullBackend::Note(std::string text) {
  // The running number sets apart two notes with the same text, so a target that was drawn again
  // differs from one left alone.
  Content().push_back(std::move(text) + " #" + std::to_string(++sequence_));
  Trim(Content());
}

// Clears the log only. Targets, textures, their contents and the running number stay, so notes
// made later still get new numbers.
void NullBackend::ClearRecords() {
  cameraRenders_.clear();
  calls_.clear();
  screenQuads_ = 0;
}

void NullBackend::SetScreenSize(int width, int height, int depthBits) {
  // The screen picture's textures go with a new size or depth, once no target draws with
  // them.
  auto screen = targetTextures_.find(0);
  if (screen != targetTextures_.end() &&
      (width != screenWidth_ || height != screenHeight_ || depthBits != screenDepthBits_)) {
    for (TextureId texture : {screen->second.color, screen->second.depth}) {
      if (!texture) continue;
      TextureInfo& info = textures_[texture.id];
      // A depth texture shared with another target still has a user here and stays alive.
      if (--info.users <= 0) info.alive = false;
    }
    // The next ScreenTarget call makes new textures from the size stored below.
    targetTextures_.erase(screen);
  }
  screenWidth_ = width;
  screenHeight_ = height;
  screenDepthBits_ = depthBits;
  targets_[0].width = width;
  targets_[0].height = height;
}

// The owner is the id of the target the texture is made for. Zero stands both for textures on
// their own and for the screen's, which DestroyTexture has to tell apart.
TextureId NullBackend::NewTexture(int width, int height, uint32_t owner) {
  TextureId id{nextTexture_++};
  textures_[id.id] = TextureInfo{width, height, owner, true};
  return id;
}

RenderBackend::Target NullBackend::CreateTarget(int width, int height, int depthBits) {
  Target t;
  t.id = nextTarget_++;
  t.color = NewTexture(width, height, t.id);
  // Without depth bits the id stays empty, and the loops over a target's textures skip it.
  if (depthBits > 0) t.depth = NewTexture(width, height, t.id);
  for (TextureId texture : {t.color, t.depth})
    if (texture) textures_[texture.id].users = 1;
  targets_[t.id] = TargetInfo{width, height, true, {}};
  targetTextures_[t.id] = t;
  calls_.push_back("create " + std::to_string(t.id));
  return t;
}

RenderBackend::Target NullBackend::ScreenTarget() {
  // The textures are made on the first request and handed out again until SetScreenSize drops
  // them.
  auto it = targetTextures_.find(0);
  if (it != targetTextures_.end()) return it->second;
  Target t;
  t.color = NewTexture(screenWidth_, screenHeight_, 0);
  if (screenDepthBits_ > 0) t.depth = NewTexture(screenWidth_, screenHeight_, 0);
  for (TextureId texture : {t.color, t.depth})
    if (texture) textures_[texture.id].users = 1;
  targetTextures_[0] = t;
  return t;
}

RenderBackend::Target NullBackend::CreateTargetSharingDepth(int width, int height,
                                                            uint32_t depthOf) {
  auto from = targetTextures_.find(depthOf);
  const TextureInfo* depth = from == targetTextures_.end() ? nullptr : Texture(from->second.depth);
  // A depth texture that is absent, dead or of another size can't be shared, so the target gets
  // one of its own. This also happens for the screen before ScreenTarget has made its textures.
  if (!depth || !depth->alive || depth->width != width || depth->height != height)
    return CreateTarget(width, height, 24);
  Target t = CreateTarget(width, height, 0);
  t.depth = from->second.depth;
  // With two users the depth outlives whichever target is destroyed first and dies with the
  // second.
  ++textures_[t.depth.id].users;
  // CreateTarget stored the target without a depth; it is stored again so that DestroyTarget finds
  // the shared one and gives it up.
  targetTextures_[t.id] = t;
  // Extends the "create" entry that CreateTarget has just logged, so nothing may be logged in
  // between.
  calls_.back() += " depth of " + std::to_string(depthOf);
  return t;
}

void NullBackend::DestroyTarget(uint32_t target) {
  auto it = targets_.find(target);
  // The screen can't be destroyed, and unknown ids are ignored.
  if (it == targets_.end() || target == 0) return;
  it->second.alive = false;
  // Its textures go with the last target drawing with them.
  const Target& t = targetTextures_[target];
  for (TextureId texture : {t.color, t.depth}) {
    if (!texture) continue;
    TextureInfo& info = textures_[texture.id];
    if (--info.users <= 0) info.alive = false;
  }
  // Only the textures are forgotten. The entry in targets_ stays, so the content can still be read
  // after the target is gone.
  targetTextures_.erase(target);
  if (bound_ == target) bound_ = 0;
  calls_.push_back("destroy " + std::to_string(target));
}

void NullBackend::BindTarget(uint32_t target) {
  // An unknown or destroyed target binds the screen instead. The count comes first because the
  // index operator would create an entry for an unknown id.
  bound_ = targets_.count(target) && targets_[target].alive ? target : 0;
}

void NullBackend::Clear(bool clearDepth, bool clearColor, const glm::vec4& color) {
  std::string text = "clear";
  if (clearDepth) text += " depth";
  if (clearColor) text += " color " + ColorText(color);
  // Puts the target's id behind the word "clear", as in "clear 3 depth"; the note leaves it out
  // because it already belongs to that target.
  calls_.push_back("clear " + std::to_string(bound_) + text.substr(5));
  // Only a whole clear forgets what the target held.
  if (clearDepth && clearColor) Content().clear();
  // Comes after the content is emptied, so a whole clear leaves its own note as the first one. A
  // clear of neither part is logged but not noted.
  if (clearColor || clearDepth) Note(text);
}

void NullBackend::DrawMeshes(const CameraView& view, const std::vector<DrawItem>& opaque,
                             const std::vector<DrawItem>& transparent) {
  CameraRender record;
  record.camera = view.camera;
  record.objectName = view.objectName ? *view.objectName : std::string();
  record.frame = view.frame;
  record.target = bound_;
  // Opaque items come first, each list in the order given, so the record shows the drawing order.
  // Every item needs a material, as its name is what is recorded.
  for (const auto* list : {&opaque, &transparent}) {
    for (const DrawItem& item : *list) {
      record.materials.push_back(item.material->Name());
      Note("draw " + item.material->Name() + " by " + record.objectName + " @" +
           std::to_string(view.frame));
    }
  }
  // Must come before the record is moved away below. Twelve items by an object named Main on the
  // screen read "camera Main -> 0 x12".
  calls_.push_back("camera " + record.objectName + " -> " + std::to_string(bound_) + " x" +
                   std::to_string(record.materials.size()));
  cameraRenders_.push_back(std::move(record));
  Trim(cameraRenders_);
  Trim(calls_);
}

void NullBackend::FullScreenPass(const Material& material, TextureId source,
                                 const GlobalTextures& globals) {
  std::string text = "pass " + material.Shader() + " src=" + std::to_string(source.id);
  auto depth = globals.find(kCameraDepthTextureProperty);
  if (depth != globals.end()) text += " depth=" + std::to_string(depth->second.id);
  // The log reads "pass 2 Hidden/Copy src=5" where the note on target 2 reads "pass Hidden/Copy
  // src=5".
  calls_.push_back("pass " + std::to_string(bound_) + text.substr(4));
  Note(text);
  Trim(calls_);
}

void NullBackend::CopyTarget(uint32_t source, uint32_t destination, bool depth,
                             const PixelRect* part) {
  // Logged before the targets are looked up, so a copy that names an unknown one still shows in
  // the log.
  calls_.push_back("copy " + std::to_string(source) + " -> " + std::to_string(destination) +
                   (depth ? " depth" : "") +
                   (part ? " part " + std::to_string(part->x0) + "," + std::to_string(part->y0) +
                               " " + std::to_string(part->x1) + "," + std::to_string(part->y1)
                         : std::string()));
  Trim(calls_);
  auto from = targets_.find(source);
  if (from == targets_.end() || !targets_.count(destination)) return;
  const std::vector<std::string> content = from->second.content;
  BindTarget(destination);
  // The destination's notes are replaced by the source's with their old numbers, and the copy adds
  // one of its own. The destination stays bound afterwards.
  Content() = content;
  Note("copy of " + std::to_string(source));
}

void NullBackend::PrepareShader(const std::string& shader, bool emission) {
  calls_.push_back("prepare " + shader + (emission ? " +E" : ""));
  Trim(calls_);
}

// Without a region the entry is just "present"; otherwise the corners of each part follow. The
// size is not recorded.
void NullBackend::Present(int, int, const PixelRegion* region) {
  std::string text = "present";
  if (region) {
    text += " part";
    for (int i = 0; i < region->count; ++i) {
      const PixelRect& r = region->parts[i];
      text += " " + std::to_string(r.x0) + "," + std::to_string(r.y0) + " " + std::to_string(r.x1) +
              "," + std::to_string(r.y1);
    }
  }
  calls_.push_back(text);
  Trim(calls_);
}

// The rectangle is logged but not applied: later draws are noted in full.
void NullBackend::SetScissor(const PixelRect* rect) {
  calls_.push_back(rect ? "scissor " + std::to_string(rect->x0) + "," + std::to_string(rect->y0) +
                              " " + std::to_string(rect->x1) + "," + std::to_string(rect->y1)
                        : std::string("scissor off"));
  Trim(calls_);
}

TextureId NullBackend::CreateTexture(int width, int height, const uint8_t*) {
  return NewTexture(width, height, 0);
}

// The pixels are not looked at, so only a new size leaves a trace.
void NullBackend::UpdateTexture(TextureId texture, int width, int height, const uint8_t*) {
  auto it = textures_.find(texture.id);
  if (it == textures_.end()) return;
  it->second.width = width;
  it->second.height = height;
}

void NullBackend::DestroyTexture(TextureId texture) {
  auto it = textures_.find(texture.id);
  auto screen = targetTextures_.find(0);
  // A target's textures, the screen's among them, go with their target.
  const bool ofScreen = screen != targetTextures_.end() &&
                        (screen->second.color == texture || screen->second.depth == texture);
  if (it != textures_.end() && it->second.owner == 0 && !ofScreen) it->second.alive = false;
}

void NullBackend::DrawScreenQuads(const ScreenQuad*, size_t count) {
  // Only the number of quads is kept, as a total here and per call in the log and the note.
  screenQuads_ += count;
  calls_.push_back("quads " + std::to_string(bound_) + " x" + std::to_string(count));
  Note("quads x" + std::to_string(count));
  Trim(calls_);
}

}  // namespace engine::render
