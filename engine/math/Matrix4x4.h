// Column-major 4x4 matrix (GLM inside) for transforms and projections.
#pragma once
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace eng {

struct Matrix4x4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // column-major

  static Matrix4x4 identity() { return {}; }
  static Matrix4x4 TRS(const Vector3& t, const Quaternion& r, const Vector3& s);
  // Left-handed perspective, depth -1..1 (OpenGL clip space), fov in degrees.
  static Matrix4x4 Perspective(float fovY, float aspect, float zNear, float zFar);
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
  static Matrix4x4 LookAt(const Vector3& eye, const Vector3& target, const Vector3& up);

  // The products are written out in GLM's order of operations, so they give its bits, and inline:
  // every world pose of the scene is one of them.
  Matrix4x4 operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c) {
      const float* b = o.m + 4 * c;
      for (int i = 0; i < 4; ++i) r.m[4 * c + i] = m[i] * b[0] + m[4 + i] * b[1] + m[8 + i] * b[2] + m[12 + i] * b[3];
    }
    return r;
  }
  // The product by a matrix whose bottom row is (0, 0, 0, 1) with zeros of positive sign, as TRS
  // makes them, as a parent's world × a child's own. Those zeros make the last term of each of the
  // first three columns this matrix's last column × +0, worked out once; the bits are operator*'s.
  Matrix4x4 TimesTRS(const Matrix4x4& o) const {
    Matrix4x4 out;
#if defined(__SSE2__)
    // Each factor of a column spread from the column loaded once: one shuffle, not a load and a
    // shuffle each.
    const __m128 a0 = _mm_loadu_ps(m), a1 = _mm_loadu_ps(m + 4), a2 = _mm_loadu_ps(m + 8), a3 = _mm_loadu_ps(m + 12);
    const __m128 zeroTerm = _mm_mul_ps(a3, _mm_setzero_ps());
    for (int c = 0; c < 4; ++c) {
      const __m128i b = _mm_castps_si128(_mm_loadu_ps(o.m + 4 * c));
      const __m128 b0 = _mm_castsi128_ps(_mm_shuffle_epi32(b, 0x00)), b1 = _mm_castsi128_ps(_mm_shuffle_epi32(b, 0x55)),
                   b2 = _mm_castsi128_ps(_mm_shuffle_epi32(b, 0xaa));
      const __m128 last = c < 3 ? zeroTerm : _mm_mul_ps(a3, _mm_castsi128_ps(_mm_shuffle_epi32(b, 0xff)));
      _mm_storeu_ps(out.m + 4 * c,
                    _mm_add_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(a0, b0), _mm_mul_ps(a1, b1)), _mm_mul_ps(a2, b2)),
                               last));
    }
#else
    using F4 = float __attribute__((vector_size(16)));
    F4 a[4], r[4];
    std::memcpy(a, m, sizeof a);
    const F4 zeroTerm = a[3] * 0.0f;
    for (int c = 0; c < 4; ++c) {
      const float* b = o.m + 4 * c;
      r[c] = a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + (c < 3 ? zeroTerm : a[3] * b[3]);
    }
    std::memcpy(out.m, r, sizeof r);
#endif
    return out;
  }
  Vector4 operator*(const Vector4& v) const {
    float r[4];
    for (int i = 0; i < 4; ++i) r[i] = (m[i] * v.x + m[4 + i] * v.y) + (m[8 + i] * v.z + m[12 + i] * v.w);
    return {r[0], r[1], r[2], r[3]};
  }
  Vector3 MultiplyPoint(const Vector3& p) const;      // with perspective divide
  Vector3 MultiplyPoint3x4(const Vector3& p) const {  // affine only
    const Vector4 r = *this * Vector4(p, 1.0f);
    return {r.x, r.y, r.z};
  }
  Vector3 MultiplyVector(const Vector3& v) const {
    const Vector4 r = *this * Vector4(v, 0.0f);
    return {r.x, r.y, r.z};
  }
  Matrix4x4 inverse() const;
  Matrix4x4 transpose() const;
  float operator()(int row, int col) const { return m[col * 4 + row]; }
  float& operator()(int row, int col) { return m[col * 4 + row]; }
};

// The columns are q × each unit axis × its scale, each worked out as Quaternion × Vector3 does it:
// t = 2 (u × v), v + t w + u × t. The SSE path does the three axes in lanes, the same products and
// sums in the same order, so both give the same bits.
// Inline: every own matrix of a moved part is one, and so are a turret's poses each step.
inline Matrix4x4 Matrix4x4::TRS(const Vector3& t, const Quaternion& q, const Vector3& s) {
  Matrix4x4 r;
#if defined(__SSE2__)
  // The four components spread from one load of the quaternion.
  __m128 qv;
  static_assert(sizeof q == sizeof qv);
  std::memcpy(&qv, &q, sizeof qv);
  const __m128i qi = _mm_castps_si128(qv);
  const __m128 x = _mm_castsi128_ps(_mm_shuffle_epi32(qi, 0x00)), y = _mm_castsi128_ps(_mm_shuffle_epi32(qi, 0x55)),
               z = _mm_castsi128_ps(_mm_shuffle_epi32(qi, 0xaa)), w = _mm_castsi128_ps(_mm_shuffle_epi32(qi, 0xff));
  const __m128 vx = _mm_setr_ps(1, 0, 0, 0), vy = _mm_setr_ps(0, 1, 0, 0), vz = _mm_setr_ps(0, 0, 1, 0);
  const __m128 two = _mm_set1_ps(2.0f);
  const __m128 tx = _mm_mul_ps(_mm_sub_ps(_mm_mul_ps(y, vz), _mm_mul_ps(z, vy)), two);
  const __m128 ty = _mm_mul_ps(_mm_sub_ps(_mm_mul_ps(z, vx), _mm_mul_ps(x, vz)), two);
  const __m128 tz = _mm_mul_ps(_mm_sub_ps(_mm_mul_ps(x, vy), _mm_mul_ps(y, vx)), two);
  const __m128 scale = _mm_setr_ps(s.x, s.y, s.z, 0);
  __m128 rx = _mm_add_ps(_mm_add_ps(vx, _mm_mul_ps(tx, w)), _mm_sub_ps(_mm_mul_ps(y, tz), _mm_mul_ps(z, ty)));
  __m128 ry = _mm_add_ps(_mm_add_ps(vy, _mm_mul_ps(ty, w)), _mm_sub_ps(_mm_mul_ps(z, tx), _mm_mul_ps(x, tz)));
  __m128 rz = _mm_add_ps(_mm_add_ps(vz, _mm_mul_ps(tz, w)), _mm_sub_ps(_mm_mul_ps(x, ty), _mm_mul_ps(y, tx)));
  rx = _mm_mul_ps(rx, scale);
  ry = _mm_mul_ps(ry, scale);
  rz = _mm_mul_ps(rz, scale);
  __m128 rw = _mm_setzero_ps();
  _MM_TRANSPOSE4_PS(rx, ry, rz, rw);
  _mm_storeu_ps(r.m, rx);
  _mm_storeu_ps(r.m + 4, ry);
  _mm_storeu_ps(r.m + 8, rz);
#else
  const Vector3 c0 = q * Vector3::right() * s.x, c1 = q * Vector3::up() * s.y, c2 = q * Vector3::forward() * s.z;
  r.m[0] = c0.x, r.m[1] = c0.y, r.m[2] = c0.z, r.m[3] = 0;
  r.m[4] = c1.x, r.m[5] = c1.y, r.m[6] = c1.z, r.m[7] = 0;
  r.m[8] = c2.x, r.m[9] = c2.y, r.m[10] = c2.z, r.m[11] = 0;
#endif
  r.m[12] = t.x, r.m[13] = t.y, r.m[14] = t.z, r.m[15] = 1;
  return r;
}

}  // namespace eng
