// Seedable random numbers. Integer ranges exclude the top (Range(a, b) gives a <= v < b, and a
// when b <= a); float ranges include both ends. The sequence for a seed is the same on every
// machine: the generator and the mapping to ranges are our own, not the standard library's.
#pragma once
#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace eng {

class Random {
 public:
  static void InitState(uint64_t seed);
  static int Range(int minInclusive, int maxExclusive);
  static float Range(float minInclusive, float maxInclusive);
  static float value();  // [0, 1]
  static Vector3 insideUnitSphere();
  static Vector3 onUnitSphere();
  static Vector2 insideUnitCircle();
  static Quaternion rotation();

  static uint64_t NextBits();
};

}  // namespace eng
