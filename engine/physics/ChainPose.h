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

// What a chain pose saw of a chain of uniform scales, so that the next one walks up only to the
// first part that has not moved since (a transform's version tells): above it nothing has changed,
// and below it the parts that moved kept their parents and scales, which are checked.
struct ChainMemo {
  static constexpr int kLevels = 8;
  struct Level {
    const Transform* at;
    uint64_t id;       // instance and generation
    uint64_t version;  // when last seen
    Vector3 scale;     // local, bit for bit
  };
  int levels = 0;  // 0: nothing kept (a scale not uniform, or a chain deeper than kLevels)
  Level level[kLevels];
  Vector3 lossyScale;
  uint64_t key = 0;
};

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
  // The same pose, walking up no further than the memo allows, which it brings up to date.
  static ChainPose Of(const Transform* t, ChainMemo& memo) {
    ChainPose c;
    if (!Recall(t, memo, c)) c = Remember(t, memo);
    return c;
  }

 private:
  static ChainPose Slow(const Transform* t);
  static bool Recall(const Transform* t, ChainMemo& memo, ChainPose& c);
  static ChainPose Remember(const Transform* t, ChainMemo& memo);
};

}  // namespace eng
