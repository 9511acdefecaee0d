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

}  // namespace eng
