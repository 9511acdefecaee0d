// Turret aiming: the swivel and barrel turn toward the target within their rates and stop at their
// heading and elevation limits with the matching flag set.
#include <cmath>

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

}  // namespace
}  // namespace ships_test
