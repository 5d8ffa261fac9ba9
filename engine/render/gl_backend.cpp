#include "engine/render/gl_backend.h"

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>  // WebGL 2, which is OpenGL ES 3.0: no loader needed
#else
#include <epoxy/gl.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/gl_shaders.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine::render {
namespace {

#ifdef __EMSCRIPTEN__
bool IsDesktopGl() {
  return false;
}
#else
bool IsDesktopGl() {
  return epoxy_is_desktop_gl();
}
#endif

// The light of the flat look: straight from the camera, so a face turned to it keeps its
// exact colour and faces seen at a slant darken a little.
const glm::vec3 kLightDirection{0.0f, 0.0f, -1.0f};
constexpr float kShade = 0.35f;
constexpr uint64_t kMeshCacheFrames = 600;  // unused meshes are dropped after this

struct Program {
  GLuint id = 0;
  // The uniforms every mesh draw sets, looked up once at link time.
  GLint mvp = -1, normalMatrix = -1, uvRect = -1, tint = -1, lit = -1, lightDirection = -1,
        shade = -1, mainTex = -1, hasTexture = -1, color = -1, emission = -1;
  std::unordered_map<std::string, GLint> locations;
  GLint Location(const std::string& name) {
    auto it = locations.find(name);
    if (it != locations.end()) return it->second;
    GLint loc = glGetUniformLocation(id, name.c_str());
    locations.emplace(name, loc);
    return loc;
  }
};

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  uint64_t version = 0;
  GLsizei indexCount = 0;
  uint64_t lastUsed = 0;
};

struct GlTarget {
  GLuint fbo = 0, color = 0, depth = 0;
  int width = 0, height = 0;
};

GLuint Compile(GLenum type, const std::string& source) {
  GLuint shader = glCreateShader(type);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    glDeleteShader(shader);
    throw std::runtime_error(std::string("shader does not compile: ") + log);
  }
  return shader;
}

// The bound vertex array reads the bound buffer as mesh vertices: position, normal, colour
// and uv, twelve floats each.
void DescribeMeshVertices() {
  const GLsizei stride = 12 * sizeof(float);
  const int sizes[4] = {3, 3, 4, 2};
  size_t offset = 0;
  for (GLuint a = 0; a < 4; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offset * sizeof(float)));
    offset += static_cast<size_t>(sizes[a]);
  }
}

// One vertex in that layout.
void AppendMeshVertex(std::vector<float>& data, const glm::vec3& p, const glm::vec3& n,
                      const glm::vec4& c, const glm::vec2& uv) {
  data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, c.r, c.g, c.b, c.a, uv.x, uv.y});
}

class GlBackend final : public RenderBackend {
 public:
  GlBackend() {
    header_ = IsDesktopGl() ? "#version 330 core\n" : "#version 300 es\n";
    GLint maxTexture = 0, maxRenderbuffer = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxRenderbuffer);
    maxTargetSize_ = std::max(64, std::min(maxTexture, maxRenderbuffer));
    glGenVertexArrays(1, &emptyVao_);
    glGenVertexArrays(1, &quadVao_);
    glGenBuffers(1, &quadVbo_);
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(4 * sizeof(float)));
    glBindVertexArray(0);
    const uint8_t white[4] = {255, 255, 255, 255};
    white_ = CreateTexture(1, 1, white);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Only a software rasterizer on the desktop is trusted to keep the window's picture.
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string name = renderer ? renderer : "";
    softwareRasterizer_ = IsDesktopGl() && (name.find("llvmpipe") != std::string::npos ||
                                            name.find("softpipe") != std::string::npos);
  }

  ~GlBackend() override {
    for (auto& [id, m] : meshes_) FreeMesh(m);
    for (auto& [id, t] : targets_) FreeTarget(t);
    for (auto& [key, p] : programs_) glDeleteProgram(p.id);
    glDeleteTextures(1, &white_.id);
    glDeleteBuffers(1, &quadVbo_);
    glDeleteVertexArrays(1, &quadVao_);
    glDeleteVertexArrays(1, &emptyVao_);
    if (batchVao_) {
      glDeleteBuffers(1, &batchVbo_);
      glDeleteBuffers(1, &batchIbo_);
      glDeleteVertexArrays(1, &batchVao_);
    }
  }

  // The screen picture is made when it is first drawn into or shown (Screen): while a
  // scene is built its size may change a few times before anything is drawn.
  void SetScreenSize(int width, int height, int depthBits) override {
    if (screenSize_ == glm::ivec2(width, height) && screenDepthBits_ == depthBits) return;
    screenSize_ = {width, height};
    screenDepthBits_ = depthBits;
    FreeTarget(targets_[0]);
    bound_ = ~0u;
  }

  Target CreateTarget(int width, int height, int depthBits) override {
    uint32_t id = nextTarget_++;
    GlTarget t = MakeTarget(width, height, depthBits);
    targets_[id] = t;
    bound_ = ~0u;
    return Target{id, TextureId{t.color}, TextureId{t.depth}};
  }

  Target CreateTargetSharingDepth(int width, int height, uint32_t depthOf) override {
    auto from = targets_.find(depthOf);
    if (from == targets_.end() || !from->second.depth || from->second.width != width ||
        from->second.height != height)
      return CreateTarget(width, height, 24);
    uint32_t id = nextTarget_++;
    GlTarget t = MakeTarget(width, height, 0, from->second.depth);
    targets_[id] = t;
    bound_ = ~0u;
    return Target{id, TextureId{t.color}, TextureId{t.depth}};
  }

  Target ScreenTarget() override {
    const GlTarget& screen = Screen();
    return Target{0, TextureId{screen.color}, TextureId{screen.depth}};
  }

  void DestroyTarget(uint32_t target) override {
    auto it = targets_.find(target);
    if (it == targets_.end() || target == 0) return;
    FreeTarget(it->second);
    targets_.erase(it);
    if (bound_ == target) bound_ = ~0u;
  }

  void BindTarget(uint32_t target) override {
    auto it = targets_.find(target);
    if (it == targets_.end() || target == 0) {
      Screen();
      it = targets_.find(0);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, it->second.fbo);
    glViewport(0, 0, it->second.width, it->second.height);
    bound_ = it->first;
    boundSize_ = {it->second.width, it->second.height};
  }

  void Clear(bool clearDepth, bool clearColor, const glm::vec4& color) override {
    GLbitfield mask = 0;
    if (clearColor) {
      glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
      glClearColor(color.r, color.g, color.b, color.a);
      mask |= GL_COLOR_BUFFER_BIT;
    }
    if (clearDepth) {
      glDepthMask(GL_TRUE);
      ClearDepthToFar();
      mask |= GL_DEPTH_BUFFER_BIT;
    }
    if (mask) glClear(mask);
  }

  void DrawMeshes(const CameraView& view, const std::vector<DrawItem>& opaque,
                  const std::vector<DrawItem>& transparent) override {
    glm::mat4 viewProjection = view.projection * view.view;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    for (size_t i = 0; i < opaque.size();) {
      const size_t run = BatchRun(opaque, i, viewProjection);
      if (run > 1)
        DrawBatchNow(opaque.data() + i, run, viewProjection);
      else
        DrawItemNow(opaque[i], viewProjection, true);
      i += run;
    }
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const DrawItem& item : transparent) DrawItemNow(item, viewProjection, false);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    ++drawFrame_;
  }

  void FullScreenPass(const Material& material, TextureId source,
                      const GlobalTextures& globals) override {
    Program& p = ProgramFor(material.Shader());
    glUseProgram(p.id);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    int unit = 0;
    auto bind = [&](const std::string& name, TextureId texture) {
      GLint loc = p.Location(name);
      if (loc < 0) return;
      glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
      glBindTexture(GL_TEXTURE_2D, texture ? texture.id : white_.id);
      glUniform1i(loc, unit);
      ++unit;
    };
    bind(kMainTexProperty, source);
    glUniform1i(p.Location("uHasTexture"), source ? 1 : 0);
    for (const auto& [name, texture] : material.Textures())
      if (name != kMainTexProperty) bind(name, texture);
    for (const auto& [name, texture] : globals)
      if (!material.Textures().count(name)) bind(name, texture);
    SetMaterialValues(p, material);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glActiveTexture(GL_TEXTURE0);
    glDepthMask(GL_TRUE);
  }

  void CopyTarget(uint32_t source, uint32_t destination, bool depth,
                  const PixelRect* part) override {
    if (source == 0 || destination == 0) Screen();
    auto from = targets_.find(source), to = targets_.find(destination);
    if (from == targets_.end() || to == targets_.end() || source == destination) return;
    const GlTarget& s = from->second;
    const GlTarget& d = to->second;
    const bool same = s.width == d.width && s.height == d.height;
    GLbitfield mask = GL_COLOR_BUFFER_BIT;
    // Depth is copied only pixel for pixel, between targets that both have it.
    if (depth && same && s.depth && d.depth) mask |= GL_DEPTH_BUFFER_BIT;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, d.fbo);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    // A copy is never cut by the scissor: an uncut one of the same size is a plain copy of
    // memory in a software rasterizer, a cut one runs a shader.
    glDisable(GL_SCISSOR_TEST);
    if (part && same)
      glBlitFramebuffer(part->x0, part->y0, part->x1, part->y1, part->x0, part->y0, part->x1,
                        part->y1, mask, GL_NEAREST);
    else
      glBlitFramebuffer(0, 0, s.width, s.height, 0, 0, d.width, d.height, mask,
                        same ? GL_NEAREST : GL_LINEAR);
    ApplyScissor();
    BindTarget(destination);
  }

  // Emission is a switch of the one mesh program, not a program of its own.
  void PrepareShader(const std::string& shader, bool /*emission*/) override { ProgramFor(shader); }

  void SetQuadSpace(int width, int height) override {
    quadSpace_ = {std::max(1, width), std::max(1, height)};
  }

  void Present(int windowWidth, int windowHeight, const PixelRegion* region) override {
    GlTarget& screen = Screen();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, windowWidth, windowHeight);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // The picture is drawn over the window as one screen quad, by the canvas's program,
    // rather than blitted: a software rasterizer turns a blit into the window (whose rows
    // it keeps the other way up) into a draw through programs of its own, built on the
    // first blit, which would hold up the first frame; and the canvas's program is there
    // anyway (each program costs the software rasterizer memory). Stretched over the
    // whole window: cameras and the canvas already work in the window's proportions, only
    // the pixel count differs.
    const bool same = screen.width == windowWidth && screen.height == windowHeight;
    Program& p = ProgramFor("Hidden/ScreenQuad");
    glUseProgram(p.id);
    glUniform2f(p.Location("uScreenSize"), static_cast<float>(windowWidth),
                static_cast<float>(windowHeight));
    glUniform1i(p.Location(kMainTexProperty), 0);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, screen.color);
    const GLint filter = same ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    ScreenQuad window;
    window.size = {static_cast<float>(windowWidth), static_cast<float>(windowHeight)};
    window.center = window.size * 0.5f;
    quadVertices_.clear();
    AppendQuad(window);
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadVertices_.size() * sizeof(float)),
                 quadVertices_.data(), GL_STREAM_DRAW);
    const GLsizei windowVertices = static_cast<GLsizei>(quadVertices_.size() / 8);
    if (region && keepsWindowPicture_) {
      // A part, on whole cells of both grids (the caller's), so its pixels are the very
      // ones a whole picture would give.
      auto toWindow = [](int v, int from, int to) {
        return int((long long)v * to / std::max(1, from));
      };
      glEnable(GL_SCISSOR_TEST);
      for (int i = 0; i < region->count; ++i) {
        const PixelRect& r = region->parts[i];
        const int x0 = toWindow(r.x0, screen.width, windowWidth);
        const int y0 = toWindow(r.y0, screen.height, windowHeight);
        glScissor(x0, y0, toWindow(r.x1, screen.width, windowWidth) - x0,
                  toWindow(r.y1, screen.height, windowHeight) - y0);
        glDrawArrays(GL_TRIANGLES, 0, windowVertices);
      }
    } else {
      glDisable(GL_SCISSOR_TEST);
      WatchWindowPicture(windowWidth, windowHeight, false);
      glDrawArrays(GL_TRIANGLES, 0, windowVertices);
      WatchWindowPicture(windowWidth, windowHeight, true);
    }
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDepthMask(GL_TRUE);
    windowSize_ = {windowWidth, windowHeight};
    bound_ = ~0u;
    ApplyScissor();
    SweepMeshes();
    ReportGlErrors();
  }

  bool KeepsWindowPicture() const override { return keepsWindowPicture_; }

  void SetScissor(const PixelRect* rect) override {
    scissorOn_ = rect != nullptr;
    if (rect) scissor_ = *rect;
    ApplyScissor();
  }

  bool ReadPresented(std::vector<uint8_t>& rgba, int& width, int& height) override {
    if (windowSize_.x <= 0 || windowSize_.y <= 0) return false;
    width = windowSize_.x;
    height = windowSize_.y;
    std::vector<uint8_t> flipped(static_cast<size_t>(width) * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    rgba.resize(flipped.size());
    size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
      std::memcpy(&rgba[static_cast<size_t>(y) * row],
                  &flipped[static_cast<size_t>(height - 1 - y) * row], row);
    bound_ = ~0u;
    return true;
  }

  TextureId CreateTexture(int width, int height, const uint8_t* rgba) override {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    Upload(width, height, rgba);
    return TextureId{id};
  }

  void UpdateTexture(TextureId texture, int width, int height, const uint8_t* rgba) override {
    if (!texture || IsTargetTexture(texture)) return;
    glBindTexture(GL_TEXTURE_2D, texture.id);
    Upload(width, height, rgba);
  }

  void DestroyTexture(TextureId texture) override {
    if (!texture || texture == white_ || IsTargetTexture(texture)) return;
    glDeleteTextures(1, &texture.id);
  }

  void DrawScreenQuads(const ScreenQuad* quads, size_t count) override {
    if (count == 0) return;
    Program& p = ProgramFor("Hidden/ScreenQuad");
    glUseProgram(p.id);
    glUniform2f(p.Location("uScreenSize"), static_cast<float>(quadSpace_.x),
                static_cast<float>(quadSpace_.y));
    glUniform1i(p.Location(kMainTexProperty), 0);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    glActiveTexture(GL_TEXTURE0);
    // Consecutive quads of one texture go in one draw.
    size_t start = 0;
    while (start < count) {
      TextureId texture = quads[start].texture;
      size_t end = start;
      quadVertices_.clear();
      while (end < count && quads[end].texture == texture) AppendQuad(quads[end++]);
      glBindTexture(GL_TEXTURE_2D, texture ? texture.id : white_.id);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadVertices_.size() * sizeof(float)),
                   quadVertices_.data(), GL_STREAM_DRAW);
      glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(quadVertices_.size() / 8));
      start = end;
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  }

 private:
  void ApplyScissor() {
    if (!scissorOn_) {
      glDisable(GL_SCISSOR_TEST);
      return;
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(scissor_.x0, scissor_.y0, std::max(0, scissor_.x1 - scissor_.x0),
              std::max(0, scissor_.y1 - scissor_.y0));
  }

  // Whether the window's back buffer still holds, at the next whole present, what the last
  // one put there: a software rasterizer that copies its picture to the window keeps it,
  // and then only the part that changed needs showing. Looked at on the first few presents
  // through a strip of pixels (`after`: the strip just drawn, else the one found before
  // drawing); anything else never shows a part.
  void WatchWindowPicture(int windowWidth, int windowHeight, bool after) {
    if (watchedPresents_ >= kWatchedPresents || !softwareRasterizer_) return;
    // Before the first present there is nothing to compare with.
    if (!after && lastStrip_.empty()) return;
    const int width = std::min(windowWidth, 64), y = windowHeight / 2;
    std::vector<uint8_t> strip(size_t(width) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glReadPixels(0, y, width, 1, GL_RGBA, GL_UNSIGNED_BYTE, strip.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, targets_[0].fbo);
    if (after) {
      lastStrip_ = std::move(strip);
      ++watchedPresents_;
      return;
    }
    if (strip != lastStrip_) {
      softwareRasterizer_ = false;  // it did not keep it: never a part
      keepsWindowPicture_ = false;
      return;
    }
    if (++keptStrips_ >= 2) keepsWindowPicture_ = true;
  }

  // A GL error is a fault of ours: said once per kind on stderr, so that a screenshot
  // run's log shows it, without stopping the game.
  void ReportGlErrors() {
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
      if (reportedErrors_.insert(e).second)
        std::fprintf(stderr, "chromawalk: OpenGL error 0x%04x in a frame\n",
                     static_cast<unsigned>(e));
    }
  }

  // The float form is core only from GL 4.1 (and in ES); 3.3 has the double one.
  static void ClearDepthToFar() {
#ifdef __EMSCRIPTEN__
    glClearDepthf(1.0f);
#else
    if (IsDesktopGl())
      glClearDepth(1.0);
    else
      glClearDepthf(1.0f);
#endif
  }

  void Upload(int width, int height, const uint8_t* rgba) {
    // Stored bottom row first, like render textures, so uv (0, 0) is the bottom-left of
    // every picture.
    std::vector<uint8_t> rows(static_cast<size_t>(width) * height * 4, 255);
    if (rgba) {
      size_t row = static_cast<size_t>(width) * 4;
      for (int y = 0; y < height; ++y)
        std::memcpy(&rows[static_cast<size_t>(height - 1 - y) * row],
                    rgba + static_cast<size_t>(y) * row, row);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rows.data());
  }

  bool IsTargetTexture(TextureId texture) const {
    for (const auto& [id, t] : targets_)
      if (t.color == texture.id || t.depth == texture.id) return true;
    return false;
  }

  void AppendQuad(const ScreenQuad& q) {
    float a = glm::radians(q.rotationDegrees);
    glm::vec2 ax{std::cos(a), std::sin(a)}, ay{-std::sin(a), std::cos(a)};
    glm::vec2 h = q.size * 0.5f;
    auto corner = [&](float sx, float sy, float u, float v) {
      glm::vec2 p = q.center + ax * (sx * h.x) + ay * (sy * h.y);
      quadVertices_.insert(quadVertices_.end(),
                           {p.x, p.y, u, v, q.color.r, q.color.g, q.color.b, q.color.a});
    };
    float u0 = q.uv.x, v0 = q.uv.y, u1 = q.uv.z, v1 = q.uv.w;
    corner(-1, -1, u0, v0);
    corner(1, -1, u1, v0);
    corner(1, 1, u1, v1);
    corner(-1, -1, u0, v0);
    corner(1, 1, u1, v1);
    corner(-1, 1, u0, v1);
  }

  GlTarget& Screen() {
    GlTarget& screen = targets_[0];
    if (!screen.fbo) {
      screen = MakeTarget(screenSize_.x, screenSize_.y, screenDepthBits_);
      bound_ = ~0u;
    }
    return screen;
  }

  // With `sharedDepth` the target draws with that depth texture (of the same size) rather
  // than one of its own.
  GlTarget MakeTarget(int width, int height, int depthBits, GLuint sharedDepth = 0) {
    // A request beyond what the driver can hold (a huge resolution request) gets the
    // largest target it can, rather than an incomplete one.
    GlTarget t;
    t.width = std::clamp(width, 1, maxTargetSize_);
    t.height = std::clamp(height, 1, maxTargetSize_);
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glGenTextures(1, &t.color);
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    if (sharedDepth) {
      t.depth = sharedDepth;
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, t.depth, 0);
    } else if (depthBits > 0) {
      glGenTextures(1, &t.depth);
      glBindTexture(GL_TEXTURE_2D, t.depth);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, t.width, t.height, 0, GL_DEPTH_COMPONENT,
                   GL_UNSIGNED_INT, nullptr);
      // Depth textures are read exactly (ES allows nothing else).
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, t.depth, 0);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
      throw std::runtime_error("render target " + std::to_string(width) + "x" +
                               std::to_string(height) + " is not complete");
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    ClearDepthToFar();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    ApplyScissor();
    return t;
  }

  void FreeTarget(GlTarget& t) {
    if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
    if (t.color) glDeleteTextures(1, &t.color);
    // A depth texture goes with the last target that draws with it.
    const bool depthShared = t.depth && std::any_of(targets_.begin(), targets_.end(), [&](auto& e) {
                               return &e.second != &t && e.second.depth == t.depth;
                             });
    if (t.depth && !depthShared) glDeleteTextures(1, &t.depth);
    t = GlTarget{};
  }

  static void FreeMesh(GpuMesh& m) {
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
    glDeleteVertexArrays(1, &m.vao);
  }

  void SweepMeshes() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
      if (drawFrame_ - it->second.lastUsed > kMeshCacheFrames) {
        FreeMesh(it->second);
        it = meshes_.erase(it);
      } else {
        ++it;
      }
    }
  }

  GpuMesh& Upload(const Mesh& mesh) {
    GpuMesh& m = meshes_[mesh.Id()];
    m.lastUsed = drawFrame_;
    if (m.vao && m.version == mesh.Version()) return m;
    if (!m.vao) {
      glGenVertexArrays(1, &m.vao);
      glGenBuffers(1, &m.vbo);
      glGenBuffers(1, &m.ibo);
    }
    const size_t n = mesh.VertexCount();
    std::vector<float> data;
    data.reserve(n * 12);
    for (size_t i = 0; i < n; ++i) {
      const glm::vec3& p = mesh.Vertices()[i];
      const glm::vec3& no = mesh.Normals()[i];
      const glm::vec4& c = mesh.Colors()[i];
      const glm::vec2& uv = mesh.Uvs()[i];
      AppendMeshVertex(data, p, no, c, uv);
    }
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.Triangles().size() * sizeof(uint32_t)),
                 mesh.Triangles().data(), GL_STATIC_DRAW);
    DescribeMeshVertices();
    m.indexCount = static_cast<GLsizei>(mesh.Triangles().size());
    m.version = mesh.Version();
    return m;
  }

  // A closed mesh drawn opaque leaves out its faces turned away from the camera, always
  // behind its others (they cost a software rasterizer as much as the faces seen).
  static void CullFor(const Mesh& mesh, const glm::mat4& mvp, bool opaque) {
    if (opaque && mesh.Closed()) {
      glEnable(GL_CULL_FACE);
      glCullFace(GL_BACK);
      // A mirroring placement (or view) turns the winding over.
      glFrontFace(glm::determinant(glm::mat3(mvp)) < 0.0f ? GL_CW : GL_CCW);
    } else {
      glDisable(GL_CULL_FACE);
    }
  }

  static TextureId TextureOf(const DrawItem& item) {
    return item.texture ? item.texture : item.material->MainTexture();
  }

  // Sets what every mesh draw of `material` reads; the mesh's own placement is the caller's.
  Program& UseMaterial(const Material& material, TextureId texture) {
    Program& p = ProgramFor(material.Shader());
    glUseProgram(p.id);
    glUniform1i(p.lit, material.Shader() == shaders::kLit ? 1 : 0);
    glUniform3fv(p.lightDirection, 1, glm::value_ptr(kLightDirection));
    glUniform1f(p.shade, kShade);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture ? texture.id : white_.id);
    glUniform1i(p.mainTex, 0);
    glUniform1i(p.hasTexture, texture ? 1 : 0);
    glUniform1i(p.emission, material.IsKeywordEnabled(kEmissionKeyword) ? 1 : 0);
    SetMaterialValues(p, material);
    if (!material.HasColor(kColorProperty)) glUniform4f(p.color, 1, 1, 1, 1);
    return p;
  }

  // `opaque`: drawn without blending (and so without the hidden faces of a closed mesh).
  void DrawItemNow(const DrawItem& item, const glm::mat4& viewProjection, bool opaque) {
    Program& p = UseMaterial(*item.material, TextureOf(item));
    glm::mat4 mvp = viewProjection * item.model;
    CullFor(*item.mesh, mvp, opaque);
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
    glUniformMatrix4fv(p.mvp, 1, GL_FALSE, glm::value_ptr(mvp));
    glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform4fv(p.uvRect, 1, glm::value_ptr(item.uvRect));
    glUniform4fv(p.tint, 1, glm::value_ptr(item.tint));
    GpuMesh& m = Upload(*item.mesh);
    glBindVertexArray(m.vao);
    glDrawElements(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr);
  }

  // How many opaque items from `first` on can be drawn as one: small meshes one after
  // another with the same material and texture, culled alike. A figure's parts are a run.
  static size_t BatchRun(const std::vector<DrawItem>& items, size_t first,
                         const glm::mat4& viewProjection) {
    auto mirrored = [&](const DrawItem& item) {
      return item.mesh->Closed() && glm::determinant(glm::mat3(viewProjection * item.model)) < 0.0f;
    };
    const DrawItem& a = items[first];
    if (a.mesh->VertexCount() > kBatchVertices) return 1;
    const bool aMirrored = mirrored(a);
    size_t vertices = a.mesh->VertexCount();
    size_t end = first + 1;
    for (; end < items.size(); ++end) {
      const DrawItem& b = items[end];
      vertices += b.mesh->VertexCount();
      if (b.material != a.material || TextureOf(b) != TextureOf(a) ||
          b.mesh->Closed() != a.mesh->Closed() || mirrored(b) != aMirrored ||
          vertices > kBatchVertices)
        break;
    }
    return end - first;
  }

  // Draws `count` items as one mesh: each placed, tinted and mapped on the way into a
  // buffer of this draw, so the parts of a figure cost one draw rather than one each.
  void DrawBatchNow(const DrawItem* items, size_t count, const glm::mat4& viewProjection) {
    Program& p = UseMaterial(*items[0].material, TextureOf(items[0]));
    CullFor(*items[0].mesh, viewProjection * items[0].model, true);
    batchVertices_.clear();
    batchIndices_.clear();
    for (size_t k = 0; k < count; ++k) {
      const DrawItem& item = items[k];
      const Mesh& mesh = *item.mesh;
      const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
      const auto base = static_cast<uint32_t>(batchVertices_.size() / 12);
      for (size_t i = 0; i < mesh.VertexCount(); ++i) {
        // Placements are affine: w stays 1.
        const glm::vec3 at = glm::vec3(item.model * glm::vec4(mesh.Vertices()[i], 1.0f));
        const glm::vec3 n = normalMatrix * mesh.Normals()[i];
        const glm::vec4 c = mesh.Colors()[i] * item.tint;
        const glm::vec2 uv = glm::mix(glm::vec2(item.uvRect.x, item.uvRect.y),
                                      glm::vec2(item.uvRect.z, item.uvRect.w), mesh.Uvs()[i]);
        AppendMeshVertex(batchVertices_, at, n, c, uv);
      }
      for (uint32_t index : mesh.Triangles()) batchIndices_.push_back(base + index);
    }
    const glm::mat3 identity(1.0f);
    const glm::vec4 wholeUv(0.0f, 0.0f, 1.0f, 1.0f), white(1.0f);
    glUniformMatrix4fv(p.mvp, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, glm::value_ptr(identity));
    glUniform4fv(p.uvRect, 1, glm::value_ptr(wholeUv));
    glUniform4fv(p.tint, 1, glm::value_ptr(white));
    if (!batchVao_) {
      glGenVertexArrays(1, &batchVao_);
      glGenBuffers(1, &batchVbo_);
      glGenBuffers(1, &batchIbo_);
      glBindVertexArray(batchVao_);
      glBindBuffer(GL_ARRAY_BUFFER, batchVbo_);
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, batchIbo_);
      DescribeMeshVertices();
    }
    glBindVertexArray(batchVao_);
    glBindBuffer(GL_ARRAY_BUFFER, batchVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batchVertices_.size() * sizeof(float)),
                 batchVertices_.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(batchIndices_.size() * sizeof(uint32_t)),
                 batchIndices_.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batchIndices_.size()), GL_UNSIGNED_INT,
                   nullptr);
  }

  static void SetMaterialValues(Program& p, const Material& material) {
    for (const auto& [name, value] : material.Colors()) {
      GLint loc = p.Location(name);
      if (loc >= 0) glUniform4fv(loc, 1, glm::value_ptr(value));
    }
    for (const auto& [name, value] : material.Floats()) {
      GLint loc = p.Location(name);
      if (loc >= 0) glUniform1f(loc, value);
    }
  }

  Program& ProgramFor(const std::string& shader) {
    auto named = programsByName_.find(shader);
    if (named != programsByName_.end()) return *named->second;
    const char* vertex = glsl::kFullScreenVertex;
    const char* fragment = nullptr;
    std::string sources = shader;
    if (shader == shaders::kCopy)
      fragment = glsl::kCopyFragment;
    else if (shader == shaders::kDepthEdge)
      fragment = glsl::kDepthEdgeFragment;
    else if (shader == shaders::kDepthView)
      fragment = glsl::kDepthViewFragment;
    else if (shader == shaders::kBloomBright)
      fragment = glsl::kBloomBrightFragment;
    else if (shader == shaders::kBlur)
      fragment = glsl::kBlurFragment;
    else if (shader == shaders::kBloomComposite)
      fragment = glsl::kBloomCompositeFragment;
    else if (shader == "Hidden/ScreenQuad") {
      vertex = glsl::kQuadVertex;
      fragment = glsl::kQuadFragment;
    } else {
      // Every scene shader (lit, unlit, sprite, and any unknown name) is the mesh program;
      // uLit tells them apart.
      vertex = glsl::kMeshVertex;
      fragment = glsl::kLitFragment;
      sources = "mesh";
    }
    // Names of the same sources share one program, and so whatever the driver builds for
    // it when it is first drawn with (a software rasterizer compiles the program anew for
    // each drawing state it meets).
    auto it = programs_.find(sources);
    if (it == programs_.end())
      it = programs_.emplace(sources, Link(shader, vertex, fragment)).first;
    programsByName_.emplace(shader, &it->second);
    return it->second;
  }

  Program Link(const std::string& shader, const char* vertex, const char* fragment) {
    GLuint vs = Compile(GL_VERTEX_SHADER, header_ + vertex);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, header_ + fragment);
    Program p;
    p.id = glCreateProgram();
    glAttachShader(p.id, vs);
    glAttachShader(p.id, fs);
    glLinkProgram(p.id);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
    if (!ok) {
      char log[2048];
      glGetProgramInfoLog(p.id, sizeof log, nullptr, log);
      glDeleteProgram(p.id);
      throw std::runtime_error("shader " + shader + " does not link: " + log);
    }
    p.mvp = p.Location("uMvp");
    p.normalMatrix = p.Location("uNormalMatrix");
    p.uvRect = p.Location("uUvRect");
    p.tint = p.Location("uTint");
    p.lit = p.Location("uLit");
    p.lightDirection = p.Location("uLightDirection");
    p.shade = p.Location("uShade");
    p.mainTex = p.Location(kMainTexProperty);
    p.hasTexture = p.Location("uHasTexture");
    p.emission = p.Location("uEmission");
    p.color = p.Location(kColorProperty);
    return p;
  }

  std::string header_;
  std::unordered_map<uint32_t, GlTarget> targets_;
  std::unordered_map<uint64_t, GpuMesh> meshes_;
  std::unordered_map<std::string, Program> programs_;         // by their sources
  std::unordered_map<std::string, Program*> programsByName_;  // into programs_
  std::vector<float> quadVertices_;
  // The buffers of a draw of several meshes as one (DrawBatchNow).
  static constexpr size_t kBatchVertices = 4096;
  std::vector<float> batchVertices_;
  std::vector<uint32_t> batchIndices_;
  GLuint batchVao_ = 0, batchVbo_ = 0, batchIbo_ = 0;
  GLuint emptyVao_ = 0, quadVao_ = 0, quadVbo_ = 0;
  TextureId white_;
  uint32_t nextTarget_ = 1;
  uint32_t bound_ = ~0u;
  glm::ivec2 boundSize_{0, 0};
  glm::ivec2 quadSpace_{1280, 720};
  glm::ivec2 windowSize_{0, 0};
  glm::ivec2 screenSize_{0, 0};  // of the screen picture, made when first needed
  int screenDepthBits_ = 24;
  uint64_t drawFrame_ = 0;
  std::set<GLenum> reportedErrors_;
  int maxTargetSize_ = 4096;
  PixelRect scissor_;
  bool scissorOn_ = false;
  static constexpr int kWatchedPresents = 3;
  bool softwareRasterizer_ = false;
  bool keepsWindowPicture_ = false;
  int watchedPresents_ = 0;
  int keptStrips_ = 0;
  std::vector<uint8_t> lastStrip_;
};

}  // namespace

std::shared_ptr<RenderBackend> MakeGlBackend() {
  return std::make_shared<GlBackend>();
}

}  // namespace engine::render
