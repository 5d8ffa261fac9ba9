#pragma once
// Shader sources of the OpenGL backend, without their #version line (the backend adds the
// desktop or the ES one). Everything here is valid GLSL 3.30 and GLSL ES 3.00.

namespace engine::render::glsl {

inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uMvp;
uniform mat3 uNormalMatrix;
uniform vec4 uUvRect;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
void main() {
  vNormal = uNormalMatrix * aNormal;
  vColor = aColor;
  vUv = mix(uUvRect.xy, uUvRect.zw, aUv);
  gl_Position = uMvp * vec4(aPosition, 1.0);
}
)";

// Flat colour with a light lambert term: a face turned to the camera keeps its colour,
// a face seen edge-on is darkened by uShade.
inline constexpr const char* kLitFragment = R"(
precision mediump float;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
uniform vec4 _Color;
uniform vec4 _EmissionColor;
uniform vec4 uTint;
uniform sampler2D _MainTex;
uniform int uHasTexture;
uniform int uLit;
uniform vec3 uLightDirection;
uniform float uShade;
uniform int uEmission;
out vec4 fragColor;
void main() {
  vec4 base = _Color * vColor * uTint;
  if (uHasTexture == 1) base *= texture(_MainTex, vUv);
  vec3 rgb = base.rgb;
  if (uLit == 1) {
    float len = length(vNormal);
    float lambert = len > 0.0 ? max(dot(vNormal / len, uLightDirection), 0.0) : 1.0;
    rgb *= 1.0 - uShade * (1.0 - lambert);
  }
  if (uEmission == 1) rgb += _EmissionColor.rgb;
  fragColor = vec4(rgb, base.a);
}
)";

inline constexpr const char* kFullScreenVertex = R"(
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// A picture as it is.
inline constexpr const char* kCopyFragment = R"(
precision mediump float;
in vec2 vUv;
uniform sampler2D _MainTex;
uniform int uHasTexture;
out vec4 fragColor;
void main() {
  fragColor = uHasTexture == 1 ? texture(_MainTex, vUv) : vec4(0.0);
}
)";

// Outline colour where the depth jumps between neighbouring pixels, transparent black
// elsewhere. _Threshold is in depth-buffer units (0..1 over the camera's clip range).
inline constexpr const char* kDepthEdgeFragment = R"(
precision highp float;
in vec2 vUv;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _EdgeColor;
uniform float _Threshold;
uniform float _Width;
out vec4 fragColor;
void main() {
  vec2 texel = _Width / vec2(textureSize(_CameraDepthTexture, 0));
  float d = texture(_CameraDepthTexture, vUv).r;
  float l = texture(_CameraDepthTexture, vUv - vec2(texel.x, 0.0)).r;
  float r = texture(_CameraDepthTexture, vUv + vec2(texel.x, 0.0)).r;
  float b = texture(_CameraDepthTexture, vUv - vec2(0.0, texel.y)).r;
  float t = texture(_CameraDepthTexture, vUv + vec2(0.0, texel.y)).r;
  float jump = max(max(abs(d - l), abs(d - r)), max(abs(d - b), abs(d - t)));
  fragColor = jump > _Threshold ? _EdgeColor : vec4(0.0);
}
)";

inline constexpr const char* kDepthViewFragment = R"(
precision highp float;
in vec2 vUv;
uniform sampler2D _CameraDepthTexture;
out vec4 fragColor;
void main() {
  float d = texture(_CameraDepthTexture, vUv).r;
  fragColor = vec4(vec3(1.0 - clamp(d * 50.0, 0.0, 1.0)), 1.0);
}
)";

// Drawn at a quarter of the source's size: four filtered taps a source pixel apart each
// average two by two source pixels and keep what is above the threshold, and the four are
// averaged (the bright part of the four by four source pixels under the bloom pixel).
inline constexpr const char* kBloomBrightFragment = R"(
precision mediump float;
in vec2 vUv;
uniform sampler2D _MainTex;
uniform float _Threshold;
uniform vec4 _SourceTexel;
out vec4 fragColor;
vec3 Bright(vec2 uv) {
  vec3 c = texture(_MainTex, uv).rgb;
  float luminance = dot(c, vec3(0.2126, 0.7152, 0.0722));
  return c * smoothstep(_Threshold, _Threshold + 0.25, luminance);
}
void main() {
  vec2 t = _SourceTexel.xy;
  vec3 sum = Bright(vUv + vec2(-t.x, -t.y)) + Bright(vUv + vec2(t.x, -t.y)) +
             Bright(vUv + vec2(-t.x, t.y)) + Bright(vUv + vec2(t.x, t.y));
  fragColor = vec4(sum * 0.25, 1.0);
}
)";

inline constexpr const char* kBlurFragment = R"(
precision mediump float;
in vec2 vUv;
uniform sampler2D _MainTex;
uniform vec4 _Direction;
out vec4 fragColor;
void main() {
  vec2 step = _Direction.xy * 1.5;
  vec3 sum = texture(_MainTex, vUv).rgb * 0.227027;
  sum += texture(_MainTex, vUv + step).rgb * 0.1945946;
  sum += texture(_MainTex, vUv - step).rgb * 0.1945946;
  sum += texture(_MainTex, vUv + 2.0 * step).rgb * 0.1216216;
  sum += texture(_MainTex, vUv - 2.0 * step).rgb * 0.1216216;
  sum += texture(_MainTex, vUv + 3.0 * step).rgb * 0.054054;
  sum += texture(_MainTex, vUv - 3.0 * step).rgb * 0.054054;
  sum += texture(_MainTex, vUv + 4.0 * step).rgb * 0.016216;
  sum += texture(_MainTex, vUv - 4.0 * step).rgb * 0.016216;
  fragColor = vec4(sum, 1.0);
}
)";

inline constexpr const char* kBloomCompositeFragment = R"(
precision mediump float;
in vec2 vUv;
uniform sampler2D _MainTex;
uniform sampler2D _BloomTex;
uniform float _BloomIntensity;
uniform float _Vignette;
out vec4 fragColor;
void main() {
  // The picture and its destination have the same pixels: each is read as it stands.
  vec4 c = texelFetch(_MainTex, ivec2(gl_FragCoord.xy), 0);
  vec3 rgb = c.rgb + texture(_BloomTex, vUv).rgb * _BloomIntensity;
  float rim = smoothstep(0.35, 1.0, length(vUv - 0.5) * 1.41421);
  rgb *= 1.0 - _Vignette * rim;
  fragColor = vec4(min(rgb, vec3(1.0)), c.a);
}
)";

inline constexpr const char* kQuadVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kQuadFragment = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D _MainTex;
out vec4 fragColor;
void main() {
  fragColor = texture(_MainTex, vUv) * vColor;
}
)";

}  // namespace engine::render::glsl
