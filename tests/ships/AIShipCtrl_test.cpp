// The autopilot's commands toward a target, the choice between attack and move targets, and the
// leave-station manoeuvre.
#include <algorithm>
#include <cmath>

#include "core/CaptainDateX.h"
#include "ships/FireMissle.h"
#include "support/ShipFixtures.h"

namespace ships_test {
namespace {

class AutopilotTest : public ShipsTest {
 protected:
  void SetUp() override {
    ShipsTest::SetUp();
    ship = MakeShip("ship", {0, 0, 0}, 8);
    Frames(1);
  }
  static GameObject* Marker(const Vector3& at) {
    GameObject* g = GameObject::Create("target");
    g->transform()->set_position(at);
    return g;
  }
  TestShip ship;
};

TEST_F(AutopilotTest, CommandsTowardTargetsAroundTheShip) {
  struct Row {
    const char* where;
    Vector3 at;
    Vector3 command;  // (turn, climb, thrust)
  };
  const Row rows[] = {
      {"ahead, level", {0, 0, 100}, {0, 1, 1}},
      {"above and behind", {0, 50, -100}, {-1, 1.0f - 50.0f / 150.0f, 100.0f / 150.0f}},
      {"to the right", {100, 0, 0}, {1, 1, 1}},
      {"to the left", {-100, 0, 0}, {-1, 1, 1}},
      {"below, ahead", {0, -30, 100}, {0, -(1.0f - (-30.0f / 70.0f)), 100.0f / 70.0f}},
      // Past 45 degrees below the signs stay those of a shallower dive: descend, thrust forward.
      {"steeply below", {0, -100, 50}, {0, -3, 1}},
      {"60 degrees below",
       {0, -100 * std::sqrt(3.0f), 100},
       {0, -(1 + std::sqrt(3.0f) / (std::sqrt(3.0f) - 1)), 1 / (std::sqrt(3.0f) - 1)}},
      {"straight below", {0, -50, 0}, {0, -2, 0}},
      // Past 45 degrees above the climb grows with the height instead of fading out.
      {"steeply above", {0, 100, 50}, {0, 100.0f / 150.0f, 50.0f / 150.0f}},
      {"straight above", {0, 50, 0}, {0, 1, 0}},
      {"near, to the side", {6, 0, 0}, {1, 0, 0}},
      {"near, ahead", {0, 0, 8}, {0, 0, 0}},
      {"near, below", {0, -5, 6}, {0, 0, 0}},  // a place to go, not a foe: the ship keeps its height
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.where);
    GameObject* target = Marker(row.at);
    ship.ai->MoveToNorTarget(target->transform());
    EXPECT_NEAR(ship.ai->movement.x, row.command.x, 1e-5f);
    EXPECT_NEAR(ship.ai->movement.y, row.command.y, 1e-4f);
    EXPECT_NEAR(ship.ai->movement.z, row.command.z, 1e-4f);
    eng::World::DestroyImmediate(target);
  }
}

TEST_F(AutopilotTest, TheFiguresItSteersByAreKept) {
  GameObject* target = Marker({30, 40, 40});
  ship.ai->MoveToNorTarget(target->transform());
  EXPECT_NEAR(ship.ai->targetDistance, std::sqrt(30.0f * 30 + 40 * 40 + 40 * 40), 1e-3f);
  EXPECT_NEAR(ship.ai->targetPlaneDistance, 50, 1e-3f);
  EXPECT_NEAR(ship.ai->targetHightDistance, 40, 1e-4f);
  EXPECT_EQ(ship.ai->targetPlanePos, Vector3(30, 0, 40));
  EXPECT_TRUE(ship.ai->targetIsRight);
  EXPECT_NEAR(ship.ai->angle, std::atan2(30.0f, 40.0f) * 180 / 3.14159265f, 1e-3f);
}

TEST_F(AutopilotTest, ATargetFortyFiveDegreesBelowDrivesTheSpeedsToTheirClamps) {
  ship.move->shipMove_maxForwardSpeed = 2;
  ship.move->shipMove_maxUpSpeed = 1;
  ship.move->shipMove_forwoardAcc = ship.move->shipMove_upAcc = 1;
  ship.ai->MoveToNorTarget(Marker({0, -100, 100})->transform());
  EXPECT_GT(ship.ai->movement.z, 1e6f);
  EXPECT_LT(ship.ai->movement.y, -1e6f);
  ship.move->AIMove(ship.ai->movement);
  EXPECT_FLOAT_EQ(ship.move->shipMove_nowForwardSpeed, 2);
  EXPECT_FLOAT_EQ(ship.move->shipMove_nowUpSpeed, -1);
}

TEST_F(AutopilotTest, AShipGoesDownToATargetSixtyDegreesBelowAndClosesOnIt) {
  ShipMove& m = *ship.move;
  m.shipMove_maxForwardSpeed = m.shipMove_maxUpSpeed = 1;
  m.shipMove_forwoardAcc = m.shipMove_upAcc = 5;
  const Vector3 at(0, -100 * std::sqrt(3.0f), 100);  // 200 away
  ship.ai->SetMoveTarget(Marker(at)->transform(), 10, 5);
  float last = 200;
  for (int second = 0; second < 2; ++second) {
    Frames(60);
    const Vector3 here = ship.go->transform()->position();
    const float distance = Vector3::Distance(here, at);
    EXPECT_LT(distance, last - 30) << "after " << second + 1 << " s";
    last = distance;
  }
  EXPECT_LT(ship.go->transform()->position().y, -50);
  EXPECT_GT(ship.go->transform()->position().z, 20);
}

TEST_F(AutopilotTest, AGoalAbeamInsideTheTurningCircleTakesTheThrustOffUntilItIsAhead) {
  ShipMove& m = *ship.move;
  m.shipMove_maxForwardSpeed = 2;
  m.shipMove_maxRotateSpeed = 1;  // degrees a step: a circle of radius 115 at full speed
  m.shipMove_nowForwardSpeed = 2;
  const float radius = 2 / (1 * 3.14159265f / 180);
  struct Row {
    const char* where;
    Vector3 at;
    float thrust;
  };
  const Row rows[] = {
      {"abeam, inside the circle", {100, 0, 0}, 0},
      {"abeam, beyond the circle's far side", {2 * radius + 10, 0, 0}, 1},
      {"ahead and to the side, inside", {60, 0, 40}, 0},
      {"ahead within the stop angle, near", {0.5f, 0, 30}, 1},  // no turn: the Part's thrust
      {"behind, inside", {-30, 0, -10}, 0},
      {"straight behind", {0, 0, -100}, 1},  // both circles pass it by
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.where);
    GameObject* target = Marker(row.at);
    ship.ai->MoveToNorTarget(target->transform());
    EXPECT_NEAR(ship.ai->movement.z,
                row.thrust * ship.ai->targetPlaneDistance /
                    (ship.ai->targetPlaneDistance + ship.ai->targetHightDistance),
                1e-5f);
    eng::World::DestroyImmediate(target);
  }
  m.shipMove_nowForwardSpeed = 0.1f;  // slowed down, the circle is small enough to turn inside
  GameObject* target = Marker({100, 0, 0});
  ship.ai->MoveToNorTarget(target->transform());
  EXPECT_EQ(ship.ai->movement.z, 1);
}

TEST_F(AutopilotTest, TheAttackTargetComesFirstAndADestroyedOneHandsOverToTheMoveTarget) {
  GameObject* foe = Marker({100, 0, 0});
  ship.ai->aiAtacktarget = foe->transform();
  ship.ai->aiMovetarget = Marker({-100, 0, 0})->transform();
  Frames(1);
  EXPECT_EQ(ship.ai->movement.x, 1);
  eng::World::Destroy(foe);
  Frames(2);  // gone at the end of the first frame; the next one steers for the move target
  EXPECT_EQ(ship.ai->movement.x, -1);
}

TEST_F(AutopilotTest, WithoutTargetsTheShipIdles) {
  Frames(10);
  EXPECT_EQ(ship.move->shipMove_MovePos, Vector3(0, 0, 0));
  EXPECT_EQ(ship.go->transform()->position(), Vector3(0, 0, 0));
  ship.move->shipMove_maxForwardSpeed = 5;
  ship.move->shipMove_forwoardAcc = 10;
  ship.ai->aiMovetarget = Marker({0, 0, 500})->transform();
  Frames(10);
  EXPECT_GT(ship.go->transform()->position().z, 0);
}

TEST_F(AutopilotTest, SettingTargetsAndStops) {
  GameObject* goal = Marker({0, 0, 10});
  ship.ai->SetMoveTarget(goal->transform(), 220, 7);
  EXPECT_EQ(ship.ai->aiMovetarget, goal->transform());
  EXPECT_EQ(ship.ai->stopDistance, 220);
  EXPECT_EQ(ship.ai->stopAngle, 7);
  ship.ai->SetMoveDisct(20, 5);
  EXPECT_EQ(ship.ai->aiMovetarget, goal->transform());
  EXPECT_EQ(ship.ai->stopDistance, 20);
  EXPECT_EQ(ship.ai->stopAngle, 5);
}

TEST_F(AutopilotTest, LeavingAStationTurnsRunsAheadAndFliesOnUnderItsCaptain) {
  GameObject* captain = GameObject::Create("captain");
  ship.data->ShipDateX_captainer = captain->AddComponent<CaptainDateX>();
  ship.move->isLeaveStation = true;
  ship.move->isInStation = true;
  GameObject* destination = Marker({1000, 0, 0});
  ship.ai->PlayerLeaveStation(destination->transform(), 1.5f, 4.5f);
  Frames(91);  // the turn (1.5 s) and the first frame of the run
  EXPECT_NEAR(ship.go->transform()->forward().x, 1, 1e-3f);
  EXPECT_NE(GameObject::Find("canptan"), nullptr);
  EXPECT_EQ(ship.go->transform()->parent(), captain->transform());
  EXPECT_TRUE(ship.move->isLeaveStation);
  Frames(271);  // the run (4.5 s)
  EXPECT_NEAR(ship.go->transform()->position().x, 350, 5);
  EXPECT_FALSE(ship.move->isLeaveStation || ship.move->isInStation);
  EXPECT_EQ(ship.ai->aiMovetarget, destination->transform());
  EXPECT_EQ(ship.ai->stopDistance, 5);
  EXPECT_EQ(GameObject::Find("canptan"), nullptr);
}

// A duel come to rest with one ship above the other, as pursuits end up when the ships overshoot
// their stop distance: guns that depress 5 degrees (every weapon of the design data) cannot reach
// the ship below, which fires up at the other unhindered.
class FoeBelowTest : public ShipsTest {
 protected:
  void SetUp() override {
    ShipsTest::SetUp();
    above = MakeShip("above", {0, 35, 0}, A);
    below = MakeShip("below", {0, 0, 60}, B);
    below.data->ShipDateX_MaxHP = below.data->ShipDateX_NowHP = 1e9f;
    gun = AddGun<FireVulcan>(above, {0, 1, 0});
    gun->GetComponent<NormalTurretCtrl>()->ElevationLimit = {-5, 70};
    Frames(1);
    for (TestShip* s : {&above, &below}) {
      ShipMove& m = *s->move;  // a destroyer's climb
      m.shipMove_maxUpSpeed = 0.8f;
      m.shipMove_upAcc = 0.7f;
      m.shipMove_upDamp = 1.2f;
    }
    Engage(above, "AttacckA", below);
    Engage(below, "AttacckB", above);
    above.ai->SetMoveDisct(220, 5);
    below.ai->SetMoveDisct(220, 5);
  }
  float Height() const { return above.go->transform()->position().y - below.go->transform()->position().y; }
  TestShip above, below;
  FireVulcan* gun = nullptr;
};

TEST_F(FoeBelowTest, TheShipAboveSinksToItsFoesHeightAndOpensFire) {
  ASSERT_EQ(above.ai->aiAtacktarget.get(), below.go->transform());
  Frames(60 * 8);
  EXPECT_GT(gun->lastFireTime, 0) << "the foe stayed out of the guns' reach";
  EXPECT_NEAR(Height(), 0, 2.5f);
  EXPECT_NEAR(below.go->transform()->position().y, 0, 1e-3f) << "the ship below can fire up; it stays";
  float lowest = Height(), highest = Height();
  for (int i = 0; i < 60 * 4; ++i) {
    Frames(1);
    lowest = std::min(lowest, Height());
    highest = std::max(highest, Height());
  }
  EXPECT_GT(lowest, -2.5f) << "it overshot";
  EXPECT_LT(highest - lowest, 0.5f) << "it did not settle";
  EXPECT_EQ(above.ai->movement.z, 0) << "inside the stop distance it does not close in";
}

TEST_F(FoeBelowTest, TheShipBelowClimbsToAFoeItsGunsCannotReachFromBelow) {
  // The other way round: the ship below is armed and its guns elevate 70 degrees; the foe is
  // almost overhead.
  above.go->transform()->set_position({0, 60, 68});
  FireVulcan* up = AddGun<FireVulcan>(below, {0, 1, 0});
  up->GetComponent<NormalTurretCtrl>()->ElevationLimit = {-5, 70};
  Engage(below, "AttacckB", above);
  gun->gameObject()->SetActive(false);  // the ship above holds its fire and stays
  above.ai->aiAtacktarget = nullptr;
  Frames(60 * 8);
  EXPECT_GT(up->lastFireTime, 0) << "the foe stayed out of the guns' reach";
  EXPECT_GT(below.go->transform()->position().y, 30);
  EXPECT_EQ(below.ai->movement.z, 0) << "it does not close in";
}

TEST_F(FoeBelowTest, AtItsFoesHeightButTooCloseForItsGunsAShipBacksOffUntilOneBears) {
  // Guns mounted high depress too little to reach a foe this close at the same height.
  above.go->transform()->set_position({0, 0, 12});
  gun->transform()->set_localPosition({0, 3, 0});
  below.go->transform()->set_position({0, 0, 0});
  above.go->transform()->set_rotation(eng::Quaternion::Euler(0, 180, 0));
  above.move->shipMove_nowRotateAngle = 180;
  for (TestShip* s : {&above, &below}) {
    ShipMove& m = *s->move;
    m.shipMove_maxForwardSpeed = 0.5f;
    m.shipMove_forwoardAcc = 1;
    m.shipMove_forwardDamp = 1;
  }
  Frames(2);
  EXPECT_LT(above.ai->movement.z, 0) << "it backs away, still facing its foe";
  EXPECT_EQ(gun->lastFireTime, 0);
  Frames(60 * 5);
  EXPECT_GT(gun->lastFireTime, 0) << "no gun came to bear";
  EXPECT_EQ(above.ai->movement.z, 0) << "once one bears it stops";
  const float d = Vector3::Distance(above.go->transform()->position(), below.go->transform()->position());
  EXPECT_GT(d, 20);
  EXPECT_LT(d, 220) << "it stays inside the stop distance";
}

// What the ship knows of its weapons is looked up again once a part of them is replaced: a gun's
// record swapped during the rest for one that must elevate 10 degrees leaves no weapon bearing on
// the foe level with it, and the ship moves off its spot.
TEST_F(FoeBelowTest, AWeaponRecordReplacedDuringTheRestIsTheOneThatCounts) {
  Frames(60 * 8);
  ASSERT_EQ(above.ai->movement.z, 0) << "at rest, its gun bearing";
  ASSERT_NEAR(Height(), 0, 2);
  const NormalTurretCtrl& was = *gun->GetComponent<NormalTurretCtrl>();
  auto* fresh = gun->gameObject()->AddComponent<NormalTurretCtrl>();
  for (auto part : {&NormalTurretCtrl::swivel, &NormalTurretCtrl::barrel, &NormalTurretCtrl::muzzle})
    fresh->*part = was.*part;
  fresh->HeadingLimit = was.HeadingLimit;
  fresh->ElevationLimit = {10, 70};
  fresh->weapon_star = was.weapon_star;
  fresh->shield_damge = was.shield_damge;
  fresh->shipArmo_damge = was.shipArmo_damge;
  fresh->enrgy_need = was.enrgy_need;
  fresh->lifeTime = was.lifeTime;
  fresh->flySpeed = was.flySpeed;
  eng::Destroy(const_cast<NormalTurretCtrl*>(&was));
  Frames(2);  // the old record goes at the end of the first
  EXPECT_NE(above.ai->movement.z, 0);
}

// A launcher whose missiles are spent (nothing refills them) still points at the foe, but it is no
// reason to rest out of the reach of the gun beside it.
TEST_F(FoeBelowTest, ASpentLauncherIsNoReasonToRestBeyondTheGunsReach) {
  above.go->transform()->set_position({0, 0, -90});
  gun->GetComponent<NormalTurretCtrl>()->lifeTime = 100.0f / 300;  // a 100-unit reach
  auto* launcher = AddGun<FireMissle>(above, {0, 1, 2});
  auto* tubes = launcher->GetComponent<NormalTurretCtrl>();
  tubes->ElevationLimit = {-5, 70};
  tubes->lifeTime = 2;  // 600 units
  tubes->missileNum = 0;
  above.move->shipMove_maxForwardSpeed = 0.5f;
  above.move->shipMove_forwoardAcc = 1;
  above.move->shipMove_forwardDamp = 1;
  Frames(1);
  Engage(above, "AttacckA", below);
  Frames(60 * 2);
  EXPECT_GT(above.ai->movement.z, 0) << "it rests 150 units off, beyond its gun's reach";
  Frames(60 * 6);
  EXPECT_GT(gun->lastFireTime, 0) << "the gun never came within reach";
  EXPECT_EQ(launcher->lastFireTime, 0);
}

TEST_F(FoeBelowTest, AMoveTargetBelowInsideTheStopDistanceIsNoReasonToSink) {
  above.ai->aiAtacktarget = nullptr;
  above.ai->aiMovetarget = below.go->transform();
  Frames(60 * 4);
  EXPECT_NEAR(Height(), 35, 1e-3f);
}

}  // namespace
}  // namespace ships_test
