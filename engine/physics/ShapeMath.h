// Plain-math tests on a collider's world-space shape: ray intersection, containment, closest point
// and overlap. Queries and triggers use these rather than Bullet's narrow phase because it is exact
// for the simple shapes and far cheaper when one shape lies deep inside another (Bullet's
// penetration solver costs tens of microseconds there). Convex hulls fall back to Bullet's GJK
// distance, which never runs the penetration solver. Internal to the physics module.
#pragma once
#include <cmath>
#include <vector>

#include "engine/physics/BulletHeaders.h"
#include "engine/physics/Collider.h"

namespace eng {

// A convex hull in its collider's frame (scaled, not rotated): vertices and outward face planes.
struct ConvexHull {
  struct Plane {
    Vector3 normal;  // unit, outward
    float offset;    // normal · x <= offset inside
  };
  std::vector<Vector3> vertices;
  std::vector<Plane> planes;
};

struct WorldShape {
  ColliderShape::Kind kind = ColliderShape::Kind::None;
  Vector3 origin;             // world: the shape's centre (a hull's: its object's origin)
  Quaternion rotation;        // world
  Vector3 halfExtents;        // box: world-scaled half edges
  float radius = 0;           // sphere, capsule: world-scaled
  float halfSegment = 0;      // capsule: half the distance between the cap centres
  int axis = 1;               // capsule: 0 x, 1 y, 2 z
  const ConvexHull* hull = nullptr;      // convex
  const btConvexShape* shape = nullptr;  // the Bullet shape (for GJK)
  btTransform pose = btTransform::getIdentity();  // the Bullet shape's world transform

  Vector3 ToLocal(const Vector3& p) const { return Quaternion::Inverse(rotation) * (p - origin); }
  Vector3 ToWorld(const Vector3& p) const { return origin + rotation * p; }
  Vector3 AxisDirection() const;  // capsule: world unit axis
};

struct ShapeMath {
  // First entry of the ray (unit `dir`) into the shape within `maxDistance`; false on a miss and
  // when `origin` lies inside the shape. Spheres, which most rays try, are worked out inline.
  static bool Ray(const WorldShape& s, const Vector3& origin, const Vector3& dir, float maxDistance, float& distance,
                  Vector3& normal) {
    if (s.kind != ColliderShape::Kind::Sphere) return RayIntoSolid(s, origin, dir, maxDistance, distance, normal);
    float t;
    if ((origin - s.origin).sqrMagnitude() <= s.radius * s.radius) return false;
    if (!EnterSphere(s.origin, s.radius, origin, dir, t) || t > maxDistance) return false;
    normal = (origin + dir * t - s.origin).normalized();
    distance = t;
    return true;
  }
  // Entry distance of a ray from outside into a sphere; false on a miss.
  static bool EnterSphere(const Vector3& c, float r, const Vector3& o, const Vector3& d, float& t) {
    Vector3 oc = o - c;
    float b = Vector3::Dot(oc, d);
    float cc = oc.sqrMagnitude() - r * r;
    float disc = b * b - cc;
    if (disc < 0) return false;
    t = -b - std::sqrt(disc);
    return t >= 0;
  }
  // Ray for the other shapes.
  static bool RayIntoSolid(const WorldShape& s, const Vector3& origin, const Vector3& dir, float maxDistance,
                           float& distance, Vector3& normal);
  static bool Contains(const WorldShape& s, const Vector3& p);
  static Vector3 ClosestPoint(const WorldShape& s, const Vector3& p);
  static bool OverlapsSphere(const WorldShape& s, const Vector3& center, float radius);
  static bool Overlap(const WorldShape& a, const WorldShape& b);
  // The hull of `points` (at least four not in one plane; otherwise false).
  static bool BuildHull(const std::vector<Vector3>& points, ConvexHull& out);
};

}  // namespace eng
