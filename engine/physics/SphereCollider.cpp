/*
 * Registers the sphere's two fields and gives its ColliderShape in two forms: a freshly built
 * value, or a field-by-field comparison against an existing one.
 */
#include "engine/physics/SphereCollider.h"

namespace eng {

ENG_REGISTER(SphereCollider, Collider) {
  t.field("center", &SphereCollider::center);
  t.field("radius", &SphereCollider::radius);
}

ColliderShape SphereCollider::Describe() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Sphere;
  s.center = center;
  s.radius = radius;
  return s;
}

// Describe()'s shape compared without building it.
bool SphereCollider::Describes(const ColliderShape& s) const {
  // Fields that Describe() leaves unset are compared with literals, which must match what a fresh
  // ColliderShape holds.
  return s.kind == ColliderShape::Kind::Sphere && s.center.x == center.x && s.center.y == center.y &&
         s.center.z == center.z && s.size.x == 0 && s.size.y == 0 && s.size.z == 0 && s.radius == radius &&
         s.height == 0 && s.direction == 1 && !s.points && s.pointsVersion == 0;
}

}  // namespace eng
