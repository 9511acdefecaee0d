// Column-major 4x4 matrix (GLM inside) for transforms and projections.
#pragma once
#include <cstring>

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
    using F4 = float __attribute__((vector_size(16)));
    F4 a[4], r[4];
    std::memcpy(a, m, sizeof a);
    const F4 zeroTerm = a[3] * 0.0f;
    for (int c = 0; c < 4; ++c) {
      const float* b = o.m + 4 * c;
      r[c] = a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + (c < 3 ? zeroTerm : a[3] * b[3]);
    }
    Matrix4x4 out;
    std::memcpy(out.m, r, sizeof r);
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

}  // namespace eng
