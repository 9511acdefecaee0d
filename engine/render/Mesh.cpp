/*
 * Keeps triangle geometry in arrays that share one index per vertex, and raises a version number
 * when the geometry changes. Setting positions refreshes the bounds too, while normals are
 * recomputed only on request. Positions must go in before triangles, because indices are checked
 * against the current vertex count. Combining builds new geometry from placed parts, and lookup by
 * name hands every caller the same cached object.
 */
#include "engine/render/Mesh.h"

#include <map>

#include "engine/log/Log.h"
#include "engine/render/Primitives.h"
#include "engine/render/ResourcePath.h"

namespace eng {

void Mesh::SetVertices(std::vector<Vector3> v) {
  vertices_ = std::move(v);
  RecalculateBounds();
  Touch();
}
void Mesh::SetNormals(std::vector<Vector3> n) { normals_ = std::move(n); Touch(); }
void Mesh::SetUVs(std::vector<Vector2> uv) { uv_ = std::move(uv); Touch(); }
void Mesh::SetColors(std::vector<Color> c) { colors_ = std::move(c); Touch(); }

// Each corner is checked against the vertices held now: with 4 vertices, 0 1 2 0 2 4 keeps only 0
// 1 2. One or two leftover indices at the end are dropped too.
void Mesh::SetTriangles(std::vector<int> t) {
  const int n = (int)vertices_.size();
  bool dropped = false;
  std::vector<int> kept;
  kept.reserve(t.size());
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    if (t[i] < 0 || t[i] >= n || t[i + 1] < 0 || t[i + 1] >= n || t[i + 2] < 0 || t[i + 2] >= n) {
      dropped = true;
      continue;
    }
    kept.insert(kept.end(), {t[i], t[i + 1], t[i + 2]});
  }
  if (dropped || t.size() % 3 != 0) Log::Warning(Format("mesh '%s': triangles out of range dropped", name.c_str()));
  triangles_ = std::move(kept);
  Touch();
}

void Mesh::Clear() {
  vertices_.clear();
  normals_.clear();
  uv_.clear();
  colors_.clear();
  triangles_.clear();
  bounds_ = Bounds();
  Touch();
}

void Mesh::RecalculateNormals() {
  std::vector<Vector3> n(vertices_.size());
  for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
    int a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
    // The cross product is not normalized: its length is twice the triangle's area, so larger
    // faces pull a shared normal harder.
    Vector3 f = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
    n[a] += f;
    n[b] += f;
    n[c] += f;
  }
  for (auto& v : n) v = v.normalized();
  normals_ = std::move(n);
  Touch();
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = Bounds();
    return;
  }
  Vector3 lo = vertices_[0], hi = vertices_[0];
  for (auto& v : vertices_) {
    lo = Vector3::Min(lo, v);
    hi = Vector3::Max(hi, v);
  }
  bounds_.SetMinMax(lo, hi);
}

void Mesh::CombineMeshes(const std::vector<CombineInstance>& parts) {
  std::vector<Vector3> v, n;
  std::vector<Vector2> uv;
  std::vector<Color> col;
  std::vector<int> tri;
  for (const auto& p : parts) {
    if (!p.mesh) continue;
    const Mesh& m = *p.mesh;
    // Normals go through the inverse transpose so that non-uniform scale keeps them perpendicular.
    Matrix4x4 nm = p.transform.inverse().transpose();
    // Indices move past the vertices already gathered: after a part of 24 vertices, index 3 of the
    // next becomes 27.
    int base = (int)v.size();
    for (int i = 0; i < m.vertexCount(); ++i) {
      v.push_back(p.transform.MultiplyPoint3x4(m.vertices_[i]));
      // Missing normals, uvs and colours are filled in, so the combined arrays all keep one entry
      // per vertex.
      n.push_back(i < (int)m.normals_.size() ? nm.MultiplyVector(m.normals_[i]).normalized() : Vector3::up());
      uv.push_back(i < (int)m.uv_.size() ? m.uv_[i] : Vector2{});
      col.push_back(i < (int)m.colors_.size() ? m.colors_[i] : Color::white());
    }
    // A mirroring matrix turns the winding inside out; swap two corners to keep fronts in front.
    Vector3 c0 = p.transform.MultiplyVector(Vector3::right()), c1 = p.transform.MultiplyVector(Vector3::up()),
            c2 = p.transform.MultiplyVector(Vector3::forward());
    bool mirrored = Vector3::Dot(Vector3::Cross(c0, c1), c2) < 0;
    for (size_t i = 0; i + 2 < m.triangles_.size(); i += 3) {
      int a = m.triangles_[i] + base, b = m.triangles_[i + 1] + base, c = m.triangles_[i + 2] + base;
      if (mirrored) std::swap(b, c);
      tri.insert(tri.end(), {a, b, c});
    }
  }
  // The members are replaced only now, so this mesh may itself be among the parts.
  vertices_ = std::move(v);
  normals_ = std::move(n);
  uv_ = std::move(uv);
  colors_ = std::move(col);
  triangles_ = std::move(tri);
  RecalculateBounds();
  Touch();
}

std::shared_ptr<Mesh> Mesh::Find(const std::string& meshName) {
  static std::map<std::string, std::shared_ptr<Mesh>> cache;
  if (auto it = cache.find(meshName); it != cache.end()) return it->second;
  std::shared_ptr<Mesh> m = Primitives::ByName(meshName);
  if (!m) {
    if (ResourcePath::FirstReport("Mesh", meshName))
      Log::Error(Format("mesh '%s' not found; a stand-in cube is drawn", meshName.c_str()));
    m = Primitives::Box(Vector3::one() * 0.5f);
    m->name = meshName + " (missing)";
  } else {
    m->name = meshName;
  }
  m->assetPath = meshName;
  cache[meshName] = m;
  return m;
}

}  // namespace eng
