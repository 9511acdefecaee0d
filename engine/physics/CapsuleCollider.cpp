/*
 * Registers the capsule's fields and copies them unscaled into a ColliderShape; size and points
 * keep their defaults, which the inherited Describes() compares as well.
 */
#include "engine/physics/CapsuleCollider.h"

namespace eng {

ENG_REGISTER(CapsuleCollider, Collider) {
  t.field("center", &CapsuleCollider::center);
  t.field("radius", &CapsuleCollider::radius);
  t.field("height", &CapsuleCollider::height);
  t.field("direction", &CapsuleCollider::direction);
}

ColliderShape CapsuleCollider::Describe() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Capsule;
  s.center = center;
  s.radius = radius;
  s.height = height;
  s.direction = direction;
  return s;
}

}  // namespace eng
