// A collider tells the physics world whether its shape is the one built, without describing it:
// the answer must be the plain comparison's, ColliderShape::Same against Describe().
#include <cmath>
#include <limits>
#include <vector>

#include "physics_fixture.h"

using namespace eng;
using namespace eng::test;

namespace {

class Colliders : public PhysicsTest {};

// Every field of a built shape nudged on its own, so that each comparison is seen to count.
std::vector<ColliderShape> Nudged(const std::vector<ColliderShape>& shapes) {
  static const std::vector<Vector3> points{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  std::vector<ColliderShape> out = shapes;
  for (const ColliderShape& s : shapes) {
    for (int field = 0; field < 12; ++field) {
      ColliderShape t = s;
      switch (field) {
        case 0:
          t.kind = t.kind == ColliderShape::Kind::Box ? ColliderShape::Kind::Sphere : ColliderShape::Kind::Box;
          break;
        case 1:
          t.center.x += 1;
          break;
        case 2:
          t.center.y = -t.center.y;
          break;
        case 3:
          t.center.z = std::nextafter(t.center.z, 1e9f);
          break;
        case 4:
          t.size.x += 0.5f;
          break;
        case 5:
          t.size.y = std::numeric_limits<float>::quiet_NaN();
          break;
        case 6:
          t.size.z = -t.size.z;
          break;
        case 7:
          t.radius += 1;
          break;
        case 8:
          t.height = 2;
          break;
        case 9:
          t.direction = 0;
          break;
        case 10:
          t.points = &points;
          break;
        case 11:
          t.pointsVersion = 7;
          break;
      }
      out.push_back(t);
    }
  }
  return out;
}

TEST_F(Colliders, ABoxOrSphereKnowsItsBuiltShapeAsThePlainComparisonDoes) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  GameObject* g = Make("part", {0, 0, 0});
  auto* box = g->AddComponent<BoxCollider>();
  auto* sphere = g->AddComponent<SphereCollider>();
  const std::vector<Vector3> centers = {{0, 0, 0}, {-0.0f, 0, -0.0f}, {1.5f, -2, 3}, {nan, 0, 0}};
  const std::vector<Vector3> sizes = {{1, 1, 1}, {40, 0, 3.5f}, {0, 0, 0}, {-0.0f, 2, 2}, {1, nan, 1}};
  const std::vector<float> radii = {0.5f, 0, -0.0f, 12, nan};
  // Shapes as either collider has described itself, with every field nudged.
  std::vector<ColliderShape> built;
  for (const Vector3& c : centers) {
    for (const Vector3& s : sizes) {
      box->center = c;
      box->size = s;
      built.push_back(box->Describe());
    }
    for (float r : radii) {
      sphere->center = c;
      sphere->radius = r;
      built.push_back(sphere->Describe());
    }
  }
  built = Nudged(built);
  int same = 0;
  for (const ColliderShape& s : built) {
    for (const Vector3& c : centers) {
      for (const Vector3& size : sizes) {
        box->center = c;
        box->size = size;
        ASSERT_EQ(box->Describes(s), s.Same(box->Describe()));
        same += box->Describes(s);
      }
      for (float r : radii) {
        sphere->center = c;
        sphere->radius = r;
        ASSERT_EQ(sphere->Describes(s), s.Same(sphere->Describe()));
        same += sphere->Describes(s);
      }
    }
  }
  EXPECT_GT(same, 50);  // the table holds matches as well as misses
}

}  // namespace
