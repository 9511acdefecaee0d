// A sphere. Under a non-uniform scale the radius takes the largest axis of the lossy scale, so the
// sphere always encloses what it was drawn around.
#pragma once
#include "engine/physics/Collider.h"

namespace eng {

class SphereCollider : public Collider {
  ENG_COMPONENT(SphereCollider)
 public:
  Vector3 center;     // scene units, in the object's local space
  float radius = 0.5f;  // scene units, before scale

  ColliderShape Describe() const override;
  bool Describes(const ColliderShape& s) const override;
};

}  // namespace eng
