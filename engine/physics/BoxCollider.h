// An oriented box, turned with its object. The lossy scale stretches each edge on its own axis.
#pragma once
#include "engine/physics/Collider.h"

namespace eng {

class BoxCollider : public Collider {
  ENG_COMPONENT(BoxCollider)
 public:
  Vector3 center;             // scene units, in the object's local space
  Vector3 size{1, 1, 1};      // full edge lengths, scene units, before scale

  ColliderShape Describe() const override;
  bool Describes(const ColliderShape& s) const override;
};

}  // namespace eng
