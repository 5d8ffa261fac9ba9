/*
 * Holds a mesh's vertex channels and triangles and builds the basic shapes from them. The setters
 * check their input against the current vertices, so each shape sets its vertices first and the
 * other channels and triangles after. A change of content goes through Touch(), and the version it
 * raises is also what tells the bounds that they are stale. Ring and ColorRing share AppendBand,
 * which adds one arc at a time to common arrays.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>

namespace engine::render {
namespace {

uint64_t NextMeshId() {
  static std::atomic<uint64_t> next{1};
  return next++;
}

constexpr float kPi = 3.14159265358979f;
const glm::vec3 kTowardCamera{0.0f, 0.0f, -1.0f};

// A flat annulus between two radii from angle a0 to a1 (radians, clockwise from +y).
void AppendBand(std::vector<glm::vec3>& v, std::vector<glm::vec4>& c, std::vector<uint32_t>& t,
                float inner, float outer, float a0, float a1, int segments,
                const glm::vec4& color) {
  // Indices start after what is already in the arrays, so several bands can be appended to one
  // mesh.
  auto base = static_cast<uint32_t>(v.size());
  // One more pair of vertices than segments, inner at even and outer at odd offsets. Two segments
  // on empty arrays give six vertices and the triangles 0 1 3, 0 3 2, 2 3 5 and 2 5 4. The count
  // must be above zero because it divides the angle; the callers raise it beforehand.
  for (int i = 0; i <= segments; ++i) {
    float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(segments);
    glm::vec2 dir{std::sin(a), std::cos(a)};
    v.emplace_back(dir * inner, 0.0f);
    v.emplace_back(dir * outer, 0.0f);
    c.push_back(color);
    c.push_back(color);
  }
  for (int i = 0; i < segments; ++i) {
    uint32_t k = base + static_cast<uint32_t>(2 * i);
    t.insert(t.end(), {k, k + 1, k + 3, k, k + 3, k + 2});
  }
}

}  // namespace

Mesh::Mesh(std::string name) : name_(std::move(name)), id_(NextMeshId()) {}

// Takes the content but not the id. The version and the bounds cache start afresh, so the box is
// worked out on the first request.
Mesh::Mesh(const Mesh& other)
    : name_(other.name_),
      vertices_(other.vertices_),
      normals_(other.normals_),
      colors_(other.colors_),
      uvs_(other.uvs_),
      triangles_(other.triangles_),
      closed_(other.closed_),
      id_(NextMeshId()) {}

const glm::vec3& Mesh::BoundsMin() const {
  // Called for its side effect: it refreshes both corners when they are stale.
  BoundsMax();
  return boundsMin_;
}

const glm::vec3& Mesh::BoundsMax() const {
  // The cached version starts at 0 and the mesh's at 1, so the first call does the work.
  if (boundsVersion_ != version_) {
    // Starting from the first vertex rather than zero keeps the origin out of the box of a mesh
    // that lies away from it. A mesh without vertices gets a box of zero size at the origin.
    boundsMin_ = vertices_.empty() ? glm::vec3(0.0f) : vertices_[0];
    boundsMax_ = boundsMin_;
    for (const glm::vec3& v : vertices_) {
      boundsMin_ = glm::min(boundsMin_, v);
      boundsMax_ = glm::max(boundsMax_, v);
    }
    boundsVersion_ = version_;
  }
  return boundsMax_;
}

// The target keeps its own id and raises its own version instead of taking the other's, which
// could equal the version a backend has already uploaded under this id. Assigning a mesh to itself
// changes nothing.
Mesh& Mesh::operator=(const Mesh& other) {
  if (this == &other) return *this;
  name_ = other.name_;
  vertices_ = other.vertices_;
  normals_ = other.normals_;
  colors_ = other.colors_;
  uvs_ = other.uvs_;
  triangles_ = other.triangles_;
  closed_ = other.closed_;
  Touch();
  return *this;
}

void Mesh::SetClosed(bool closed) {
  // An unchanged flag must not raise the version, or the mesh would be uploaded again for nothing.
  if (closed_ == closed) return;
  closed_ = closed;
  Touch();
}

void Mesh::SetVertices(std::vector<glm::vec3> vertices) {
  vertices_ = std::move(vertices);
  // Entries that already exist keep their values; only added ones get the defaults. The triangles
  // are left as they are.
  normals_.resize(vertices_.size(), kTowardCamera);
  colors_.resize(vertices_.size(), glm::vec4(1.0f));
  uvs_.resize(vertices_.size(), glm::vec2(0.0f));
  Touch();
}

void Mesh::SetNormals(std::vector<glm::vec3> normals) {
  // Checked before anything is moved in, so a refused call leaves the mesh and its version as they
  // were. SetColors and SetUvs do the same.
  if (normals.size() != vertices_.size())
    throw std::invalid_argument("Mesh::SetNormals: one normal per vertex is needed");
  normals_ = std::move(normals);
  Touch();
}

void Mesh::SetColors(std::vector<glm::vec4> colors) {
  if (colors.size() != vertices_.size())
    throw std::invalid_argument("Mesh::SetColors: one colour per vertex is needed");
  colors_ = std::move(colors);
  Touch();
}

void Mesh::SetUvs(std::vector<glm::vec2> uvs) {
  if (uvs.size() != vertices_.size())
    throw std::invalid_argument("Mesh::SetUvs: one uv per vertex is needed");
  uvs_ = std::move(uvs);
  Touch();
}

void Mesh::SetTriangles(std::vector<uint32_t> triangles) {
  if (triangles.size() % 3 != 0)
    throw std::invalid_argument("Mesh::SetTriangles: three indices per triangle");
  // The whole list is checked before the old one is replaced. An empty list passes and leaves the
  // mesh without triangles.
  for (uint32_t i : triangles)
    if (i >= vertices_.size())
      throw std::invalid_argument("Mesh::SetTriangles: index beyond the vertices");
  triangles_ = std::move(triangles);
  Touch();
}

std::shared_ptr<Mesh> Mesh::Quad(float size) {
  auto m = std::make_shared<Mesh>("Quad");
  float h = size * 0.5f;
  // Corners run counter-clockwise from the lower left, with x to the right and y up. The normals
  // toward the camera come from the defaults in SetVertices.
  m->SetVertices({{-h, -h, 0}, {h, -h, 0}, {h, h, 0}, {-h, h, 0}});
  m->SetUvs({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  m->SetTriangles({0, 1, 2, 0, 2, 3});
  return m;
}

std::shared_ptr<Mesh> Mesh::Cube(float size) {
  auto m = std::make_shared<Mesh>("Cube");
  float h = size * 0.5f;
  // Each face: its outward normal and two axes spanning it.
  const glm::vec3 faces[6][3] = {
      {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},   // front, toward the camera
      {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},   // back
      {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},    // right
      {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  // left
      {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},    // top
      {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},  // bottom
  };
  std::vector<glm::vec3> v, n;
  std::vector<glm::vec2> uv;
  std::vector<uint32_t> t;
  for (const auto& f : faces) {
    auto base = static_cast<uint32_t>(v.size());
    const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& c : corners) {
      // Corners are not shared between faces, since each face needs its own normal there. For size
      // 1 the first corner of the front face is (-0.5, -0.5, -0.5) with uv (0, 0).
      v.push_back((f[0] + f[1] * c.x + f[2] * c.y) * h);
      n.push_back(f[0]);
      uv.push_back((c + 1.0f) * 0.5f);
    }
    t.insert(t.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  m->SetVertices(std::move(v));
  m->SetNormals(std::move(n));
  m->SetUvs(std::move(uv));
  m->SetTriangles(std::move(t));
  m->SetClosed(true);
  return m;
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int rings, int segments) {
  auto m = std::make_shared<Mesh>("Sphere");
  // With a single ring both tests in the triangle loop would fail and the sphere would have no
  // triangles, so two is the least.
  rings = std::max(2, rings);
  segments = std::max(3, segments);
  std::vector<glm::vec3> v, n;
  std::vector<uint32_t> t;
  for (int r = 0; r <= rings; ++r) {
    const float theta = kPi * float(r) / float(rings);
    // The last column repeats the position of the first, so the index of the next column never has
    // to wrap. Each row therefore has segments + 1 vertices, the rows at the poles too.
    for (int s = 0; s <= segments; ++s) {
      const float phi = 2.0f * kPi * float(s) / float(segments);
      const glm::vec3 d(std::sin(theta) * std::cos(phi), std::cos(theta),
                        std::sin(theta) * std::sin(phi));
      v.push_back(radius * d);
      n.push_back(d);
    }
  }
  // Each band is a ring of quads, but the bands at the poles meet in a point: there one
  // triangle of each quad would have no area, and is left out.
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < segments; ++s) {
      // Here a is in the upper row and b right below it. With 12 segments, r 1 and s 0 they are 13
      // and 26, giving 13 26 14 and 14 26 27.
      const auto a = uint32_t(r * (segments + 1) + s), b = a + uint32_t(segments) + 1;
      if (r > 0) t.insert(t.end(), {a, b, a + 1});
      if (r + 1 < rings) t.insert(t.end(), {a + 1, b, b + 1});
    }
  }
  m->SetVertices(std::move(v));
  m->SetNormals(std::move(n));
  m->SetTriangles(std::move(t));
  m->SetClosed(true);
  return m;
}

std::shared_ptr<Mesh> Mesh::Disc(float radius, int segments) {
  auto m = std::make_shared<Mesh>("Disc");
  if (segments < 3) segments = 3;
  std::vector<glm::vec3> v{{0, 0, 0}};
  std::vector<glm::vec2> uv{{0.5f, 0.5f}};
  std::vector<uint32_t> t;
  for (int i = 0; i < segments; ++i) {
    float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
    glm::vec2 d{std::sin(a), std::cos(a)};
    v.emplace_back(d * radius, 0.0f);
    uv.push_back(d * 0.5f + 0.5f);
    auto k = static_cast<uint32_t>(i + 1);
    // The rim has no repeated vertex, so the last triangle goes back to vertex 1: with 48 segments
    // it is 0 48 1.
    t.insert(t.end(), {0u, k, i + 1 == segments ? 1u : k + 1});
  }
  m->SetVertices(std::move(v));
  m->SetUvs(std::move(uv));
  m->SetTriangles(std::move(t));
  return m;
}

std::shared_ptr<Mesh> Mesh::Ring(float innerRadius, float outerRadius, int segments) {
  auto m = std::make_shared<Mesh>("Ring");
  if (segments < 3) segments = 3;
  std::vector<glm::vec3> v;
  std::vector<glm::vec4> c;
  std::vector<uint32_t> t;
  // The band's colours are not passed on, because SetVertices already makes every vertex white.
  AppendBand(v, c, t, innerRadius, outerRadius, 0.0f, 2.0f * kPi, segments, glm::vec4(1.0f));
  m->SetVertices(std::move(v));
  m->SetTriangles(std::move(t));
  return m;
}

std::shared_ptr<Mesh> Mesh::ColorRing(float innerRadius, float outerRadius,
                                      const std::array<glm::vec4, 8>& colors,
                                      int segmentsPerSector) {
  auto m = std::make_shared<Mesh>("Color Ring");
  if (segmentsPerSector < 1) segmentsPerSector = 1;
  std::vector<glm::vec3> v;
  std::vector<glm::vec4> c;
  std::vector<uint32_t> t;
  const float sector = kPi / 4.0f;
  for (int i = 0; i < 8; ++i) {
    float mid = sector * static_cast<float>(i);
    // Sector 0 runs from -22.5 to 22.5 degrees and sector 2 is centred on +x. Neighbours have
    // their own vertices on the common edge, so their colours meet sharply instead of blending.
    AppendBand(v, c, t, innerRadius, outerRadius, mid - sector / 2, mid + sector / 2,
               segmentsPerSector, colors[static_cast<size_t>(i)]);
  }
  m->SetVertices(std::move(v));
  m->SetColors(std::move(c));
  m->SetTriangles(std::move(t));
  return m;
}

}  // namespace engine::render
