// A transform's world pose for a physics sync. With uniform scales all the way up it is the pose
// the transform keeps (so the colliders of a ship are placed from the ship's pose, worked out once,
// not from a walk each); any other scale switches to the full local-to-world basis, built down the
// chain, so a collider's centre lands exactly where TransformPoint puts it. One walk up the parents
// tells which, and names the chain. Internal to the physics module.
#pragma once
#include <cstdint>

#include "engine/physics/BulletHeaders.h"

namespace eng {

class Transform;

struct ChainPose {
  Vector3 position;                              // world, the object's origin
  Quaternion rotation;                           // world
  Vector3 lossyScale{1, 1, 1};
  btMatrix3x3 basis;                             // rotation and scale, local to world; set only when read
  float uniformScale = 1;                        // the scale when it is the same on every axis, else 0
  uint64_t key = 0;                              // identifies the chain of parents
  // A local point in world space.
  Vector3 Point(const Vector3& local) const {
    if (uniformScale > 0) return position + rotation * (local * uniformScale);
    return position + FromBt(basis * ToBt(local));
  }
  static ChainPose Of(const Transform* t);

 private:
  static ChainPose Slow(const Transform* t);
};

}  // namespace eng
