#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <cstdio>
#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

#include "engine/math/Color.h"
#include "engine/math/EulerAngle.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"

namespace eng {

bool Color::operator==(const Color& o) const {
  return std::fabs(r - o.r) < 1e-4f && std::fabs(g - o.g) < 1e-4f && std::fabs(b - o.b) < 1e-4f &&
         std::fabs(a - o.a) < 1e-4f;
}

Color Color::Lerp(const Color& a, const Color& b, float t) {
  t = Mathf::Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

bool Color::TryParseHtml(const std::string& text, Color& out) {
  if (text.size() != 7 && text.size() != 9) return false;
  if (text[0] != '#') return false;
  unsigned v[4] = {0, 0, 0, 255};
  for (size_t i = 0; i + 1 < text.size(); i += 2) {
    unsigned byte = 0;
    for (int k = 1; k <= 2; ++k) {
      char c = text[i + k];
      int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
      if (d < 0) return false;
      byte = byte * 16 + d;
    }
    v[i / 2] = byte;
  }
  out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
  return true;
}

uint32_t Color::ToRGBA8() const {
  auto c = [](float f) { return (uint32_t)(Mathf::Clamp01(f) * 255.0f + 0.5f); };
  return c(r) | (c(g) << 8) | (c(b) << 16) | (c(a) << 24);
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
  Vector3 n = axis.normalized();
  if (n.sqrMagnitude() == 0) return identity();
  float h = degrees * Mathf::Deg2Rad * 0.5f;
  float s = std::sin(h);
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

// A turn about a unit axis, as AngleAxis makes it (a unit axis normalises to itself).
static Quaternion UnitAxisTurn(float degrees, const Vector3& n) {
  float h = degrees * Mathf::Deg2Rad * 0.5f;
  float s = std::sin(h);
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quaternion Quaternion::Euler(float ex, float ey, float ez) {
  // Heading, then pitch, then roll. A zero angle is the identity and is left out of the product,
  // which is where most calls spend nothing: a turret sets one angle and zeroes the others.
  Quaternion q;
  bool any = false;
  auto then = [&](float degrees, const Vector3& axis) {
    if (degrees == 0) return;
    Quaternion t = UnitAxisTurn(degrees, axis);
    q = any ? q * t : t;
    any = true;
  };
  then(ey, Vector3::up());
  then(ex, Vector3::right());
  then(ez, Vector3::forward());
  return q;
}


Quaternion Quaternion::normalized() const {
  float m = std::sqrt(Dot(*this, *this));
  if (m < 1e-12f) return identity();
  return {x / m, y / m, z / m, w / m};
}

static Quaternion FromBasis(const Vector3& r, const Vector3& u, const Vector3& f) {
  // Columns r, u, f form the rotation matrix.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quaternion q;
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
  Vector3 f = forward.normalized();
  if (f.sqrMagnitude() == 0) return identity();
  Vector3 r = Vector3::Cross(up, f);
  if (r.sqrMagnitude() < 1e-12f) {
    // Looking straight along up: any right axis will do, keep it stable.
    return FromToRotation(Vector3::forward(), f);
  }
  r = r.normalized();
  Vector3 u = Vector3::Cross(f, r);
  return FromBasis(r, u, f);
}

// Each lane holds one of the two, the component vectors side by side: every lane does LookRotation's
// products, sums, roots and divisions in its order. Where either takes a turn off the common way
// (a vector too short to normalise, looking along up, a basis whose trace is not positive), both
// go the plain way.
void Quaternion::LookRotations(const Vector3& a, const Vector3& b, Quaternion& qa, Quaternion& qb, const Vector3& up) {
#if defined(__SSE2__)
  using F4 = float __attribute__((vector_size(16)));
  using I4 = int __attribute__((vector_size(16)));
  const F4 vx = {a.x, b.x, a.x, b.x}, vy = {a.y, b.y, a.y, b.y}, vz = {a.z, b.z, a.z, b.z};
  const F4 mf = _mm_sqrt_ps(vx * vx + vy * vy + vz * vz);
  const F4 fx = vx / mf, fy = vy / mf, fz = vz / mf;
  const F4 fsq = fx * fx + fy * fy + fz * fz;
  // Broadcast, not +0 added: an up with a -0 keeps its sign as in LookRotation.
  const F4 ux = {up.x, up.x, up.x, up.x}, uy = {up.y, up.y, up.y, up.y}, uz = {up.z, up.z, up.z, up.z};
  F4 rx = uy * fz - uz * fy, ry = uz * fx - ux * fz, rz = ux * fy - uy * fx;
  const F4 rsq = rx * rx + ry * ry + rz * rz;
  const F4 mr = _mm_sqrt_ps(rsq);
  rx /= mr, ry /= mr, rz /= mr;
  const F4 upx = fy * rz - fz * ry, upy = fz * rx - fx * rz, upz = fx * ry - fy * rx;
  const F4 trace = rx + upy + fz;
  const F4 s = _mm_sqrt_ps(trace + 1.0f) * 2.0f;
  F4 x = (upz - fy) / s, y = (fx - rz) / s, z = (ry - upx) / s, w = 0.25f * s;
  const F4 mq = _mm_sqrt_ps(x * x + y * y + z * z + w * w);
  const I4 common = (mf > 1e-5f) & (fsq != 0.0f) & (rsq >= 1e-12f) & (mr > 1e-5f) & (trace > 0.0f) & (mq >= 1e-12f);
  if (common[0] && common[1]) {
    x /= mq, y /= mq, z /= mq, w /= mq;
    qa = {x[0], y[0], z[0], w[0]};
    qb = {x[1], y[1], z[1], w[1]};
    return;
  }
#endif
  qa = LookRotation(a, up);
  qb = LookRotation(b, up);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
  Vector3 a = from.normalized(), b = to.normalized();
  float d = Vector3::Dot(a, b);
  if (d > 0.999999f) return identity();
  if (d < -0.999999f) {
    Vector3 axis = Vector3::Cross(Vector3::right(), a);
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
    return AngleAxis(180.0f, axis);
  }
  Vector3 c = Vector3::Cross(a, b);
  return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& bIn, float t) {
  Quaternion b = bIn;
  float d = Dot(a, b);
  if (d < 0) { b = {-b.x, -b.y, -b.z, -b.w}; d = -d; }
  if (d > 0.9995f) {
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .normalized();
  }
  float th = std::acos(d);
  float s = std::sin(th);
  float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
  return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.normalized();
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& bIn, float t) {
  t = Mathf::Clamp01(t);
  Quaternion b = bIn;
  if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
  return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
      .normalized();
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  float d = std::fmin(std::fabs(Dot(a, b)), 1.0f);
  return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

// Whether a turn whose half-angle cosine `d` (0.9995 < d <= 0.999999) fits within `maxDegrees` by a
// wide margin, so that the step's share of it is 1 whatever acos gives: acos(1 - u) is below
// sqrt(2u) (1 + u / 11) for u < 0.01, and acosf and the scaling to degrees err far less than 1e-5.
static bool WholeTurnFits(float d, float maxDegrees) {
  const double u = 1.0f - d;  // exact: d lies within a factor of two of 1
  return std::sqrt(2 * u) * (1 + u / 11) * (360 / 3.14159265358979323846) * (1 + 1e-5) <= maxDegrees;
}

// Angle and SlerpUnclamped, sharing the cosine and its arc: the angle is taken only below 0.999999,
// where the cosine is the slerp's (after its sign flip) and so is the arc. The two minimums are
// fmin's, a NaN giving the 1, written out so that they cost no call. A short turn that the step
// covers whole needs no arc: its share is 1 and the lerp does not read the arc.
Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  const float dot = Dot(from, to);
  const float cosine = std::fabs(dot);
  const float d = cosine < 1.0f ? cosine : 1.0f;
  if (d > 0.999999f) return to;
  const bool shortTurn = d > 0.9995f;
  float t = 1.0f, th = 0.0f;
  if (!shortTurn || !WholeTurnFits(d, maxDegrees)) {
    th = std::acos(d);
    const float angle = th * 2.0f * Mathf::Rad2Deg;
    if (angle == 0.0f) return to;
    const float share = maxDegrees / angle;
    t = share < 1.0f ? share : 1.0f;
  }
  const Quaternion& a = from;
  Quaternion b = to;
  if (dot < 0) b = {-b.x, -b.y, -b.z, -b.w};
  if (shortTurn) {
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .normalized();
  }
  float s = std::sin(th);
  float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
  return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.normalized();
}

// Repeat's floor of a / 360 is known for the angles the reads give, one turn either side of 0: 0
// above 0, and -1 below (a - -360 is a + 360). A quotient too small for a float is 0, which leaves
// a tiny negative angle to the clamp: 0, as the 360 of the short cut folds to 0. Elsewhere Repeat.
float WrapDegrees(float a) {
  float r;
  if (a > 0 && a < 360) r = a;
  else if (a < 0 && a > -360) r = a + 360;
  else r = Mathf::Repeat(a, 360.0f);
  return r >= 359.9999f ? 0.0f : r;
}

Vector3 Quaternion::eulerAngles() const {
  // Inverse of q = Y * X * Z.
  Quaternion q = normalized();
  float sinX = 2.0f * (q.w * q.x - q.y * q.z);
  float ex, ey, ez;
  if (std::fabs(sinX) > 0.99999f) {
    ex = std::copysign(90.0f, sinX);
    ey = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z)) * Mathf::Rad2Deg;
    ez = 0;
  } else {
    ex = std::asin(sinX) * Mathf::Rad2Deg;
    ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y)) * Mathf::Rad2Deg;
    ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z)) * Mathf::Rad2Deg;
  }
  return {WrapDegrees(ex), WrapDegrees(ey), WrapDegrees(ez)};
}

namespace {

// normalized(), inline for the reads below. A length of exactly 1 divides nothing, so a rotation
// normalised once before mostly costs no division the second time.
inline Quaternion Unit(const Quaternion& q) {
  const float m = std::sqrt(Quaternion::Dot(q, q));
  if (m == 1.0f) return q;
  if (m < 1e-12f) return Quaternion::identity();
  return {q.x / m, q.y / m, q.z / m, q.w / m};
}

// The angles of a rotation already normalised: the same expressions as eulerAngles(), angle by angle.
inline float AngleX(const Quaternion& q) {
  float sinX = 2.0f * (q.w * q.x - q.y * q.z);
  return WrapDegrees(std::fabs(sinX) > 0.99999f ? std::copysign(90.0f, sinX) : std::asin(sinX) * Mathf::Rad2Deg);
}

inline float AngleY(const Quaternion& q) {
  float sinX = 2.0f * (q.w * q.x - q.y * q.z);
  if (std::fabs(sinX) > 0.99999f) {
    return WrapDegrees(std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z)) *
                       Mathf::Rad2Deg);
  }
  return WrapDegrees(std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y)) *
                     Mathf::Rad2Deg);
}

// The local rotation set_rotation(q) stores under a parent turned `up`, normalised again as the
// read of its angles normalises it.
inline Quaternion StoredLocal(const Quaternion* up, const Quaternion& q) {
  return Unit(Unit(up ? Quaternion::Inverse(*up) * q : q));
}

}  // namespace

float EulerAngleX(const Quaternion& in) { return AngleX(Unit(in)); }

float EulerAngleY(const Quaternion& in) { return AngleY(Unit(in)); }

float LocalEulerAngleX(const Quaternion* up, const Quaternion& q) { return AngleX(StoredLocal(up, q)); }

float LocalEulerAngleY(const Quaternion* up, const Quaternion& q) { return AngleY(StoredLocal(up, q)); }

static glm::mat4 ToGlm(const Matrix4x4& m) { return glm::make_mat4(m.m); }
static Matrix4x4 FromGlm(const glm::mat4& g) {
  Matrix4x4 r;
  const float* p = glm::value_ptr(g);
  for (int i = 0; i < 16; ++i) r.m[i] = p[i];
  return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovY, float aspect, float zNear, float zFar) {
  return FromGlm(glm::perspectiveLH_NO(glm::radians(fovY), aspect, zNear, zFar));
}

Matrix4x4 Matrix4x4::Ortho(float l, float r, float b, float t, float n, float f) {
  return FromGlm(glm::orthoLH_NO(l, r, b, t, n, f));
}

Matrix4x4 Matrix4x4::LookAt(const Vector3& eye, const Vector3& target, const Vector3& up) {
  return FromGlm(glm::lookAtLH(glm::vec3(eye.x, eye.y, eye.z), glm::vec3(target.x, target.y, target.z),
                               glm::vec3(up.x, up.y, up.z)));
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
  Vector4 r = *this * Vector4(p, 1.0f);
  float w = r.w != 0 ? r.w : 1.0f;
  return {r.x / w, r.y / w, r.z / w};
}

Matrix4x4 Matrix4x4::inverse() const { return FromGlm(glm::inverse(ToGlm(*this))); }
Matrix4x4 Matrix4x4::transpose() const { return FromGlm(glm::transpose(ToGlm(*this))); }

}  // namespace eng
