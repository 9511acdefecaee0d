#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/EulerAngle.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "support/FloatSweep.h"

using namespace eng;

TEST(Quaternion, EulerRoundTripsInZeroTo360) {
  struct Case { Vector3 in, out; };
  const Case cases[] = {
      {{0, 90, 0}, {0, 90, 0}},
      {{-30, 0, 0}, {330, 0, 0}},
      {{10, 20, 30}, {10, 20, 30}},
      {{0, -45, 0}, {0, 315, 0}},
  };
  for (const Case& c : cases) {
    Vector3 e = Quaternion::Euler(c.in).eulerAngles();
    EXPECT_NEAR(e.x, c.out.x, 1e-3f);
    EXPECT_NEAR(e.y, c.out.y, 1e-3f);
    EXPECT_NEAR(e.z, c.out.z, 1e-3f);
  }
}

// Callers swap eulerAngles().x or .y for the single angle, so it has to be the same bits: across
// every turn, at the poles (pitch of +-90, where the other two fold together) and for rotations
// that drifted off unit length.
TEST(Quaternion, ASingleEulerAngleIsBitForBitTheOneOfAllThree) {
  auto same = [](float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  std::vector<float> pitches{89.5f, -89.5f, 89.8f, 89.99f, -89.999f, 90.0f, -90.0f};
  for (float x = -180; x <= 180; x += 7.5f) pitches.push_back(x);
  int checked = 0;
  for (float x : pitches)
    for (float y = -180; y <= 180; y += 11.25f)
      for (float z : {0.0f, 0.001f, 33.0f, -90.0f, 179.99f})
        for (float scale : {1.0f, 1.0003f, 0.9991f}) {
          Quaternion q = Quaternion::Euler({x, y, z});
          q = {q.x * scale, q.y * scale, q.z * scale, q.w * scale};
          const Vector3 all = q.eulerAngles();
          ASSERT_TRUE(same(EulerAngleX(q), all.x)) << x << " " << y << " " << z << " " << scale;
          ASSERT_TRUE(same(EulerAngleY(q), all.y)) << x << " " << y << " " << z << " " << scale;
          ++checked;
        }
  EXPECT_GT(checked, 7000);
}

// RotateTowards shares the arc between the angle and the slerp, so it has to be the same bits as
// the two taken apart: near and far turns, either sign of the cosine (the slerp flips one), the
// short lerp below 0.05 degrees, steps that overshoot (an endless one and a NaN among them: each
// takes the whole turn), and rotations a little off unit length.
TEST(Quaternion, RotateTowardsIsBitForBitTheAngleAndTheSlerp) {
  auto plain = [](const Quaternion& a, const Quaternion& b, float step) {
    const float angle = Quaternion::Angle(a, b);
    return angle == 0.0f ? b : Quaternion::SlerpUnclamped(a, b, std::fmin(1.0f, step / angle));
  };
  int checked = 0;
  for (float y = -180; y <= 180; y += 13.0f)
    for (float x : {-80.0f, -3.0f, 0.0f, 0.02f, 25.0f, 89.0f})
      for (float delta : {0.0f, 1e-4f, 0.01f, 0.04f, 0.5f, 3.0f, 40.0f, 120.0f, 179.0f})
        for (float step : {0.0f, 0.5f, 1.5f, 500.0f, INFINITY, NAN})
          for (float scale : {1.0f, 1.0002f}) {
            const Quaternion from = Quaternion::Euler(x, y, 0);
            Quaternion to = Quaternion::Euler(x + delta * 0.3f, y + delta, delta * 0.1f);
            to = {to.x * scale, to.y * scale, to.z * scale, to.w * scale};
            for (const Quaternion& b : {to, Quaternion{-to.x, -to.y, -to.z, -to.w}}) {
              const Quaternion got = Quaternion::RotateTowards(from, b, step), want = plain(from, b, step);
              ASSERT_EQ(std::memcmp(&got, &want, sizeof got), 0) << x << " " << y << " " << delta << " " << step;
              ++checked;
            }
          }
  EXPECT_GT(checked, 10000);
}

// A short turn that the step covers whole is taken without its arc: the same bits as the plain
// path for every cosine from the short lerp's start to the early return, in either sign, with steps
// at and around the turn's own angle (the floats next to it and a few parts in a million off),
// starting from turns about one axis and about all three.
TEST(Quaternion, RotateTowardsTakesAShortTurnWholeBitForBitAsThePlainPath) {
  auto plain = [](const Quaternion& a, const Quaternion& b, float step) {
    const float angle = Quaternion::Angle(a, b);
    return angle == 0.0f ? b : Quaternion::SlerpUnclamped(a, b, std::fmin(1.0f, step / angle));
  };
  const Quaternion starts[] = {Quaternion::identity(), Quaternion::Euler(0, 130, 0), Quaternion::Euler(-25, 40, 10)};
  int checked = 0, whole = 0;
  for (float c = 0.99949f; c <= 0.9999995f; c = std::nextafter(c, 2.0f))
    for (const Quaternion& from : starts)
      for (float sign : {1.0f, -1.0f}) {
        // `to` is `from` turned about x so that their dot is c (times the sign) to the float.
        const float s = std::sqrt(1 - c * c);
        const Quaternion to = from * Quaternion{s * sign, 0, 0, c * sign};
        const float angle = Quaternion::Angle(from, to);
        for (float step :
             {angle, std::nextafter(angle, 0.0f), std::nextafter(angle, 1e9f), angle * (1 - 2e-6f), angle * (1 + 2e-6f),
              angle * (1 - 1.5e-5f), angle * (1 + 1.5e-5f), angle * 1.01f, angle * 0.99f, 1e9f}) {
          const Quaternion got = Quaternion::RotateTowards(from, to, step), want = plain(from, to, step);
          ASSERT_EQ(std::memcmp(&got, &want, sizeof got), 0) << "cosine " << c << " step " << step << " of " << angle;
          whole += step >= angle;
          ++checked;
        }
      }
  EXPECT_GT(checked, 400000);
  EXPECT_GT(whole, 100000);
}

// Components of both signs and sizes, zeros of both signs (a turn about one axis has them), numbers
// too small to be normal and infinities.
const float kOddComponents[] = {0.0f, -0.0f, 1.0f, -1.0f, 0.5f, -0.70710677f, 0.3f, 1e-20f, -3e-39f, 1e30f, INFINITY};

// Rotations made of those components, turns about one axis and about all three, some off unit length.
std::vector<Quaternion> OddRotations() {
  std::vector<Quaternion> qs;
  for (float a : kOddComponents)
    for (float b : kOddComponents) qs.push_back({a, b, -b, a * 0.25f}), qs.push_back({b, a, a * 0.5f, -b});
  for (float y = -180; y <= 180; y += 17.5f)
    for (float x : {-90.0f, -12.5f, 0.0f, 33.0f}) {
      qs.push_back(Quaternion::Euler(0, y, 0));
      qs.push_back(Quaternion::Euler(x, 0, 0));
      qs.push_back(Quaternion::Euler(x, y, x * 0.5f));
      const Quaternion q = Quaternion::Euler(y, x, 0);
      qs.push_back({q.x * 1.0003f, q.y * 1.0003f, q.z * 1.0003f, q.w * 1.0003f});
    }
  return qs;
}

// The same bits, component by component; a NaN may differ only in its sign.
template <size_t N>
testing::AssertionResult SameBits(const float (&got)[N], const float (&want)[N]) {
  for (size_t i = 0; i < N; ++i) {
    if (std::isnan(want[i]) ? std::isnan(got[i]) : std::memcmp(&got[i], &want[i], sizeof(float)) == 0) continue;
    return testing::AssertionFailure() << "component " << i << ": " << got[i] << " against " << want[i];
  }
  return testing::AssertionSuccess();
}

// The product works out its four components side by side: the same bits as the sums written one
// by one.
TEST(Quaternion, TheProductIsBitForBitTheSumsWrittenOut) {
  auto written = [](const Quaternion& a, const Quaternion& b) {
    return Quaternion{a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                      a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
  };
  const std::vector<Quaternion> qs = OddRotations();
  int checked = 0;
  for (const Quaternion& a : qs)
    for (const Quaternion& b : qs) {
      const Quaternion got = a * b, want = written(a, b);
      ASSERT_TRUE(SameBits({got.x, got.y, got.z, got.w}, {want.x, want.y, want.z, want.w}))
          << "(" << a.x << " " << a.y << " " << a.z << " " << a.w << ") * (" << b.x << " " << b.y << " " << b.z << " "
          << b.w << ")";
      ++checked;
    }
  EXPECT_GT(checked, 100000);
}

// A vector turned by a rotation, its three components side by side: the same bits as Vector3's
// cross products, for the axes (as a pose's matrix turns them), a muzzle's and a barrel's places and
// vectors of the odd components.
TEST(Quaternion, TheTurnOfAVectorIsBitForBitTheCrossProductsWrittenOut) {
  auto written = [](const Quaternion& q, const Vector3& v) {
    const Vector3 u{q.x, q.y, q.z};
    const Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * q.w + Vector3::Cross(u, t);
  };
  std::vector<Vector3> vs = {Vector3::right(), Vector3::up(), Vector3::forward(), {0, 0, 1.3f}, {-0.0f, 0.35f, 0}};
  for (float a : kOddComponents)
    for (float b : kOddComponents) vs.push_back({a, b, -a}), vs.push_back({b * 3, -0.0f, a});
  int checked = 0;
  for (const Quaternion& q : OddRotations())
    for (const Vector3& v : vs) {
      const Vector3 got = q * v, want = written(q, v);
      ASSERT_TRUE(SameBits({got.x, got.y, got.z}, {want.x, want.y, want.z}))
          << "(" << q.x << " " << q.y << " " << q.z << " " << q.w << ") * (" << v.x << " " << v.y << " " << v.z << ")";
      ++checked;
    }
  EXPECT_GT(checked, 100000);
}

// A part's local angle read after a world rotation is stored on it, without the store: the same
// bits as normalising the turn into the parent's axes and reading eulerAngles() of it, for every
// pair of the odd rotations as parent and turn, and without a parent; and the single angles of the
// odd rotations themselves (their lengths of exactly 1 are not divided by).
TEST(Quaternion, TheLocalAngleOfAStoredTurnIsBitForBitTheReadOfTheStore) {
  const std::vector<Quaternion> qs = OddRotations();
  int checked = 0;
  for (const Quaternion& q : qs) {
    const Vector3 own = q.eulerAngles();
    ASSERT_TRUE(SameBits({EulerAngleX(q), EulerAngleY(q)}, {own.x, own.y}))
        << "(" << q.x << " " << q.y << " " << q.z << " " << q.w << ")";
    const Vector3 alone = q.normalized().eulerAngles();
    ASSERT_TRUE(SameBits({LocalEulerAngleX(nullptr, q), LocalEulerAngleY(nullptr, q)}, {alone.x, alone.y}));
    for (const Quaternion& up : qs) {
      const Vector3 want = (Quaternion::Inverse(up) * q).normalized().eulerAngles();
      ASSERT_TRUE(SameBits({LocalEulerAngleX(&up, q), LocalEulerAngleY(&up, q)}, {want.x, want.y}))
          << "(" << q.x << " " << q.y << " " << q.z << " " << q.w << ") under (" << up.x << " " << up.y << " " << up.z
          << " " << up.w << ")";
      ++checked;
    }
  }
  EXPECT_GT(checked, 100000);
}

// The wrap of a read angle into [0, 360) skips Repeat's floor where it is known: the same bits as
// Repeat for every 1024th float out to two turns either side, the floats next to each edge of the
// short cut (0, -1e-6, one turn), the read's fold at 359.9999, numbers too small to be normal and
// what is not finite.
TEST(Quaternion, TheWrapOfAnAngleIsBitForBitRepeats) {
  auto plain = [](float a) {
    const float r = Mathf::Repeat(a, 360.0f);
    return r >= 359.9999f ? 0.0f : r;
  };
  std::vector<float> angles = {NAN, INFINITY, -INFINITY, 1e-45f, -1e-45f, 1e-40f, -1e-40f, 1e-38f, -1e-38f};
  for (float edge : {0.0f, 1e-6f, 180.0f, 359.9999f, 360.0f, 720.0f}) {
    float up = edge, down = edge;
    for (int i = 0; i < 64; ++i, up = std::nextafter(up, INFINITY), down = std::nextafter(down, -INFINITY))
      for (float a : {up, down, -up, -down}) angles.push_back(a);
  }
  for (float a : EveryNthFloat(720, 1u << 10)) angles.push_back(a);
  for (float a : angles) {
    const float got = WrapDegrees(a), want = plain(a);
    ASSERT_TRUE(SameBits({got}, {want})) << "at " << a;
  }
}

TEST(Quaternion, AxesAreLeftHandedYUpZForward) {
  // A quarter turn about y takes forward to right.
  Vector3 v = Quaternion::Euler(0, 90, 0) * Vector3::forward();
  EXPECT_NEAR(v.x, 1, 1e-5f);
  EXPECT_NEAR(v.z, 0, 1e-5f);
  // Positive x rotation pitches forward downwards.
  Vector3 p = Quaternion::Euler(90, 0, 0) * Vector3::forward();
  EXPECT_NEAR(p.y, -1, 1e-5f);
}

TEST(Quaternion, LookRotationFacesTarget) {
  Vector3 dir = Vector3(1, 2, 3).normalized();
  Vector3 f = Quaternion::LookRotation(dir) * Vector3::forward();
  EXPECT_NEAR(Vector3::Angle(f, dir), 0, 0.05f);
  Vector3 up = Quaternion::LookRotation(Vector3::up()) * Vector3::forward();
  EXPECT_NEAR(up.y, 1, 1e-4f);
}

// Two looks worked out side by side are each LookRotation's bits: pairs of directions all round
// (bases of every trace, so one of a pair may go the plain way), near and along the up axis, zeros
// of both signs, lengths tiny and huge and what is not finite, for the default up and others.
TEST(Quaternion, TwoLooksSideBySideAreEachLookRotationBitForBit) {
  std::vector<Vector3> forwards = {
      {0, 1, 0},         {0, -1, 0},    {0, 1e-7f, 0}, {1e-7f, 1, 0},          {0, 0, -1},
      {-0.0f, 0, -1},    {0, -0.0f, 1}, {1e-6f, 0, 0}, {3e-6f, -2e-6f, 1e-6f}, {1e30f, 2e30f, -1e30f},
      {INFINITY, 0, 1},  {NAN, 0, 1},   {0, 0, 0},     {-0.0f, -0.0f, -0.0f},  {1, 1, -0.0f},
      {0.5f, -2, -0.0f}, {-0.0f, 3, 1}};
  for (float a : kOddComponents)
    for (float b : kOddComponents) forwards.push_back({a, b, -b}), forwards.push_back({-b, a * 3, a});
  for (float yaw = -180; yaw <= 180; yaw += 7.5f)
    for (float pitch = -90; pitch <= 90; pitch += 4.5f) {
      const Vector3 d = Quaternion::Euler(pitch, yaw, 0) * Vector3::forward();
      forwards.push_back(d * 37.5f);
      forwards.push_back({d.x * 0.01f, d.y * 1e-4f, d.z * 0.01f});
    }
  const Vector3 ups[] = {Vector3::up(),       {0, 1, 1e-4f}, Vector3::forward(),
                         {0.3f, -0.9f, 0.1f}, {0, -0.0f, 0}, {-0.0f, 1, -0.0f}};
  int checked = 0;
  for (const Vector3& up : ups)
    for (size_t i = 0; i < forwards.size(); ++i)
      for (size_t step : {1u, 7u, 83u, 1201u}) {
        const Vector3& a = forwards[i];
        const Vector3& b = forwards[(i + step) % forwards.size()];
        Quaternion qa, qb;
        Quaternion::LookRotations(a, b, qa, qb, up);
        const Quaternion wa = Quaternion::LookRotation(a, up), wb = Quaternion::LookRotation(b, up);
        ASSERT_TRUE(SameBits({qa.x, qa.y, qa.z, qa.w, qb.x, qb.y, qb.z, qb.w},
                             {wa.x, wa.y, wa.z, wa.w, wb.x, wb.y, wb.z, wb.w}))
            << "(" << a.x << " " << a.y << " " << a.z << ") and (" << b.x << " " << b.y << " " << b.z << ") up ("
            << up.x << " " << up.y << " " << up.z << ")";
        ++checked;
      }
  EXPECT_GT(checked, 50000);
}

TEST(Quaternion, RotateTowardsStopsAtTarget) {
  Quaternion a = Quaternion::identity(), b = Quaternion::Euler(0, 90, 0);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::RotateTowards(a, b, 30), a), 30, 1e-2f);
  EXPECT_EQ(Quaternion::RotateTowards(a, b, 200), b);
}

TEST(Vector3, AngleOfZeroVectorIsZero) {
  EXPECT_EQ(Vector3::Angle(Vector3::zero(), Vector3::up()), 0.0f);
  EXPECT_NEAR(Vector3::Angle(Vector3::right(), Vector3::up()), 90.0f, 1e-4f);
}

TEST(Mathf, WrapsAngles) {
  EXPECT_FLOAT_EQ(Mathf::Repeat(-30, 360), 330);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
}

TEST(Matrix4x4, TrsInverseRoundTrips) {
  Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 2, 2});
  Vector3 p{4, 5, 6};
  Vector3 back = m.inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p));
  EXPECT_NEAR(back.x, p.x, 1e-4f);
  EXPECT_NEAR(back.y, p.y, 1e-4f);
  EXPECT_NEAR(back.z, p.z, 1e-4f);
}

// The matrix is built lane by lane; its bits must be those of the columns written out one by one
// through Quaternion × Vector3, signed zeros included (a -0 that turns into +0 shows in a saved pose).
TEST(Matrix4x4, TrsIsTheColumnsOfTheTurnedAxesToTheBit) {
  const auto plain = [](const Vector3& t, const Quaternion& q, const Vector3& s) {
    const Vector3 c[3] = {q * Vector3::right() * s.x, q * Vector3::up() * s.y, q * Vector3::forward() * s.z};
    Matrix4x4 m;
    for (int i = 0; i < 3; ++i) {
      m.m[4 * i] = c[i].x, m.m[4 * i + 1] = c[i].y, m.m[4 * i + 2] = c[i].z, m.m[4 * i + 3] = 0;
    }
    m.m[12] = t.x, m.m[13] = t.y, m.m[14] = t.z, m.m[15] = 1;
    return m;
  };
  std::vector<Quaternion> turns = {Quaternion::identity(),
                                   {-0.0f, -0.0f, -0.0f, 1},
                                   {0, 0, 0, -1},
                                   {-0.0f, 0, -0.0f, -1},
                                   {1, 0, 0, 0},
                                   {0, -1, 0, 0},
                                   {0, 0, 1, -0.0f},
                                   {0.5f, -0.5f, 0.5f, -0.5f},
                                   {0, 0, 0, 0},
                                   {3, -2, 1, 5},  // not unit: taken as it is
                                   Quaternion::Euler(0, 180, 0),
                                   Quaternion::Euler(-90, 0, 0),
                                   Quaternion::Euler(10, 20, 30)};
  uint32_t seed = 12345;
  const auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return (float)(seed >> 8) / (float)(1u << 24) * 2 - 1;
  };
  for (int i = 0; i < 200; ++i) turns.push_back(Quaternion(next(), next(), next(), next()).normalized());
  const Vector3 scales[] = {{1, 1, 1}, {2, 3, 0.5f}, {-1, 1, 1}, {0, 0, 0}, {-0.0f, 1, -0.0f}, {1e-20f, 1e20f, 7}};
  const Vector3 place{-4, 0.25f, -0.0f};
  for (const Quaternion& q : turns) {
    for (const Vector3& s : scales) {
      const Matrix4x4 fast = Matrix4x4::TRS(place, q, s), slow = plain(place, q, s);
      EXPECT_EQ(std::memcmp(fast.m, slow.m, sizeof fast.m), 0) << q.x << " " << q.y << " " << q.z << " " << q.w;
    }
  }
}

// A parent's world × a child's own skips the terms of the own matrix's zero bottom row: the same
// bits as the whole product, for world matrices made of odd components (signed zeros, NaN, endless)
// and own matrices from places, turns and scales of the same kind. One row where the skipped term
// decides the sign of a zero: -0 from the first three products, + (5 × +0) makes it +0.
TEST(Matrix4x4, AProductByATrsMatrixIsBitForBitTheWholeProduct) {
  std::vector<Matrix4x4> worlds;
  Matrix4x4 signedZero;
  signedZero.m[1] = -0.0f, signedZero.m[5] = -2, signedZero.m[9] = -3, signedZero.m[13] = 5;
  worlds.push_back(signedZero);
  const size_t odd = std::size(kOddComponents);
  for (size_t k = 0; k < 40; ++k) {
    Matrix4x4 m;
    for (size_t i = 0; i < 16; ++i) {
      const float v = kOddComponents[(k * 7 + i * 3 + (i * k) % 5) % odd];
      m.m[i] = (k + i) % 3 == 0 ? -v : v;
    }
    worlds.push_back(m);
  }
  worlds.back().m[14] = NAN;
  const std::vector<Quaternion> turns = OddRotations();
  const Vector3 places[] = {{0, 0, 0}, {-0.0f, 4, -0.0f}, {1e30f, -3e-39f, 0.5f}, {NAN, 1, 2}, {INFINITY, -1, 0}};
  const Vector3 scales[] = {{1, 1, 1}, {-0.0f, 2, 0.5f}, {1e-20f, 1e20f, -1}};
  for (size_t i = 0; i < turns.size(); i += 3) {
    const Matrix4x4 own = Matrix4x4::TRS(places[i % 5], turns[i], scales[i % 3]);
    worlds.push_back(worlds[i % worlds.size()] * own);  // a world matrix as a chain builds it
  }
  int checked = 0;
  for (size_t w = 0; w < worlds.size(); ++w)
    for (size_t i = w % 7; i < turns.size(); i += 7) {
      const Matrix4x4 own = Matrix4x4::TRS(places[(i + w) % 5], turns[i], scales[(i / 7) % 3]);
      const Matrix4x4 got = worlds[w].TimesTRS(own), want = worlds[w] * own;
      ASSERT_TRUE(SameBits(got.m, want.m)) << "world " << w << ", turn " << i;
      ++checked;
    }
  EXPECT_GT(checked, 10000);
  const Matrix4x4 own = Matrix4x4::TRS({0, 0, 0}, Quaternion::identity(), {1, 1, 1});
  const float got = signedZero.TimesTRS(own).m[1];
  EXPECT_FALSE(std::signbit(got));
}

TEST(Color, ParsesHtml) {
  Color c;
  ASSERT_TRUE(Color::TryParseHtml("#FF0000", c));
  EXPECT_EQ(c, Color::red());
  EXPECT_FALSE(Color::TryParseHtml("#GG0000", c));
  EXPECT_FALSE(Color::TryParseHtml("FF0000", c));
}
