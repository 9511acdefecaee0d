// Rotations. Euler angles are degrees applied Z, then X, then Y (q = Y * X * Z) and read back
// in [0, 360). Multiplying a vector rotates it; a * b applies b first.
#pragma once
#include <cstring>

#include "engine/math/Vector.h"

namespace eng {

struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
  static Quaternion Euler(float ex, float ey, float ez);
  static Quaternion Euler(const Vector3& e) { return Euler(e.x, e.y, e.z); }
  static Quaternion AngleAxis(float degrees, const Vector3& axis);
  // Rotation whose forward is `forward` and whose up is as close to `up` as it can be.
  static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
  // LookRotation(a, up) and LookRotation(b, up), the two worked out side by side: the same bits.
  static void LookRotations(const Vector3& a, const Vector3& b, Quaternion& qa, Quaternion& qb,
                            const Vector3& up = Vector3::up());
  static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
  static Quaternion Inverse(const Quaternion& q) { return {-q.x, -q.y, -q.z, q.w}; }
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);  // normalised
  static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
  static float Dot(const Quaternion& a, const Quaternion& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  static float Angle(const Quaternion& a, const Quaternion& b);

  Vector3 eulerAngles() const;
  Quaternion normalized() const;
  // Inline: the scene multiplies rotations along every parent chain. The four components are worked
  // out side by side, each with the same products, sums and order as written one by one:
  //   x: w*o.x + x*o.w + y*o.z - z*o.y    y: w*o.y + y*o.w + z*o.x - x*o.z
  //   z: w*o.z + z*o.w + x*o.y - y*o.x    w: w*o.w - x*o.x - y*o.y - z*o.z
  // (w's two subtractions are additions of negated products, which round the same).
  Quaternion operator*(const Quaternion& o) const {
    using F4 = float __attribute__((vector_size(16)));
    using I4 = int __attribute__((vector_size(16)));
    // Loaded whole: built from the four floats, each shuffle below would be packed from scalars.
    F4 a, b;
    std::memcpy(&a, this, sizeof a);
    std::memcpy(&b, &o, sizeof b);
    const F4 negW = {1, 1, 1, -1};
    const F4 p0 = __builtin_shuffle(a, I4{3, 3, 3, 3}) * b;
    const F4 p1 = __builtin_shuffle(a, I4{0, 1, 2, 0}) * __builtin_shuffle(b, I4{3, 3, 3, 0}) * negW;
    const F4 p2 = __builtin_shuffle(a, I4{1, 2, 0, 1}) * __builtin_shuffle(b, I4{2, 0, 1, 1}) * negW;
    const F4 p3 = __builtin_shuffle(a, I4{2, 0, 1, 2}) * __builtin_shuffle(b, I4{1, 2, 0, 2});
    const F4 r = p0 + p1 + p2 - p3;
    return {r[0], r[1], r[2], r[3]};
  }
  // v + t*w + Cross(u, t) with t = Cross(u, v) * 2 and u the axis part, the three components side by
  // side with the same products and sums as Vector3's.
  Vector3 operator*(const Vector3& v) const {
    using F4 = float __attribute__((vector_size(16)));
    using I4 = int __attribute__((vector_size(16)));
    const auto cross = [](F4 a, F4 b) {
      return __builtin_shuffle(a, I4{1, 2, 0, 3}) * __builtin_shuffle(b, I4{2, 0, 1, 3}) -
             __builtin_shuffle(a, I4{2, 0, 1, 3}) * __builtin_shuffle(b, I4{1, 2, 0, 3});
    };
    // The rotation is loaded whole: its w in the last lane only ever meets that lane, which is
    // dropped.
    F4 u;
    std::memcpy(&u, this, sizeof u);
    const F4 p = {v.x, v.y, v.z, 0};
    const F4 t = cross(u, p) * 2.0f;
    const F4 r = p + t * w + cross(u, t);
    return {r[0], r[1], r[2]};
  }
  bool operator==(const Quaternion& o) const { return Dot(*this, o) > 0.999999f; }
  bool operator!=(const Quaternion& o) const { return !(*this == o); }
};

}  // namespace eng
