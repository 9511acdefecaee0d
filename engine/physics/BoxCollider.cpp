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

}  // namespace eng
