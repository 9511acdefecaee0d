// The result of a ray query. It keeps the collider as a weak handle, so a hit stored in a field
// reads as empty once that collider is destroyed; the accessors return nullptr then.
#pragma once
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"

namespace eng {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct RaycastHit {
  Ref<Collider> collider;
  Vector3 point;        // world, on the collider's surface
  Vector3 normal;       // world, unit, the surface normal at `point`
  float distance = 0;   // scene units from the ray's origin to `point`

  GameObject* gameObject() const;  // the collider's object
  Rigidbody* rigidbody() const;    // the body the collider belongs to, if any
  Transform* transform() const;    // the body's transform, or the collider's when it has none
};

}  // namespace eng
