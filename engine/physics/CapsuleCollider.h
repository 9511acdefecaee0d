// A capsule: a segment along one local axis swept by a sphere. `height` counts the caps, so a height
// below twice the radius gives a sphere. Scale stretches the length by the axis' scale and the radius
// by the larger of the other two.
#pragma once
#include "engine/physics/Collider.h"

namespace eng {

class CapsuleCollider : public Collider {
  ENG_COMPONENT(CapsuleCollider)
 public:
  Vector3 center;       // scene units, in the object's local space
  float radius = 0.5f;  // scene units, before scale
  float height = 2.0f;  // full length including both caps, scene units, before scale
  int direction = 1;    // the long axis: 0 = x, 1 = y, 2 = z

  ColliderShape Describe() const override;
};

}  // namespace eng
