// Scalar helpers with the engine's conventions: angles in degrees, Repeat and DeltaAngle
// wrap into [0, 360) and (-180, 180].
#pragma once
#include <algorithm>
#include <cmath>

namespace eng {

struct Mathf {
  static constexpr float PI = 3.14159265358979323846f;
  static constexpr float Deg2Rad = PI / 180.0f;
  static constexpr float Rad2Deg = 180.0f / PI;
  // The smallest normal float, not the rounding step at 1.
  static constexpr float Epsilon = 1.17549435e-38f;
  static constexpr float Infinity = __builtin_huge_valf();

  static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
  static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  // The ends may run downwards: InverseLerp(10, 0, 4) is 0.6. Equal ends give 0 instead of
  // dividing by zero.
  static float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
  static float Abs(float v) { return std::fabs(v); }
  static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
  static float Sqrt(float v) { return std::sqrt(v); }
  static float Sin(float r) { return std::sin(r); }
  static float Cos(float r) { return std::cos(r); }
  static float Atan2(float y, float x) { return std::atan2(y, x); }
  static float Min(float a, float b) { return a < b ? a : b; }
  static float Max(float a, float b) { return a > b ? a : b; }
  // Under the default rounding mode halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
  static int RoundToInt(float v) { return (int)std::nearbyint(v); }
  static int FloorToInt(float v) { return (int)std::floor(v); }
  static int CeilToInt(float v) { return (int)std::ceil(v); }
  static bool Approximately(float a, float b) {
    // The tolerance grows with the larger value, about 0.001 at 1000; the Epsilon term keeps it
    // above zero, so 0 matches 0 under the strict comparison.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
  }
  // floor, unlike truncation, wraps negatives upwards: Repeat(-30, 360) is -30 + 360 = 330. The
  // clamp holds rounding errors inside the range.
  static float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
  static float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.0f);
    // The shorter way round: 350 to 10 gives 20, while 10 to 350 gives 340, then -20.
    if (d > 180.0f) d -= 360.0f;
    return d;
  }
  static float MoveTowards(float current, float target, float maxDelta) {
    // Returning the target itself prevents overshoot and lands on it exactly.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
  }
  static float MoveTowardsAngle(float current, float target, float maxDelta) {
    float d = DeltaAngle(current, target);
    if (-maxDelta < d && d < maxDelta) return target;
    // The result is not wrapped: from 350 towards 10 by 15 gives 365.
    return MoveTowards(current, current + d, maxDelta);
  }
  static float LerpAngle(float a, float b, float t) {
    float d = Repeat(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return a + d * Clamp01(t);
  }
  static float SmoothStep(float from, float to, float t) {
    // Outside 0 to 1 the cubic turns back, so t is clamped first; 0.25 then becomes 0.15625.
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
  }
  static float PingPong(float t, float length) {
    // One period is up and back: PingPong(5, 3) gives 3 - |5 - 3| = 1.
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
  }
};

}  // namespace eng
