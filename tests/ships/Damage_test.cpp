// The one damage rule: what a hit takes off a shield and a hull by star and level, and the kill
// report, made once per ship however many hits empty it.
#include "support/ShipFixtures.h"

namespace ships_test {
namespace {

// Hits are dealt by calling the BulletBase functions directly, except in one case that flies real
// shells through the physics step. Shot builds the launch record, which carries unscaled damage,
// star and level, and the hit functions scale it when they land. Results are read from the
// target's ShipDateX record and from the kills list that the fixture collects. A killing hit marks
// the record dead and leaves its hull points alone, so it is that mark which separates a first
// kill from a repeated one.
class DamageRuleTest : public ShipsTest {};

// Expected values follow base × star × (1 + level / 10): base 10 at star 2, level 5 gives 10 × 2 ×
// 1.5 = 30. Level 0 leaves the factor at 1, while star 0 cancels the hit whatever the level.
TEST(DamageFactor, StarTimesOnePlusATenthPerLevel) {
  struct Row {
    float base;
    int star, level;
    float damage;
  };
  const Row rows[] = {
      {10, 2, 5, 30}, {20, 2, 5, 60}, {440, 1, 1, 484}, {300, 1, 1, 330}, {100, 3, 0, 300}, {100, 0, 7, 0},
  };
  for (const Row& r : rows) {
    EXPECT_FLOAT_EQ(BulletBase::Damage(r.base, r.star, r.level), r.damage)
        << r.base << " star " << r.star << " level " << r.level;
  }
}

// Fills in the damage fields and the shooter; flight values such as flySpeed are left for a test
// that really flies the shell. A null shooter is a valid launch.
BulletBase::Launch Shot(float shield, float hull, int star, int level, ShipDateX* from = nullptr) {
  BulletBase::Launch shot;
  shot.shield_damge = shield;
  shot.shipArmo_damge = hull;
  shot.weapon_star = star;
  shot.weapon_Lvnum = level;
  shot.fireShip = from;
  return shot;
}

// Star 2 at level 5 triples both bases, so the shield goes from 500 to 470 and the hull from 1000
// to 940. The shield's strength is kept in the record and in the shield component, and the two
// must agree after a hit.
TEST_F(DamageRuleTest, AShieldHitTakesFromTheShieldAndAHullHitFromTheHull) {
  TestShip target = MakeShip("target", {0, 0, 0}, B);
  AddShield(target, 10, 500);
  target.fight->SetShield(target.data, true);
  Frames(1);
  const BulletBase::Launch shot = Shot(10, 20, 2, 5);
  BulletBase::ShieldHit(shot, target.shield->gameObject(), {0, 0, -10});
  EXPECT_FLOAT_EQ(target.data->ShipDateX_shieldNowNum, 470);
  EXPECT_FLOAT_EQ(target.shield->ForcePowerNum, 470);
  EXPECT_FLOAT_EQ(target.data->ShipDateX_NowHP, 1000);
  BulletBase::HullHit(shot, target.go);
  EXPECT_FLOAT_EQ(target.data->ShipDateX_NowHP, 940);
  EXPECT_FLOAT_EQ(target.data->ShipDateX_shieldNowNum, 470);
  EXPECT_TRUE(kills.empty());
}

TEST_F(DamageRuleTest, AnObjectWithoutARecordTakesNothing) {
  GameObject* rock = GameObject::Create("rock");
  BulletBase::HullHit(Shot(10, 20, 2, 5), rock);
  BulletBase::ShieldHit(Shot(10, 20, 2, 5), rock, {0, 0, 0});
  EXPECT_TRUE(kills.empty());
}

TEST_F(DamageRuleTest, TheKillingHitMarksTheShipDeadAndReportsItOnce) {
  TestShip shooter = MakeShip("shooter", {0, 0, -100}, A);
  TestShip target = MakeShip("target", {0, 0, 0}, B);
  // A hull hit of 20 × 2 × 1.5 = 60 equals what is left, so this pins the boundary: damage equal
  // to the remaining hull kills.
  target.data->ShipDateX_NowHP = 60;  // exactly one hit's worth
  BulletBase::HullHit(Shot(10, 20, 2, 5, shooter.data), target.go);
  EXPECT_TRUE(target.data->isShipdie);
  EXPECT_FLOAT_EQ(target.data->ShipDateX_NowHP, 60);  // the battle manager decides what follows
  ASSERT_EQ(kills.size(), 1u);
  EXPECT_EQ(kills[0].fireShip, shooter.data);
  EXPECT_EQ(kills[0].dieShipob, target.go);
  // The hull still reads 60, so this hit is as deadly as the first; the ship being dead already
  // has to stop a second report.
  BulletBase::HullHit(Shot(10, 20, 2, 5, shooter.data), target.go);
  EXPECT_EQ(kills.size(), 1u);
}

TEST_F(DamageRuleTest, TwoShellsEmptyingAHullInOneStepReportItOnce) {
  TestShip shooter = MakeShip("shooter", {0, 0, -100}, A);
  TestShip target = MakeShip("target", {0, 0, 0}, B);
  target.data->ShipDateX_NowHP = 5;
  GameObject* tpl = Projectile<BulletVulcan>("shell");
  Frames(1);
  for (int i = 0; i < 2; ++i) {
    GameObject* g = eng::World::Instantiate(tpl, Vector3(float(i), 0, -8), eng::Quaternion::identity());
    auto* shell = g->GetComponent<BulletVulcan>();
    // Assigning the whole launch replaces its fields, so flySpeed has to be set after this line.
    shell->launch = Shot(10, 20, 1, 0, shooter.data);
    shell->launch.flySpeed = 300;
    shell->fireVulcanLifetime = 1;
    shell->OnStart();
  }
  eng::Physics::SyncTransforms();
  Frames(2);  // one physics step carries both shells into the hull
  EXPECT_EQ(kills.size(), 1u);
  EXPECT_TRUE(target.data->isShipdie);
}

TEST_F(DamageRuleTest, AShotWhoseShipHasDiedReportsTheKillWithNoShooter) {
  TestShip target = MakeShip("target", {0, 0, 0}, B);
  target.data->ShipDateX_NowHP = 1;
  BulletBase::Launch shot = Shot(10, 20, 1, 0);
  {
    // The inner block lets the launch outlive its shooter. The fireShip reference must read as
    // null once the ship is destroyed, and the hit of 20 against 1 hull point must still be
    // reported.
    TestShip shooter = MakeShip("shooter", {0, 0, -100}, A);
    shot.fireShip = shooter.data;
    eng::World::DestroyImmediate(shooter.go);
  }
  BulletBase::HullHit(shot, target.go);
  ASSERT_EQ(kills.size(), 1u);
  EXPECT_EQ(kills[0].fireShip, nullptr);
}

}  // namespace
}  // namespace ships_test
