/*
 * Checks the built-in shapes and the mesh operations that change triangles: combining, dropping
 * bad indices and recalculating normals. ExpectSane is the common test, run on each primitive and
 * on the combined meshes. It compares the winding of every triangle with its stored normals, so a
 * flipped face fails even when sizes and counts are right.
 */
#include <gtest/gtest.h>

#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"

namespace eng {
namespace {

struct ShapeCase {
  const char* name;
  Vector3 size;  // of the bounds
};

const ShapeCase kShapes[] = {
    {"Cube", {1, 1, 1}},     {"Sphere", {1, 1, 1}}, {"Cylinder", {1, 2, 1}}, {"Capsule", {1, 2, 1}},
    {"Cone", {1, 1, 1}},     {"Quad", {1, 1, 0}},   {"Plane", {10, 0, 10}},
};

// A failed ASSERT here leaves only this helper, and the calling test goes on. The size checks come
// first because the loops below index normals by vertex number.
void ExpectSane(const Mesh& m, const char* name) {
  ASSERT_GT(m.triangles().size(), 0u) << name;
  ASSERT_EQ(m.normals().size(), m.vertices().size()) << name;
  ASSERT_EQ(m.uv().size(), m.vertices().size()) << name;
  for (const Vector3& n : m.normals()) EXPECT_NEAR(n.magnitude(), 1.0f, 1e-4f) << name;
  const auto& v = m.vertices();
  const auto& t = m.triangles();
  int inward = 0;
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    // The cross product gives the side the winding faces. For (0,0,0), (0,1,0), (1,0,0) it is
    // (0,0,-1). A triangle with no area gives zero and counts as inward too.
    Vector3 face = Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
    Vector3 normals = m.normals()[t[i]] + m.normals()[t[i + 1]] + m.normals()[t[i + 2]];
    if (Vector3::Dot(face, normals) <= 0) ++inward;
  }
  EXPECT_EQ(inward, 0) << name << ": triangles whose front faces away from their normals";
}

TEST(MeshTest, PrimitivesHaveTheirSizeAndFaceOutwards) {
  for (const ShapeCase& c : kShapes) {
    auto m = Primitives::ByName(c.name);
    ASSERT_TRUE(m) << c.name;
    ExpectSane(*m, c.name);
    EXPECT_EQ(m->bounds().center, Vector3::zero()) << c.name;
    EXPECT_EQ(m->bounds().size(), c.size) << c.name;
  }
}

TEST(MeshTest, SphereNormalsPointAwayFromTheCentre) {
  auto m = Primitives::Sphere(2.0f);
  for (size_t i = 0; i < m->vertices().size(); ++i) {
    EXPECT_NEAR(m->vertices()[i].magnitude(), 2.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Angle(m->vertices()[i], m->normals()[i]), 0.0f, 0.05f);
  }
}

TEST(MeshTest, QuadFacesACameraLookingAlongZ) {
  auto q = Primitives::Quad(1, 1);
  for (const Vector3& n : q->normals()) EXPECT_EQ(n, Vector3::back());
}

TEST(MeshTest, CombineMeshesPlacesEachPartByItsMatrix) {
  auto cube = Primitives::Box({0.5f, 0.5f, 0.5f});
  auto cone = Primitives::Cone(0.5f, 1.0f);
  Mesh combined;
  combined.CombineMeshes({{cube, Matrix4x4::TRS({10, 0, 0}, Quaternion::identity(), Vector3::one())},
                          {nullptr, Matrix4x4::identity()},
                          {cone, Matrix4x4::TRS({0, 0, -5}, Quaternion::Euler(0, 90, 0), {2, 2, 2})}});
  EXPECT_EQ(combined.vertexCount(), cube->vertexCount() + cone->vertexCount());
  EXPECT_EQ(combined.triangles().size(), cube->triangles().size() + cone->triangles().size());
  // The cube spans x 9.5 to 10.5. The cone, doubled to 2 units a side, spans -1 to 1 in x and y
  // and -6 to -4 in z. The null part adds nothing.
  EXPECT_EQ(combined.bounds().max(), Vector3(10.5f, 1, 0.5f));
  EXPECT_EQ(combined.bounds().min(), Vector3(-1, -1, -6));
  ExpectSane(combined, "combined");
}

TEST(MeshTest, CombiningAMirroredPartKeepsItsFrontsOutside) {
  Mesh combined;
  // A scale of -1 on one axis reverses the winding, so combining has to turn the triangles back to
  // match the normals.
  combined.CombineMeshes({{Primitives::Sphere(1), Matrix4x4::TRS({}, Quaternion::identity(), {-1, 1, 1})}});
  ExpectSane(combined, "mirrored");
}

TEST(MeshTest, TrianglesOutOfRangeAreDropped) {
  Mesh m("bad");
  m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
  // Index 7 lies beyond the three vertices, so the whole second triangle goes and three indices
  // remain.
  m.SetTriangles({0, 1, 2, 0, 1, 7});
  EXPECT_EQ(m.triangles().size(), 3u);
  m.RecalculateNormals();
  EXPECT_EQ(m.normals()[0], Vector3::back());
}

}  // namespace
}  // namespace eng
