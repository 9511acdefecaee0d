// A position or rotation shake of a transform's local pose: a zig-zag through `vibrato` random
// offsets per second, each roughly opposite the last (how far from opposite: up to `randomness`
// degrees), shrinking toward the end when `fadeOut` is set, and always ending exactly on the pose
// it started from. Offsets are scene units for positions and degrees (Euler) for rotations.
// The zig-zag uses its own random stream so a shake never shifts the game's seeded Random.
#pragma once
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenCore.h"

namespace eng {

class ShakeTween : public TweenCore {
 public:
  enum class Kind { Position, Rotation };
  ShakeTween(Transform* t, Kind kind, float duration, const Vector3& strength, int vibrato, float randomness,
             bool fadeOut);

  // Restarts the zig-zag stream (tests, a new run).
  static void ResetRandom();

 protected:
  void Begin() override;
  void Apply(float e) override;
  bool Writable() const override { return transform_.get() != nullptr; }

 private:
  Ref<Transform> transform_;
  Kind kind_;
  Vector3 strength_;
  int vibrato_;
  float randomness_;
  bool fadeOut_;
  Vector3 startPosition_;
  Quaternion startRotation_;
  std::vector<Vector3> points_;  // offsets from the start; the first and the last are zero
};

}  // namespace eng
