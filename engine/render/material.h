#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/render/screen_draw.h"

namespace engine::render {

// Built-in shader names. Scene materials use LIT (flat colour with a light lambert term),
// UNLIT or SPRITE; full-screen passes use the others.
namespace shaders {
inline constexpr const char* kLit = "Chroma/Lit";
inline constexpr const char* kUnlit = "Chroma/Unlit";
inline constexpr const char* kSprite = "Chroma/Sprite";
inline constexpr const char* kCopy = "Hidden/Copy";
inline constexpr const char* kDepthEdge = "Hidden/DepthEdge";  // outline colour at depth edges
inline constexpr const char* kDepthView = "Hidden/DepthView";  // shows the camera depth as grey
inline constexpr const char* kBloomBright = "Hidden/BloomBright";
inline constexpr const char* kBlur = "Hidden/Blur";
inline constexpr const char* kBloomComposite = "Hidden/BloomComposite";
}  // namespace shaders

// Well-known property names.
inline constexpr const char* kColorProperty = "_Color";
inline constexpr const char* kEmissionColorProperty = "_EmissionColor";
inline constexpr const char* kMainTexProperty = "_MainTex";
inline constexpr const char* kCameraDepthTextureProperty = "_CameraDepthTexture";
inline constexpr const char* kEmissionKeyword = "_EMISSION";

// A named set of shader inputs. The name is a colour's identity in the game, so it is kept
// exactly as given. Copies are value copies with an identity of their own.
class Material {
 public:
  explicit Material(std::string name = "Material", std::string shader = shaders::kLit);

  // Which material this is (a copy is another one) and how often what it draws has
  // changed: a frame that keeps pictures compares the two.
  uint64_t Id() const { return identity_.id; }
  uint64_t Version() const { return version_; }

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Shader() const { return shader_; }
  void SetShader(std::string shader) {
    shader_ = std::move(shader);
    ++version_;
  }

  // Main colour ("_Color", white unless set) and emission colour ("_EmissionColor", black).
  glm::vec4 Color() const { return GetColor(kColorProperty); }
  void SetColor(const glm::vec4& color) { SetColor(kColorProperty, color); }
  glm::vec4 EmissionColor() const { return GetColor(kEmissionColorProperty); }
  void SetEmissionColor(const glm::vec4& color) { SetColor(kEmissionColorProperty, color); }

  bool HasColor(const std::string& property) const { return colors_.count(property) != 0; }
  glm::vec4 GetColor(const std::string& property) const;
  void SetColor(const std::string& property, const glm::vec4& color) {
    colors_[property] = color;
    ++version_;
  }
  float GetFloat(const std::string& property, float fallback = 0.0f) const;
  void SetFloat(const std::string& property, float value) {
    floats_[property] = value;
    ++version_;
  }
  TextureId GetTexture(const std::string& property) const;
  void SetTexture(const std::string& property, TextureId texture);
  TextureId MainTexture() const { return GetTexture(kMainTexProperty); }
  void SetMainTexture(TextureId texture) { SetTexture(kMainTexProperty, texture); }
  const std::map<std::string, glm::vec4>& Colors() const { return colors_; }
  const std::map<std::string, float>& Floats() const { return floats_; }
  const std::map<std::string, TextureId>& Textures() const { return textures_; }

  void EnableKeyword(const std::string& keyword) {
    keywords_.insert(keyword);
    ++version_;
  }
  void DisableKeyword(const std::string& keyword) {
    keywords_.erase(keyword);
    ++version_;
  }
  bool IsKeywordEnabled(const std::string& keyword) const { return keywords_.count(keyword) != 0; }
  const std::set<std::string>& Keywords() const { return keywords_; }

  // Transparent materials are drawn after the opaque ones, back to front, alpha-blended.
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool transparent) {
    transparent_ = transparent;
    ++version_;
  }

 private:
  // A new number for every material made, copied or assigned to.
  struct Identity {
    uint64_t id = Next();
    Identity() = default;
    Identity(const Identity&) : id(Next()) {}
    Identity& operator=(const Identity&) {
      id = Next();
      return *this;
    }
    static uint64_t Next();
  };

  Identity identity_;
  uint64_t version_ = 1;
  std::string name_;
  std::string shader_;
  std::map<std::string, glm::vec4> colors_;
  std::map<std::string, float> floats_;
  std::map<std::string, TextureId> textures_;
  std::set<std::string> keywords_;
  bool transparent_ = false;
};

using MaterialPtr = std::shared_ptr<Material>;

// Convenience for scene builders: a lit material of one colour.
MaterialPtr MakeColorMaterial(const std::string& name, const glm::vec4& color);

// The outline material: reads "_CameraDepthTexture" and writes `edgeColor` where the
// depth jumps by more than `threshold` (depth-buffer units; 0.00004 is about 0.04 world
// units for the default clip range) within `width` pixels, transparent black elsewhere.
MaterialPtr MakeDepthEdgeMaterial(const glm::vec4& edgeColor = glm::vec4(0.08f, 0.08f, 0.1f, 1.0f),
                                  float threshold = 0.00004f, float width = 1.0f);

// HSV (each 0..1) to RGB, alpha 1.
glm::vec4 HsvToRgb(float h, float s, float v);

}  // namespace engine::render
