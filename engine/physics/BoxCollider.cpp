/*
 * Registers the box's fields and gives its unscaled shape, either as a new ColliderShape or as a
 * comparison with an existing one.
 */
#include "engine/physics/BoxCollider.h"

namespace eng {

ENG_REGISTER(BoxCollider, Collider) {
  t.field("center", &BoxCollider::center);
  t.field("size", &BoxCollider::size);
}

ColliderShape BoxCollider::Describe() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Box;
  s.center = center;
  s.size = size;
  return s;
}

// Describe()'s shape compared without building it.
bool BoxCollider::Describes(const ColliderShape& s) const {
  // Fields that Describe() leaves alone are tested against ColliderShape's defaults, so a field
  // added there needs a test here.
  return s.kind == ColliderShape::Kind::Box && s.center.x == center.x && s.center.y == center.y &&
         s.center.z == center.z && s.size.x == size.x && s.size.y == size.y && s.size.z == size.z && s.radius == 0 &&
         s.height == 0 && s.direction == 1 && !s.points && s.pointsVersion == 0;
}

}  // namespace eng
