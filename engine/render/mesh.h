#pragma once
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine::render {

// Triangle mesh made in code. Positions, normals, colours and uvs are indexed by vertex;
// every change raises the version so backends know to upload it again. A copy is a new
// mesh with its own identity: changing it leaves the original alone.
class Mesh {
 public:
  explicit Mesh(std::string name = "Mesh");
  Mesh(const Mesh& other);
  Mesh& operator=(const Mesh& other);

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  size_t VertexCount() const { return vertices_.size(); }
  const std::vector<glm::vec3>& Vertices() const { return vertices_; }
  const std::vector<glm::vec3>& Normals() const { return normals_; }
  const std::vector<glm::vec4>& Colors() const { return colors_; }
  const std::vector<glm::vec2>& Uvs() const { return uvs_; }
  const std::vector<uint32_t>& Triangles() const { return triangles_; }

  // Setting vertices resizes the other channels to match (new entries: normal -z,
  // white, uv 0). The other setters require one entry per vertex (std::invalid_argument).
  void SetVertices(std::vector<glm::vec3> vertices);
  void SetNormals(std::vector<glm::vec3> normals);
  void SetColors(std::vector<glm::vec4> colors);
  void SetUvs(std::vector<glm::vec2> uvs);
  // Three indices per triangle, each below VertexCount() (std::invalid_argument).
  void SetTriangles(std::vector<uint32_t> triangles);

  // A closed surface, every triangle wound as Cube()'s are (counter-clockwise on the
  // picture where it faces the camera): a triangle turned away from the camera always lies
  // behind another, so an opaque draw may leave it out.
  bool Closed() const { return closed_; }
  void SetClosed(bool closed);

  uint64_t Id() const { return id_; }
  uint64_t Version() const { return version_; }
  // The box around every vertex (worked out again after a change).
  const glm::vec3& BoundsMin() const;
  const glm::vec3& BoundsMax() const;

  // ---- meshes made in code, all centred on the origin in the z = 0 plane (cube: centred)
  // Unit quad facing the camera (normal -z).
  static std::shared_ptr<Mesh> Quad(float size = 1.0f);
  // Cube of the given edge with 24 vertices, four per face, each face with its own normal.
  static std::shared_ptr<Mesh> Cube(float size = 1.0f);  // closed
  // Sphere of the given radius with smooth normals: `rings` bands from pole to pole (+y to
  // -y), each of `segments` faces round the y axis. Closed.
  static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int rings = 7, int segments = 12);
  static std::shared_ptr<Mesh> Disc(float radius = 0.5f, int segments = 48);
  static std::shared_ptr<Mesh> Ring(float innerRadius, float outerRadius, int segments = 64);
  // Eight sectors of 45 degrees; sector i is centred at i * 45 degrees clockwise from
  // straight up and coloured colors[i] (through the vertex colours).
  static std::shared_ptr<Mesh> ColorRing(float innerRadius, float outerRadius,
                                         const std::array<glm::vec4, 8>& colors,
                                         int segmentsPerSector = 8);

 private:
  void Touch() { ++version_; }

  std::string name_;
  std::vector<glm::vec3> vertices_;
  std::vector<glm::vec3> normals_;
  std::vector<glm::vec4> colors_;
  std::vector<glm::vec2> uvs_;
  std::vector<uint32_t> triangles_;
  bool closed_ = false;
  uint64_t id_;
  uint64_t version_ = 1;
  mutable uint64_t boundsVersion_ = 0;
  mutable glm::vec3 boundsMin_{0.0f};
  mutable glm::vec3 boundsMax_{0.0f};
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine::render
