/*
 * Runs two-second shakes on a transform's local pose and measures, frame by frame, how far it
 * strays from its start. Frame 119 is still inside the shake at 60 fps; where the return is
 * tested, frame 120 must bring back the starting pose exactly, not nearly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tween_fixture.h"

using namespace eng;

namespace {

using Shakes = test::TweenFixture;

TEST_F(Shakes, PositionShakeStaysWithinItsStrengthAndReturnsExactly) {
  Transform* t = GameObject::Create("rig")->transform();
  const Vector3 start{1.5f, -2.0f, 7.25f};
  t->set_localPosition(start);
  int completes = 0;
  Tweens::ShakePosition(t, 2.0f, Vector3{0.5f, 0.2f, 0}, 10, 90).OnComplete([&] { ++completes; });
  // The bounds in the loop would also hold for a shake that never moved, so the widest offset is
  // kept to prove that it did.
  float widest = 0;
  for (int f = 0; f < 119; ++f) {
    Frames(1);
    Vector3 d = t->localPosition() - start;
    EXPECT_LE(std::fabs(d.x), 0.5f + 1e-4f);
    EXPECT_LE(std::fabs(d.y), 0.2f + 1e-4f);
    EXPECT_EQ(d.z, 0.0f);
    widest = std::max(widest, d.magnitude());
  }
  EXPECT_GT(widest, 0.1f);
  Frames(1);
  EXPECT_EQ(t->localPosition().x, start.x);
  EXPECT_EQ(t->localPosition().y, start.y);
  EXPECT_EQ(t->localPosition().z, start.z);
  EXPECT_EQ(completes, 1);
}

TEST_F(Shakes, RotationShakeTurnsAndReturnsExactly) {
  Transform* t = GameObject::Create("rig")->transform();
  const Quaternion start = Quaternion::Euler(10, 20, 30);
  t->set_localRotation(start);
  Tweens::ShakeRotation(t, 2.0f, Vector3{0.3f, 0.1f, 0}, 10, 90);
  float widest = 0;
  for (int f = 0; f < 119; ++f) {
    Frames(1);
    widest = std::max(widest, Quaternion::Angle(start, t->localRotation()));
  }
  EXPECT_GT(widest, 0.05f);
  // Full strength on both axes turns by about 0.316, the root of 0.09 + 0.01, so 0.4 leaves a
  // little room.
  EXPECT_LT(widest, 0.4f);
  Frames(1);
  EXPECT_EQ(t->localRotation().x, start.x);
  EXPECT_EQ(t->localRotation().y, start.y);
  EXPECT_EQ(t->localRotation().z, start.z);
  EXPECT_EQ(t->localRotation().w, start.w);
}

TEST_F(Shakes, FadingShakeIsWeakerAtTheEnd) {
  Transform* t = GameObject::Create("rig")->transform();
  Tweens::ShakePosition(t, 2.0f, 1.0f, 10, 90, true);
  float early = 0, late = 0;
  for (int f = 1; f <= 119; ++f) {
    Frames(1);
    float m = t->localPosition().magnitude();
    // Peaks are compared, since a single frame may catch the shake near its centre.
    if (f <= 30) early = std::max(early, m);
    if (f >= 90) late = std::max(late, m);
  }
  EXPECT_LT(late, early * 0.5f);
}

}  // namespace
