// Turret aiming: the swivel and barrel turn toward the target within their rates and stop at their
// heading and elevation limits with the matching flag set.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/math/EulerAngle.h"
#include "support/FloatSweep.h"
#include "support/ShipFixtures.h"

namespace ships_test {
namespace {

class TurretTest : public ShipsTest {
 protected:
  void SetUp() override {
    ShipsTest::SetUp();
    ship = MakeShip("ship", {0, 0, 0}, 8);
    gun = AddGun<FireVulcan>(ship, {0, 2, 0});
    turret = gun->GetComponent<NormalTurretCtrl>();
    target = GameObject::Create("target");
  }
  void Aim(const Vector3& at, int frames) {
    target->transform()->set_position(at);
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      turret->TurretRotate(target->transform(), turret->muzzle);
    }
  }
  float Heading() const { return turret->swivel->localEulerAngles().y; }
  float Pitch() const { return turret->barrel->localEulerAngles().x; }
  TestShip ship;
  FireVulcan* gun = nullptr;
  NormalTurretCtrl* turret = nullptr;
  GameObject* target = nullptr;
};

TEST_F(TurretTest, AFullCircleOfHeadingLimitsGivesFullAccess) {
  struct Row {
    eng::Vector2 limits;
    bool full;
  };
  const Row rows[] = {{{-180, 180}, true}, {{-45, 45}, false}, {{-179.95f, 179.95f}, true}, {{-90, 180}, false}};
  for (const Row& row : rows) {
    turret->fullAccess = false;
    turret->HeadingLimit = row.limits;
    turret->Start();
    EXPECT_EQ(turret->fullAccess, row.full) << row.limits.x << ", " << row.limits.y;
  }
}

TEST_F(TurretTest, WithFullAccessTheTurretFacesATargetBehind) {
  Frames(1);
  Aim({0, 2, -100}, 3);
  EXPECT_NEAR(Heading(), 180, 0.5f);
  EXPECT_FALSE(turret->isMaxLeft || turret->isMaxRight);
}

TEST_F(TurretTest, LimitsPinTheSwivelAtTheSideItReachedFirst) {
  struct Row {
    const char* where;
    Vector3 at;
    float heading;
    bool NormalTurretCtrl::*flag;
  };
  const Row rows[] = {
      {"behind, a little right", {1, 2, -100}, 45, &NormalTurretCtrl::isMaxRight},
      {"behind, a little left", {-1, 2, -100}, 315, &NormalTurretCtrl::isMaxLeft},
      {"right", {100, 2, 0}, 45, &NormalTurretCtrl::isMaxRight},
      {"left", {-100, 2, 0}, 315, &NormalTurretCtrl::isMaxLeft},
  };
  turret->HeadingLimit = {-45, 45};
  turret->swivelRotateSpeed = 90;  // 1.5 degrees a frame
  Frames(1);
  ASSERT_FALSE(turret->fullAccess);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.where);
    turret->swivel->set_localEulerAngles({0, 0, 0});
    turret->isMaxLeft = turret->isMaxRight = false;
    Aim(row.at, 120);
    EXPECT_NEAR(Heading(), row.heading, 0.01f);
    EXPECT_TRUE(turret->*row.flag);
  }
}

TEST_F(TurretTest, StraightBehindTheSwivelStopsAtOneLimitWithItsFlag) {
  turret->HeadingLimit = {-45, 45};
  turret->swivelRotateSpeed = 90;
  Frames(1);
  Aim({0, 2, -100}, 120);
  const bool right = std::fabs(Heading() - 45) < 0.01f && turret->isMaxRight;
  const bool left = std::fabs(Heading() - 315) < 0.01f && turret->isMaxLeft;
  EXPECT_TRUE(right || left) << "heading " << Heading();
}

TEST_F(TurretTest, TheBarrelElevatesWithinItsLimits) {
  turret->ElevationLimit = {-5, 70};
  Frames(1);
  Aim({0, 1000, 10}, 3);  // almost straight up
  EXPECT_NEAR(Pitch(), 360 - 70, 0.01f);
  EXPECT_TRUE(turret->isMaxUp);
  Aim({0, -1000, 10}, 3);  // almost straight down
  EXPECT_NEAR(Pitch(), 5, 0.01f);
  EXPECT_TRUE(turret->isMaxDown);
  turret->isMaxUp = false;
  Aim({0, 12, 100}, 3);  // inside the limits
  EXPECT_FALSE(turret->isMaxUp || turret->isMaxDown);
  EXPECT_NEAR(Pitch(), 360 - std::atan2(10.0f, 99.0f) * 180 / 3.14159265f, 0.2f);
}

TEST_F(TurretTest, TheTurretTurnsNoFasterThanItsRates) {
  turret->swivelRotateSpeed = 60;  // a degree a frame
  Frames(1);
  Aim({100, 2, 0}, 10);
  EXPECT_NEAR(Heading(), 10, 0.05f);
}

TEST_F(TurretTest, TheAngleToTheAimPoint) {
  Frames(1);
  turret->target = turret->barrel->position() + Vector3(0, 0, 10);
  EXPECT_NEAR(turret->GetAngleToTarget(), 0, 1e-3f);
  turret->target = turret->barrel->position() + Vector3(10, 0, 0);
  EXPECT_NEAR(turret->GetAngleToTarget(), 90, 1e-3f);
}

TEST_F(TurretTest, ItCanBearWhereItsLimitsLetTheBarrelPointAtTheFoeOrAcrossItsHull) {
  turret->ElevationLimit = {-5, 70};
  turret->HeadingLimit = {-60, 60};
  turret->Start();
  turret->lifeTime = 1;
  turret->flySpeed = 300;
  TestShip foe = MakeShip("foe", {0, 0, 0}, 9, {4, 2, 10});  // a hull 2 high and 10 long, end on
  Frames(1);
  // The muzzle stands 2 above the ship's centre, 1 ahead of it.
  struct Row {
    const char* where;
    Vector3 at;
    bool bears;
  };
  const Row rows[] = {
      {"level, ahead", {0, 2, 100}, true},
      {"up 60 degrees", {0, 2 + 100 * std::tan(60 * 3.14159265f / 180), 101}, true},
      {"up 80 degrees, its line passes the hull by", {0, 2 + 20 * std::tan(80 * 3.14159265f / 180), 21}, false},
      {"down 4 degrees", {0, 2 - 100 * std::tan(4 * 3.14159265f / 180), 101}, true},
      {"down 20 degrees, far", {0, 2 - 100 * std::tan(20 * 3.14159265f / 180), 101}, false},
      {"down 7.5 degrees, near: the line at 5 runs into its hull", {0, -0.5f, 20}, true},
      {"to the right, 50 degrees",
       {100 * std::sin(50 * 3.14159265f / 180), 2, 1 + 100 * std::cos(50 * 3.14159265f / 180)},
       true},
      {"to the left, 70 degrees",
       {-100 * std::sin(70 * 3.14159265f / 180), 2, 1 + 100 * std::cos(70 * 3.14159265f / 180)},
       false},
      {"out of range", {0, 2, 310}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.where);
    foe.go->transform()->set_position(row.at);
    Frames(2);  // a physics step puts the hull where it now is
    EXPECT_EQ(turret->CanBear(*foe.go->transform()), row.bears);
  }
  // The limits turn with the ship: yawed 90 degrees to the right, a foe ahead of the ship is to its left.
  foe.go->transform()->set_position({100, 2, 1});
  Frames(2);
  EXPECT_FALSE(turret->CanBear(*foe.go->transform()));
  ship.go->transform()->set_rotation(eng::Quaternion::Euler(0, 90, 0));
  EXPECT_TRUE(turret->CanBear(*foe.go->transform()));
  turret->swivel = nullptr;
  EXPECT_FALSE(turret->CanBear(*foe.go->transform()));
}

// Turning through a full circle, the heading is read only where the elevation is pinned: the same
// answers and lines, to the bit, as the rule read plainly with limits that pin no heading, for foes
// all round at the barrel's height, above its reach, below it near (where the pinned line runs into
// the hull) and far, and out of range, with the ship turned and not.
TEST_F(TurretTest, AFullCircleBearsAsTheRuleReadPlainly) {
  turret->ElevationLimit = {-5, 70};
  turret->lifeTime = 1;
  turret->flySpeed = 300;
  TestShip foe = MakeShip("foe", {0, 0, 0}, 9, {4, 2, 10});
  struct Place {
    float up, distance;  // metres above the muzzle, and ahead of it along the heading
  };
  const Place places[] = {{0, 100}, {200, 30}, {-2.5f, 20}, {-40, 100}, {0, 400}};
  int pinned = 0;
  for (const Vector3& shipEuler : {Vector3{0, 0, 0}, Vector3{10, 70, -5}})
    for (float heading = -150; heading <= 180; heading += 30)
      for (const Place& place : places) {
        SCOPED_TRACE(testing::Message() << "heading " << heading << ", up " << place.up << ", at " << place.distance);
        ship.go->transform()->set_eulerAngles(shipEuler);
        const float rad = heading * 3.14159265f / 180;
        foe.go->transform()->set_position(turret->muzzle->position() +
                                          ship.go->transform()->rotation() * Vector3(place.distance * std::sin(rad),
                                                                                     place.up,
                                                                                     place.distance * std::cos(rad)));
        Frames(2);
        Vector3 lines[2];
        bool bears[2];
        for (int plain = 0; plain < 2; ++plain) {
          turret->fullAccess = !plain;
          turret->HeadingLimit = plain ? eng::Vector2{-181, 181} : eng::Vector2{-180, 180};
          bears[plain] = turret->CanBear(*foe.go->transform(), &lines[plain]);
        }
        EXPECT_EQ(bears[0], bears[1]);
        if (bears[1]) {
          EXPECT_EQ(std::memcmp(&lines[0], &lines[1], sizeof lines[0]), 0);
        }
        pinned += bears[1] && place.up == -2.5f;
      }
  EXPECT_GT(pinned, 10) << "foes across the pinned barrel's line";
}

// The foe's hull is read from the lists its ship holds: its own collider and those of the hull
// parts its ShipEquip names.
TEST_F(TurretTest, AFoesHullPartsCountAsItsHull) {
  turret->ElevationLimit = {-5, 70};
  turret->Start();
  TestShip foe = ShipBuilder::MakeShip("foe", {0, -0.5f, 20}, 9);  // no collider of its own
  GameObject* part = GameObject::Create("hull part");
  part->transform()->SetParent(foe.go->transform(), false);
  part->AddComponent<eng::BoxCollider>()->size = {4, 2, 10};
  foe.equip->ship_mesh_Ob.push_back(part);
  Frames(2);
  // 7.5 degrees down, below the barrel's reach: its line at 5 degrees runs into the hull part.
  Vector3 line;
  ASSERT_TRUE(turret->CanBear(*foe.go->transform(), &line));
  EXPECT_NEAR(std::asin(-line.y) * 180 / 3.14159265f, 5, 0.01f) << "the line is the barrel's, pinned";
}

// The aiming step as its rule reads, part by part through the transforms: the reference the
// game's step must match bit for bit.
void PlainTurretRotate(NormalTurretCtrl& t, const eng::Transform& goal) {
  eng::Transform* b = t.barrel.get();
  eng::Transform* s = t.swivel.get();
  const eng::Transform* m = t.muzzle.get();
  const float dt = eng::Time::deltaTime;
  const Vector3 aim = goal.position();
  b->set_rotation(eng::Quaternion::RotateTowards(b->rotation(), eng::Quaternion::LookRotation(aim - m->position()),
                                                 t.barrelRotateSpeed * dt));
  b->set_localEulerAngles({b->localRotation().eulerAngles().x, 0, 0});
  const float e = b->localRotation().eulerAngles().x;
  if (e >= 180 && e < 360 - t.ElevationLimit.y) {
    b->set_localEulerAngles({360 - t.ElevationLimit.y, 0, 0});
    t.isMaxUp = true;
  } else if (e < 180 && e > -t.ElevationLimit.x) {
    b->set_localEulerAngles({-t.ElevationLimit.x, 0, 0});
    t.isMaxDown = true;
  } else {
    t.isMaxUp = t.isMaxDown = false;
  }
  const Vector3 level(aim.x, b->position().y, aim.z);
  s->set_rotation(eng::Quaternion::RotateTowards(s->rotation(), eng::Quaternion::LookRotation(level - s->position()),
                                                 t.swivelRotateSpeed * dt));
  s->set_localEulerAngles({0, s->localRotation().eulerAngles().y, 0});
  if (t.fullAccess) return;
  const float h = s->localRotation().eulerAngles().y;
  if (h >= 180 && h < 360 - t.HeadingLimit.y) {
    s->set_localEulerAngles({0, 360 - t.HeadingLimit.y, 0});
    t.isMaxLeft = true;
  } else if (h < 180 && h > -t.HeadingLimit.x) {
    s->set_localEulerAngles({0, -t.HeadingLimit.x, 0});
    t.isMaxRight = true;
  } else {
    t.isMaxRight = t.isMaxLeft = false;
  }
}

// Two like turrets on two like ships, one aimed by the game's step and one by the rule read plainly,
// tracking a target over a table of ship attitudes, targets, limits, rates and starting angles:
// their parts' local rotations (bits) and limit flags agree after every step. Each row runs with the
// parts at the fixture's places and as the game's turrets hang them (offsets, a scaled mount), and
// with and without CanBear reading the parts' poses first in the frame (the step then reads them
// kept rather than working them out).
TEST_F(TurretTest, TheAimingStepTurnsThePartsBitForBitAsTheRuleReadPlainly) {
  TestShip twinShip = MakeShip("twin", {0, 0, 0}, 8);
  NormalTurretCtrl* twin = AddGun<FireVulcan>(twinShip, {0, 2, 0})->GetComponent<NormalTurretCtrl>();
  struct Row {
    Vector3 shipAt, shipEuler;
    Vector3 target, drift;  // the target moves by drift each step
    eng::Vector2 heading, elevation;
    float swivelRate, barrelRate;
    Vector3 start;  // the barrel's pitch and the swivel's heading before the first step
  };
  const eng::Vector2 full{-180, 180}, around{-90, 90};
  const Row rows[] = {
      {{0, 0, 0}, {0, 0, 0}, {0, 2, 100}, {0, 0, 0}, full, around, 90, 90, {0, 0, 0}},
      {{10, -3, 7}, {0, 35, 0}, {40, 30, -80}, {1.5f, -0.5f, 2}, full, around, 60, 45, {0, 0, 0}},
      {{0, 0, 0}, {12, -20, 8}, {-60, -40, 20}, {0.3f, 0.3f, -0.7f}, full, {-5, 70}, 120, 80, {350, 90, 0}},
      {{-500, 40, 900}, {0, 200, 180}, {-520, 90, 905}, {-2, 0, 1}, {-45, 45}, {-10, 60}, 90, 90, {10, 300, 0}},
      {{0, 0, 0}, {0, 0, 0}, {1, 2, -100}, {0, 0, 0}, {-45, 45}, around, 90, 90, {0, 0, 0}},
      {{0, 0, 0}, {0, 0, 0}, {-100, 2, 0}, {0, 0.2f, 0}, {-45, 45}, around, 1e5f, 1e5f, {0, 0, 0}},
      {{3, 1, 2}, {-30, 10, 5}, {3, 1000, 12}, {0, 0, 0}, full, {-5, 70}, 200, 200, {0, 45, 0}},
      {{3, 1, 2}, {0, 0, 0}, {3, -1000, 12}, {0, 0, 0}, {-60, 60}, {-5, 70}, 200, 200, {5, 0, 0}},
      {{0, 0, 0}, {0, 90, 0}, {0, 2.5f, 0.5f}, {0.01f, 0, 0}, full, around, 30, 30, {0, 180, 0}},
  };
  struct Layout {
    Vector3 swivel, barrel, muzzle;
    float mountScale;
  };
  const Layout layouts[] = {{{0, 0, 0}, {0, 0, 0}, {0, 0, 1}, 1},
                            {{0, 0.15f, 0}, {0, 0.35f, 0}, {0, 0, 1.3f}, 0.9778f}};
  for (const Row& row : rows)
    for (const Layout& layout : layouts)
      for (bool bearFirst : {false, true}) {
        Frames(1);
        SCOPED_TRACE(testing::Message() << "target " << row.target.x << ", " << row.target.y << ", " << row.target.z
                                        << (bearFirst ? ", CanBear first" : "") << ", muzzle at " << layout.muzzle.z);
        for (NormalTurretCtrl* t : {turret, twin}) {
          t->transform()->set_localScale(Vector3::one() * layout.mountScale);
          t->swivel->set_localPosition(layout.swivel);
          t->barrel->set_localPosition(layout.barrel);
          t->muzzle->set_localPosition(layout.muzzle);
        }
        for (TestShip* sh : {&ship, &twinShip}) {
          sh->go->transform()->set_position(row.shipAt);
          sh->go->transform()->set_eulerAngles(row.shipEuler);
        }
        for (NormalTurretCtrl* t : {turret, twin}) {
          t->HeadingLimit = row.heading;
          t->ElevationLimit = row.elevation;
          t->swivelRotateSpeed = row.swivelRate;
          t->barrelRotateSpeed = row.barrelRate;
          t->fullAccess = false;
          t->Start();
          t->barrel->set_localEulerAngles({row.start.x, 0, 0});
          t->swivel->set_localEulerAngles({0, row.start.y, 0});
          t->isMaxUp = t->isMaxDown = t->isMaxLeft = t->isMaxRight = false;
        }
        Vector3 at = row.target;
        for (int step = 0; step < 40; ++step, at += row.drift) {
          target->transform()->set_position(at);
          if (bearFirst) turret->CanBear(*target->transform());
          turret->TurretRotate(target->transform(), turret->muzzle);
          PlainTurretRotate(*twin, *target->transform());
          const eng::Quaternion rb[] = {turret->barrel->localRotation(), turret->swivel->localRotation()};
          const eng::Quaternion pb[] = {twin->barrel->localRotation(), twin->swivel->localRotation()};
          ASSERT_EQ(std::memcmp(rb, pb, sizeof rb), 0)
              << "step " << step << ": pitch " << Pitch() << " heading " << Heading();
          ASSERT_EQ(turret->isMaxUp, twin->isMaxUp) << "step " << step;
          ASSERT_EQ(turret->isMaxDown, twin->isMaxDown) << "step " << step;
          ASSERT_EQ(turret->isMaxLeft, twin->isMaxLeft) << "step " << step;
          ASSERT_EQ(turret->isMaxRight, twin->isMaxRight) << "step " << step;
        }
      }
}

// A pinned part's side told from its angle alone, as the rule tells it from the part's stored turn
// read back: the floats next to every edge the limits test (and the pitch read's poles), a grid
// around each edge, and a sweep of the whole range, for a table of limits, odd ones among them.
TEST(TurretAim, TheSideFromTheAngleIsTheSideOfTheTurnReadBack) {
  const eng::Vector2 limits[] = {{-5, 70},          {-10, 60},         {-90, 90},       {-45, 45},
                                 {-60, 60},         {-180, 180},       {-120, 100},     {5, -3},
                                 {-0.004f, 0.006f}, {-89.995f, 89.5f}, {-270, 269.995f}};
  for (const eng::Vector2& l : limits) {
    SCOPED_TRACE(testing::Message() << "limits " << l.x << ", " << l.y);
    const float high = 360 - l.y, low = -l.x;
    auto check = [&](float a) {
      const int pitch = turret_aim::Side(eng::EulerAngleX(eng::Quaternion::Euler(a, 0, 0)), high, low);
      const int heading = turret_aim::Side(eng::EulerAngleY(eng::Quaternion::Euler(0, a, 0)), high, low);
      return turret_aim::Pitch(a, l) == pitch && turret_aim::Heading(a, l) == heading;
    };
    for (float edge : {0.0f, 90.0f, 180.0f, 270.0f, 360.0f, high, low}) {
      float up = edge, down = edge;
      for (int i = 0; i < 3000; ++i, up = std::nextafter(up, 1e9f), down = std::nextafter(down, -1e9f)) {
        ASSERT_TRUE(check(up)) << "at " << up;
        ASSERT_TRUE(check(down)) << "at " << down;
      }
      for (float d = -0.05f; d <= 0.05f; d += 1e-5f) ASSERT_TRUE(check(edge + d)) << "at " << edge + d;
    }
    const float top = 360;
    uint32_t end;
    std::memcpy(&end, &top, 4);
    for (uint32_t bits = 0; bits < end; bits += 1u << 13) {
      float a;
      std::memcpy(&a, &bits, 4);
      ASSERT_TRUE(check(a)) << "at " << a;
    }
    EXPECT_TRUE(check(std::nanf("")));
  }
}

// The one-angle turns are Euler's, bit for bit: zeros of both signs, the limits' angles, a sweep of
// every 4096th float from -720 to 720, and what is not finite.
TEST(TurretAim, TheOneAngleTurnsAreEulersBitForBit) {
  std::vector<float> angles = {0.0f, -0.0f, 90, 180, 270, 360, 355, 5, 315, 45, std::nanf(""), INFINITY, -INFINITY};
  for (float a : EveryNthFloat(720, 1u << 12)) angles.push_back(a);
  for (float a : angles) {
    const eng::Quaternion pitch = turret_aim::PitchTurn(a), heading = turret_aim::HeadingTurn(a);
    const eng::Quaternion eulerPitch = eng::Quaternion::Euler(a, 0, 0), eulerHeading = eng::Quaternion::Euler(0, a, 0);
    ASSERT_EQ(std::memcmp(&pitch, &eulerPitch, sizeof pitch), 0) << "pitch " << a;
    ASSERT_EQ(std::memcmp(&heading, &eulerHeading, sizeof heading), 0) << "heading " << a;
  }
}

// CanBear leaves out the read of an elevation where its sine says it is surely free: wherever it
// does, the read says free too. Directions at and around each limit (a ten-thousandth of a degree
// apart, out to a hundredth), straight up and down, at headings all round and lengths tiny and
// large, and the odd ones (none, not finite), for a table of limits, odd ones among them.
TEST(TurretAim, AnElevationSurelyFreeIsFreeAsItsReadSays) {
  const eng::Vector2 limits[] = {{-5, 70}, {-10, 60}, {-90, 90},           {-180, 180}, {5, -3},     {-89.9995f, 90},
                                 {-90, 0}, {0, 0},    {-0.0005f, 0.0005f}, {NAN, 10},   {-120, 100}, {-30, 89.5f}};
  int sure = 0;
  for (const eng::Vector2& l : limits) {
    SCOPED_TRACE(testing::Message() << "limits " << l.x << ", " << l.y);
    const turret_aim::Sines sines = turret_aim::SureSines(l);
    std::vector<Vector3> directions = {{0, 1, 0},   {0, -1, 0},  {0, 1e-30f, 0}, {0, -1e-30f, 0}, {0, 0, 0},
                                       {NAN, 0, 1}, {0, NAN, 1}, {1e-40f, 0, 0}, {0, 0, -1e-40f}};
    for (float edge : {l.x, l.y, 0.0f, 90.0f, -90.0f})
      for (int k = -100; k <= 100; ++k)
        for (float heading : {0.0f, 37.0f, 180.0f, -100.0f})
          for (float length : {1e-3f, 1.0f, 1e4f}) {
            const double elevation = (double(edge) + k * 1e-4) * 3.14159265358979323846 / 180;
            const double rad = heading * 3.14159265358979323846 / 180;
            directions.push_back(Vector3(float(length * std::cos(elevation) * std::sin(rad)),
                                         float(length * std::sin(elevation)),
                                         float(length * std::cos(elevation) * std::cos(rad))));
          }
    for (const Vector3& v : directions) {
      if (!turret_aim::SurelyFree(v, sines)) continue;
      float pinned;
      ASSERT_TRUE(turret_aim::ElevationFree(v, l, pinned))
          << "(" << v.x << " " << v.y << " " << v.z << ") reads " << pinned;
      ++sure;
    }
  }
  EXPECT_GT(sure, 20000);
}

}  // namespace
}  // namespace ships_test
