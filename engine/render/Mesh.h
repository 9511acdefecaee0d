// Triangle geometry: positions, normals, uvs, colours and triangle indices, plus bounds in its own
// space. Shared between renderers (MeshFilter::sharedMesh) and by particle shapes.
//
// Triangles are wound clockwise seen from their front, as left-handed engines do: for a triangle
// (a, b, c), Cross(b - a, c - a) points out of the front face. Every setter bumps `version()`, which
// is how the GL side knows to upload again; edit through the setters, not the returned vectors.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector.h"
#include "engine/render/Bounds.h"
#include "engine/render/GpuResource.h"
#include "engine/scene/TypeInfo.h"

namespace eng {

class Mesh;

// One mesh placed by a matrix, for Mesh::CombineMeshes.
struct CombineInstance {
  std::shared_ptr<Mesh> mesh;
  Matrix4x4 transform;
};

class Mesh : public Asset {
 public:
  static const char* AssetTypeName() { return "Mesh"; }
  Mesh() = default;
  explicit Mesh(std::string n) : name(std::move(n)) {}

  std::string name;

  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<Vector3>& normals() const { return normals_; }
  const std::vector<Vector2>& uv() const { return uv_; }
  const std::vector<Color>& colors() const { return colors_; }
  const std::vector<int>& triangles() const { return triangles_; }
  int vertexCount() const { return (int)vertices_.size(); }

  void SetVertices(std::vector<Vector3> v);
  void SetNormals(std::vector<Vector3> n);
  void SetUVs(std::vector<Vector2> uv);
  void SetColors(std::vector<Color> c);
  // Indices out of range are dropped with the rest of their triangle (logged once per mesh).
  void SetTriangles(std::vector<int> t);
  void Clear();

  // Face normals averaged per vertex (vertices that share a position but not an index stay hard).
  void RecalculateNormals();
  void RecalculateBounds();
  const Bounds& bounds() const { return bounds_; }

  // Replaces this mesh with the given meshes, each moved by its matrix (normals by its rotation and
  // scale). Empty entries are skipped.
  void CombineMeshes(const std::vector<CombineInstance>& parts);

  uint64_t version() const { return version_; }
  // GL buffers, made by the renderer; null while headless.
  mutable std::unique_ptr<GpuResource> gpu;
  mutable uint64_t gpuVersion = 0;

  // A built-in shape ("Cube", "Sphere", "Cylinder", "Capsule", "Cone", "Quad", "Plane") shared by
  // every caller, or a stand-in cube (reported once) for any other name.
  static std::shared_ptr<Mesh> Find(const std::string& name);

 private:
  void Touch() { ++version_; }
  std::vector<Vector3> vertices_;
  std::vector<Vector3> normals_;
  std::vector<Vector2> uv_;
  std::vector<Color> colors_;
  std::vector<int> triangles_;
  Bounds bounds_;
  uint64_t version_ = 1;
};

}  // namespace eng
