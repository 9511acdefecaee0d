#include <gtest/gtest.h>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"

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

TEST(Color, ParsesHtml) {
  Color c;
  ASSERT_TRUE(Color::TryParseHtml("#FF0000", c));
  EXPECT_EQ(c, Color::red());
  EXPECT_FALSE(Color::TryParseHtml("#GG0000", c));
  EXPECT_FALSE(Color::TryParseHtml("FF0000", c));
}
