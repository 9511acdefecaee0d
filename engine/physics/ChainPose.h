// A transform's world pose, read for a physics sync in one walk up its parents instead of the
// four walks that position(), rotation(), lossyScale() and TransformPoint() would make. Uniform
// scales compose as plain rotations; any other scale switches to the full local-to-world basis, so
// a collider's centre lands exactly where TransformPoint puts it. Internal to the physics module.
#pragma once
#include <cstdint>

#include "engine/physics/BulletHeaders.h"

namespace eng {

class Transform;

struct ChainPose {
  Vector3 position;                              // world, the object's origin
  Quaternion rotation;                           // world
  Vector3 lossyScale{1, 1, 1};
  btMatrix3x3 basis = btMatrix3x3::getIdentity();  // rotation and scale, local to world (non-uniform only)
  float uniformScale = 1;                        // the scale when it is the same on every axis, else 0
  uint64_t key = 0;                              // identifies the chain of parents
  Vector3 Point(const Vector3& local) const;     // a local point in world space
  static ChainPose Of(const Transform* t);

 private:
  static ChainPose Slow(const Transform* t);
};

}  // namespace eng
