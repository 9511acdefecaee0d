/*
 * Follows the hit's collider handle to its object, body or transform.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace eng {

GameObject* RaycastHit::gameObject() const {
  Collider* c = collider.get();
  return c ? c->gameObject() : nullptr;
}

Rigidbody* RaycastHit::rigidbody() const {
  Collider* c = collider.get();
  return c ? c->attachedRigidbody() : nullptr;
}

Transform* RaycastHit::transform() const {
  Collider* c = collider.get();
  if (!c) return nullptr;
  // With a collider on a child of the body, this is the body's transform, while gameObject() gives
  // the child.
  Rigidbody* rb = c->attachedRigidbody();
  return rb ? rb->transform() : c->transform();
}

}  // namespace eng
