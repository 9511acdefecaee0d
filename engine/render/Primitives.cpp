/*
 * Builds the vertex, normal, texture coordinate and index arrays of simple shapes and hands them
 * over as new meshes. Each generator fills a local Builder: it adds vertices first, then names
 * them by index in triangles, because the winding test reads the positions and normals already
 * stored. SphereRings and Disc append the parts that several round shapes share, so they offset
 * their indices by the number of vertices already present. Positions are repeated wherever a
 * normal or texture coordinate differs, as at box edges, cap rims and the seam of a round side.
 */
#include "engine/render/Primitives.h"

#include <vector>

#include "engine/math/Mathf.h"
#include "engine/render/Mesh.h"

namespace eng {

namespace {

// Collects geometry and winds every triangle so that its front faces the way its vertex normals
// point; generators then only have to say which corners make a face.
struct Builder {
  std::vector<Vector3> v, n;
  std::vector<Vector2> uv;
  std::vector<int> t;
  int Add(const Vector3& p, const Vector3& normal, const Vector2& tex) {
    v.push_back(p);
    n.push_back(normal);
    uv.push_back(tex);
    return (int)v.size() - 1;
  }
  // The cross product's length is twice the triangle's area, so the limit on its square drops
  // triangles whose cross product is shorter than 1e-7. A negative dot product with the summed
  // normals means the corners run the wrong way round, and swapping two of them turns the face.
  void Tri(int a, int b, int c) {
    Vector3 f = Vector3::Cross(v[b] - v[a], v[c] - v[a]);
    if (f.sqrMagnitude() < 1e-14f) return;  // poles and apexes make slivers of zero area
    if (Vector3::Dot(f, n[a] + n[b] + n[c]) < 0) std::swap(b, c);
    t.insert(t.end(), {a, b, c});
  }
  // Corners must follow the outline, since the split runs along the diagonal a-c. Each half is
  // checked on its own, so a quad with two corners at a pole loses one triangle and keeps the
  // other.
  void QuadFace(int a, int b, int c, int d) {
    Tri(a, b, c);
    Tri(a, c, d);
  }
  // Moves the arrays out, so a Builder makes one mesh and is then spent.
  std::shared_ptr<Mesh> Make(const char* name) {
    auto m = std::make_shared<Mesh>(name);
    m->SetVertices(std::move(v));
    m->SetNormals(std::move(n));
    m->SetUVs(std::move(uv));
    // The count is read from the mesh because v has already been moved from; SetVertices has to
    // come first.
    m->SetColors(std::vector<Color>(m->vertexCount(), Color::white()));
    m->SetTriangles(std::move(t));
    return m;
  }
};

// Latitude rings of a sphere of `radius`; ring i is moved by offsets[i] along y (a capsule's halves).
void SphereRings(Builder& b, float radius, int segments, const std::vector<float>& thetas,
                 const std::vector<float>& offsets) {
  int rows = (int)thetas.size();
  // Lets the rings be appended to a Builder that already holds vertices.
  int first = (int)b.v.size();
  for (int i = 0; i < rows; ++i) {
    float th = thetas[i];
    // Runs one step past the last segment: the seam column is stored twice, with u = 0 and u = 1,
    // so the texture does not run backwards across the last segment.
    for (int j = 0; j <= segments; ++j) {
      float ph = 2.0f * Mathf::PI * j / segments;
      Vector3 nrm{std::sin(th) * std::cos(ph), std::cos(th), std::sin(th) * std::sin(ph)};
      // v falls evenly by ring index from 1 to 0, whatever the ring spacing, and needs at least
      // two rows for the division.
      b.Add(nrm * radius + Vector3{0, offsets[i], 0}, nrm, {(float)j / segments, 1.0f - (float)i / (rows - 1)});
    }
  }
  int stride = segments + 1;
  for (int i = 0; i + 1 < rows; ++i)
    for (int j = 0; j < segments; ++j) {
      int a = first + i * stride + j;
      b.QuadFace(a, a + stride, a + stride + 1, a + 1);
    }
}

// One centre vertex and a rim of segments + 1 vertices make a fan. The same loop serves top and
// bottom caps, as Tri takes the winding from the given normal.
void Disc(Builder& b, float radius, float y, const Vector3& normal, int segments) {
  int c = b.Add({0, y, 0}, normal, {0.5f, 0.5f});
  int first = (int)b.v.size();
  for (int j = 0; j <= segments; ++j) {
    float ph = 2.0f * Mathf::PI * j / segments;
    b.Add({std::cos(ph) * radius, y, std::sin(ph) * radius}, normal,
          {0.5f + 0.5f * std::cos(ph), 0.5f + 0.5f * std::sin(ph)});
  }
  for (int j = 0; j < segments; ++j) b.Tri(c, first + j, first + j + 1);
}

}  // namespace

std::shared_ptr<Mesh> Primitives::Box(const Vector3& h) {
  Builder b;
  const Vector3 axes[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
  for (int a = 0; a < 3; ++a)
    for (float s : {1.0f, -1.0f}) {
      // The other two axes follow cyclically and span the face. For h = (1, 2, 3) and the +x face,
      // c is (1, 0, 0), du is (0, 2, 0) and dw is (0, 0, 3), so the first corner is (1, -2, -3).
      Vector3 n = axes[a] * s, u = axes[(a + 1) % 3], w = axes[(a + 2) % 3];
      Vector3 c = Vector3::Scale(n, h), du = Vector3::Scale(u, h), dw = Vector3::Scale(w, h);
      int i0 = b.Add(c - du - dw, n, {0, 0});
      int i1 = b.Add(c + du - dw, n, {1, 0});
      int i2 = b.Add(c + du + dw, n, {1, 1});
      int i3 = b.Add(c - du + dw, n, {0, 1});
      b.QuadFace(i0, i1, i2, i3);
    }
  return b.Make("Cube");
}

std::shared_ptr<Mesh> Primitives::Sphere(float radius, int segments, int rings) {
  Builder b;
  // Fewer than three segments or two rings would enclose no volume, and zero would divide by zero
  // below.
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  std::vector<float> th, off;
  for (int i = 0; i <= rings; ++i) {
    th.push_back(Mathf::PI * i / rings);
    off.push_back(0);
  }
  SphereRings(b, radius, segments, th, off);
  return b.Make("Sphere");
}

std::shared_ptr<Mesh> Primitives::Cylinder(float radius, float height, int segments) {
  Builder b;
  segments = std::max(segments, 3);
  float hy = height * 0.5f;
  int first = (int)b.v.size();
  for (int j = 0; j <= segments; ++j) {
    float ph = 2.0f * Mathf::PI * j / segments;
    Vector3 n{std::cos(ph), 0, std::sin(ph)};
    // Bottom and top are added in pairs, so step j has its bottom vertex at first + 2j and its top
    // vertex right after it.
    b.Add(n * radius + Vector3{0, -hy, 0}, n, {(float)j / segments, 0});
    b.Add(n * radius + Vector3{0, hy, 0}, n, {(float)j / segments, 1});
  }
  for (int j = 0; j < segments; ++j) {
    int a = first + 2 * j;
    b.QuadFace(a, a + 1, a + 3, a + 2);
  }
  Disc(b, radius, hy, Vector3::up(), segments);
  Disc(b, radius, -hy, Vector3::down(), segments);
  return b.Make("Cylinder");
}

std::shared_ptr<Mesh> Primitives::Cone(float radius, float height, int segments) {
  Builder b;
  segments = std::max(segments, 3);
  float hy = height * 0.5f;
  // Leans the side normals upwards: the side runs along (-radius, height), and (1, radius /
  // height) is perpendicular to it. Radius 0.5 and height 1 give a slope of 0.5.
  float slope = radius / std::max(height, 1e-6f);
  for (int j = 0; j < segments; ++j) {
    float p0 = 2.0f * Mathf::PI * j / segments, p1 = 2.0f * Mathf::PI * (j + 1) / segments, pm = (p0 + p1) * 0.5f;
    auto nrm = [&](float ph) { return Vector3{std::cos(ph), slope, std::sin(ph)}.normalized(); };
    int a = b.Add({std::cos(p0) * radius, -hy, std::sin(p0) * radius}, nrm(p0), {(float)j / segments, 0});
    int c = b.Add({std::cos(p1) * radius, -hy, std::sin(p1) * radius}, nrm(p1), {(float)(j + 1) / segments, 0});
    // The tip has no single normal, so each segment gets its own apex vertex with the normal of
    // its middle angle.
    int apex = b.Add({0, hy, 0}, nrm(pm), {(j + 0.5f) / segments, 1});
    b.Tri(a, apex, c);
  }
  Disc(b, radius, -hy, Vector3::down(), segments);
  return b.Make("Cone");
}

std::shared_ptr<Mesh> Primitives::Capsule(float radius, float height, int segments, int rings) {
  Builder b;
  segments = std::max(segments, 3);
  // Rounds down to an even count, 7 to 6 for example, so that ring rings / 2 lies exactly on the
  // equator.
  rings = std::max(rings / 2 * 2, 2);
  // Half the length of the straight part: height 2 and radius 0.5 give 0.5. A height below the
  // diameter gives 0, hence a plain sphere, and Tri then drops the band of no height at the
  // equator.
  float c = std::max(height * 0.5f - radius, 0.0f);
  std::vector<float> th, off;
  // The equator ring appears twice, once per half: the band between them is the cylinder.
  for (int i = 0; i <= rings / 2; ++i) {
    th.push_back(Mathf::PI * i / rings);
    off.push_back(c);
  }
  for (int i = rings / 2; i <= rings; ++i) {
    th.push_back(Mathf::PI * i / rings);
    off.push_back(-c);
  }
  SphereRings(b, radius, segments, th, off);
  return b.Make("Capsule");
}

std::shared_ptr<Mesh> Primitives::Quad(float width, float height) {
  Builder b;
  float hx = width * 0.5f, hy = height * 0.5f;
  Vector3 n = Vector3::back();
  int a = b.Add({-hx, -hy, 0}, n, {0, 0});
  int c = b.Add({hx, -hy, 0}, n, {1, 0});
  int d = b.Add({hx, hy, 0}, n, {1, 1});
  int e = b.Add({-hx, hy, 0}, n, {0, 1});
  b.QuadFace(a, c, d, e);
  return b.Make("Quad");
}

std::shared_ptr<Mesh> Primitives::Plane(float width, float depth, int subdivisions) {
  Builder b;
  int s = std::max(subdivisions, 1);
  for (int i = 0; i <= s; ++i)
    for (int j = 0; j <= s; ++j) {
      float u = (float)j / s, w = (float)i / s;
      b.Add({(u - 0.5f) * width, 0, (w - 0.5f) * depth}, Vector3::up(), {u, w});
    }
  for (int i = 0; i < s; ++i)
    for (int j = 0; j < s; ++j) {
      int a = i * (s + 1) + j;
      // A row holds s + 1 vertices, so a + s + 1 is the neighbour in the next row. With s = 10 the
      // first cell uses 0, 1, 12 and 11.
      b.QuadFace(a, a + 1, a + s + 2, a + s + 1);
    }
  return b.Make("Plane");
}

// The match is exact, including case. Box takes half extents, so 0.5 gives edges of length 1,
// while Quad and Plane take full sizes.
std::shared_ptr<Mesh> Primitives::ByName(const std::string& name) {
  if (name == "Cube") return Box({0.5f, 0.5f, 0.5f});
  if (name == "Sphere") return Sphere(0.5f);
  if (name == "Cylinder") return Cylinder(0.5f, 2.0f);
  if (name == "Capsule") return Capsule(0.5f, 2.0f);
  if (name == "Cone") return Cone(0.5f, 1.0f);
  if (name == "Quad") return Quad(1, 1);
  if (name == "Plane") return Plane(10, 10);
  return nullptr;
}

}  // namespace eng
