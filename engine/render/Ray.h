// A half-line in world space: what a camera casts through a screen point and what physics queries
// take. `direction` is kept unit length by the constructor.
#pragma once
#include "engine/math/Vector.h"

namespace eng {

struct Ray {
  Vector3 origin;
  Vector3 direction{0, 0, 1};
  Ray() = default;
  Ray(const Vector3& o, const Vector3& d) : origin(o), direction(d.normalized()) {}
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace eng
