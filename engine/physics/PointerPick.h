// Turns pointer presses on 3D colliders into OnMouseDown calls. Whoever owns the pointer (the camera
// and input code) casts the ray through the pressed screen point and hands it here; this module only
// finds the collider and calls every component of that collider's object. A release over the same
// object as the press calls OnMouseUpAsButton.
#pragma once
#include "engine/physics/Physics.h"

namespace eng {

class PointerPick {
 public:
  template <RayLike R>
  static RaycastHit Dispatch(const R& ray, int layerMask = Physics::DefaultRaycastLayers) {
    return Press(Vector3(ray.origin), Vector3(ray.direction), layerMask);
  }
  template <RayLike R>
  static RaycastHit DispatchRelease(const R& ray, int layerMask = Physics::DefaultRaycastLayers) {
    return Release(Vector3(ray.origin), Vector3(ray.direction), layerMask);
  }
  static RaycastHit Press(const Vector3& origin, const Vector3& direction, int layerMask = Physics::DefaultRaycastLayers);
  static RaycastHit Release(const Vector3& origin, const Vector3& direction,
                            int layerMask = Physics::DefaultRaycastLayers);
};

}  // namespace eng
