// The guns: the firing gate (range, sides, shields, a friendly hull in the way), the energy gate, the
// shot interval, muzzles in turn, projectile flight and expiry through the pools, and what happens
// when a target or a launcher is destroyed.
#include "core/Pool.h"
#include "engine/time/Time.h"
#include "ships/FireMissle.h"
#include "support/ShipFixtures.h"

namespace ships_test {
namespace {

class GunTest : public ShipsTest {
 protected:
  void SetUp() override {
    ShipsTest::SetUp();
    shooter = MakeShip("shooter", {0, 0, 0}, A);
    target = MakeShip("target", {0, 0, 100}, B);
  }
  // A gun on the shooter's centre line at the front, aimed along +z with range 300.
  template <class G>
  G* Gun(int muzzles = 1) {
    G* gun = AddGun<G>(shooter, {0, 0, 6}, muzzles);
    gun->fire_Target = target.go;
    return gun;
  }
  static NormalTurretCtrl& Record(eng::Component* gun) { return *gun->GetComponent<NormalTurretCtrl>(); }
  int Shots(const std::string& tpl) const { return LiveCopies(tpl + "(Clone)"); }

  TestShip shooter, target;
};

TEST_F(GunTest, AVulcanFiresAtExactlyEnoughEnergyAndThenHolds) {
  FireVulcan* gun = Gun<FireVulcan>();
  Record(gun).enrgy_need = 10;
  Record(gun).weapon_star = 3;
  shooter.data->ShipDateX_NowEnergy = 30;
  gun->isFireVulcan = true;
  Frames(30);
  EXPECT_FLOAT_EQ(shooter.data->ShipDateX_NowEnergy, 0);
  EXPECT_GT(gun->lastFireTime, 0);
  const float last = gun->lastFireTime;
  Frames(60);
  EXPECT_EQ(gun->lastFireTime, last);
  EXPECT_FLOAT_EQ(shooter.data->ShipDateX_NowEnergy, 0);
}

TEST_F(GunTest, TooLittleEnergyHoldsFireSilently) {
  FireVulcan* gun = Gun<FireVulcan>();
  Record(gun).weapon_star = 2;  // a shot costs 20
  shooter.data->ShipDateX_NowEnergy = 19;
  gun->isFireVulcan = true;
  Frames(30);
  EXPECT_FLOAT_EQ(shooter.data->ShipDateX_NowEnergy, 19);
  EXPECT_EQ(Shots("shell"), 0);
}

TEST_F(GunTest, ShotsAreAtLeastAnIntervalApartAndCostEnergyEach) {
  FireVulcan* gun = Gun<FireVulcan>();
  Record(gun).fireInterval = 0.25f;
  gun->isFireVulcan = true;
  Frames(61);  // a little over a second
  EXPECT_FLOAT_EQ(shooter.data->ShipDateX_NowEnergy, 1000 - 4 * 10);
}

TEST_F(GunTest, ATargetBeyondTheRangeIsNeverFiredOn) {
  FireVulcan* gun = Gun<FireVulcan>();
  Record(gun).lifeTime = 0.3f;
  Record(gun).flySpeed = 300;  // a range of 90; the muzzle is at z 7 and the hull's face 5 before its centre
  target.go->transform()->set_position({0, 0, 102.5f});
  gun->isFireVulcan = true;
  Frames(60);
  EXPECT_FLOAT_EQ(shooter.data->ShipDateX_NowEnergy, 1000);
  target.go->transform()->set_position({0, 0, 101});
  Frames(10);
  EXPECT_LT(shooter.data->ShipDateX_NowEnergy, 1000);
}

TEST_F(GunTest, AGunOutOfBattleOrWithoutFlagOrTargetNeverFires) {
  struct Row {
    const char* why;
    int layer;
    bool flag;
    bool target;
  };
  const Row rows[] = {{"flag off", A, false, true}, {"no target", A, true, false}, {"on Default", 0, true, true}};
  FireVulcan* gun = Gun<FireVulcan>();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    gun->gameObject()->layer = row.layer;
    gun->isFireVulcan = row.flag;
    gun->fire_Target = row.target ? target.go : nullptr;
    Frames(20);
    EXPECT_FLOAT_EQ(shooter.data->ShipDateX_NowEnergy, 1000);
  }
}

// What the firing ray meets first decides, by the gun kind.
TEST_F(GunTest, AFriendlyHullBlocksAndAnyShieldOpensTheGateExceptForPointDefence) {
  struct Row {
    const char* between;  // what stands between the gun and the target
    bool vulcan, plasma, pointDefence;
  };
  const Row rows[] = {
      {"nothing", true, true, true},
      {"a friendly hull", false, false, false},
      {"a shield on the way", true, true, false},
      {"the target's shield", true, true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.between);
    TearDown();
    SetUp();
    const std::string between = row.between;
    if (between == "a friendly hull") MakeShip("escort", {0, 0, 50}, A, {20, 20, 10});
    if (between == "a shield on the way") {
      GameObject* g = GameObject::Create("bubble");
      g->layer = S;
      g->transform()->set_position({0, 0, 50});
      g->AddComponent<eng::SphereCollider>()->radius = 5;
    }
    if (between == "the target's shield") {
      AddShield(target, 12, 1000);
      target.fight->SetShield(target.data, true);
    }
    FireVulcan* vulcan = AddGun<FireVulcan>(shooter, {-3, 0, 6});
    FirePlasmaGun* plasma = AddGun<FirePlasmaGun>(shooter, {0, 0, 6});
    FireFangkongVulcan* pd = AddGun<FireFangkongVulcan>(shooter, {3, 0, 6});
    for (FireBase* gun : {(FireBase*)vulcan, (FireBase*)plasma, (FireBase*)pd}) gun->fire_Target = target.go;
    vulcan->isFireVulcan = plasma->isFirePlasmaGun = pd->isVulcanFireFangkong = true;
    pd->tiemr = 100;  // no search: it keeps the target it was given
    Frames(8);
    EXPECT_EQ(vulcan->lastFireTime > 0, row.vulcan) << "vulcan";
    EXPECT_EQ(plasma->lastFireTime > 0, row.plasma) << "plasma gun";
    EXPECT_EQ(pd->lastFireTime > 0, row.pointDefence) << "point defence";
  }
}

TEST_F(GunTest, ThreeMuzzlesFireInTurnAndOneMuzzleAlways) {
  FireVulcan* gun = Gun<FireVulcan>(3);
  gun->isFireVulcan = true;
  std::vector<std::string> used;
  float last = gun->lastFireTime;
  for (int i = 0; i < 60 && used.size() < 5; ++i) {
    Frames(1);
    if (gun->lastFireTime != last) {
      last = gun->lastFireTime;
      used.push_back(gun->muzzlePos->gameObject()->name);
    }
  }
  EXPECT_EQ(used, (std::vector<std::string>{"muzzle0", "muzzle1", "muzzle2", "muzzle0", "muzzle1"}));
  gun->Muzzles.resize(1);
  gun->muzzleFlag = 0;
  for (int i = 0; i < 3; ++i) {
    Frames(7);
    EXPECT_EQ(gun->muzzlePos->gameObject()->name, "muzzle0");
  }
}

TEST_F(GunTest, AProjectileFliesItsSpeedEachStepAndGoesBackToItsPoolWhenItsLifeEnds) {
  target.go->SetActive(false);  // nothing to hit
  FireVulcan* gun = Gun<FireVulcan>();
  Record(gun).flySpeed = 300;
  Record(gun).lifeTime = 0.09f;  // five steps
  gun->OnVulcanFire();           // before its Start: nothing, there are no pools yet
  Frames(1);
  gun->lastFireTime = -1;
  gun->OnVulcanFire();
  Pool* pool = PoolManager::Instance()->GetPool(gun->POOLNAME_BULLET).get();
  ASSERT_NE(pool, nullptr);
  ASSERT_EQ(pool->Count(), 1);
  BulletVulcan* shell = pool->spawns[0]->GetComponent<BulletVulcan>();
  const Vector3 start = shell->transform()->position();
  for (int step = 1; step <= 5; ++step) {
    shell->OnFly(0.02f);
    EXPECT_NEAR(shell->transform()->position().z - start.z, 6.0f * step, 1e-3f) << "step " << step;
    EXPECT_TRUE(shell->gameObject()->activeSelf());
  }
  shell->OnFly(0.02f);
  EXPECT_FALSE(shell->gameObject()->activeSelf());
  EXPECT_EQ(pool->desSpawns.size(), 1u);
  // The next shot takes the same shell out of the pool again, young.
  Frames(10);
  gun->OnVulcanFire();
  EXPECT_EQ(pool->Count(), 1);
  EXPECT_EQ(shell->nowLifeTime, 0);
  EXPECT_TRUE(shell->gameObject()->activeSelf());
}

TEST_F(GunTest, AShellHitsAThinPlateItWouldStepOver) {
  target.go->SetActive(false);
  GameObject* plate = GameObject::Create("plate");
  plate->layer = B;
  plate->transform()->set_position({0, 0, 30});
  plate->AddComponent<eng::BoxCollider>()->size = {20, 20, 0.2f};
  plate->AddComponent<ShipDateX>()->ShipDateX_NowHP = 1000;
  FireVulcan* gun = Gun<FireVulcan>();
  gun->fire_Target = plate;
  Record(gun).flySpeed = 700;  // 14 units a step
  gun->isFireVulcan = true;
  Frames(30);
  EXPECT_LT(plate->GetComponent<ShipDateX>()->ShipDateX_NowHP, 1000);
}

TEST_F(GunTest, HitsDrainTheShieldFirstThenTheHull) {
  AddShield(target, 12, 25);
  target.fight->SetShield(target.data, true);
  FireVulcan* gun = Gun<FireVulcan>();
  gun->isFireVulcan = true;
  Frames(40);
  EXPECT_LE(target.data->ShipDateX_shieldNowNum, 0);
  EXPECT_FALSE(target.shield->gameObject()->activeSelf());
  Frames(60);
  EXPECT_LT(target.data->ShipDateX_NowHP, 1000);
}

TEST_F(GunTest, ADestroyedTargetStopsAimingAndFiringAtOnce) {
  FireVulcan* gun = Gun<FireVulcan>();
  gun->isFireVulcan = true;
  Frames(10);
  ASSERT_LT(shooter.data->ShipDateX_NowEnergy, 1000);
  eng::World::Destroy(target.go);
  Frames(1);
  const float energy = shooter.data->ShipDateX_NowEnergy;
  const eng::Quaternion aim = Record(gun).swivel->rotation();
  Frames(30);
  EXPECT_EQ(shooter.data->ShipDateX_NowEnergy, energy);
  EXPECT_EQ(Record(gun).swivel->rotation(), aim);
}

TEST_F(GunTest, ShotsInFlightOutliveTheirDestroyedLauncher) {
  target.data->ShipDateX_NowHP = 10;  // one shell's worth
  FireVulcan* gun = Gun<FireVulcan>();
  Record(gun).flySpeed = 100;  // slow: the 88 units to the hull take most of a second
  gun->isFireVulcan = true;
  Frames(1);
  gun->lastFireTime = -1;
  gun->OnVulcanFire();
  eng::World::Destroy(shooter.go);  // the ship dies with its guns while the shell flies
  Frames(2);
  ASSERT_EQ(Shots("shell"), 1);
  Frames(120);
  EXPECT_TRUE(target.data->isShipdie);
  ASSERT_EQ(kills.size(), 1u);
  EXPECT_EQ(kills[0].fireShip, nullptr);
  EXPECT_EQ(Shots("shell"), 0);
}

// The gate ray is the dear part of a frame: a launcher or point-defence gun that could not shoot
// now casts none (its hit record stays empty), one that could casts it and shoots.
TEST_F(GunTest, AWeaponThatCannotShootNowCastsNoGateRay) {
  enum class Kind { Launcher, PointDefence };
  struct Case {
    const char* what;
    Kind kind;
    int missiles;
    float energy;
    bool waiting;  // its last shot was less than its interval ago
    bool shoots;
  };
  const Case cases[] = {
      {"launcher without missiles", Kind::Launcher, 0, 1000, false, false},
      {"launcher waiting out its interval", Kind::Launcher, 5, 1000, true, false},
      {"launcher that can launch", Kind::Launcher, 5, 1000, false, true},
      {"point defence without energy", Kind::PointDefence, 0, 0, false, false},
      {"point defence waiting out its interval", Kind::PointDefence, 0, 1000, true, false},
      {"point defence that can fire", Kind::PointDefence, 0, 1000, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    shooter.data->ShipDateX_NowEnergy = c.energy;
    const eng::RaycastHit* hit = nullptr;
    float* lastFire = nullptr;
    NormalTurretCtrl* record = nullptr;
    if (c.kind == Kind::Launcher) {
      auto* l = Gun<FireMissle>();
      l->isFireMissle = true;
      hit = &l->hit;
      lastFire = &l->lastFireTime;
      record = &Record(l);
    } else {
      auto* pd = Gun<FireFangkongVulcan>();
      pd->isVulcanFireFangkong = true;
      hit = &pd->hit;
      lastFire = &pd->lastFireTime;
      record = &Record(pd);
    }
    record->missileNum = c.missiles;
    record->fireInterval = 10;
    *lastFire = c.waiting ? eng::Time::time : -100;
    const float before = *lastFire;
    Frames(1);
    EXPECT_EQ(hit->collider.get(), c.shoots ? target.go->GetComponent<eng::Collider>() : nullptr);
    EXPECT_EQ(*lastFire != before, c.shoots);
  }
}

// Whether a weapon has a shot reads the record on it and the ship above it as they are now: the
// weapon keeps what it found only until a component comes or goes or something changes parent.
TEST_F(GunTest, WhetherAWeaponHasAShotFollowsItsRecordAndShipAsTheyChange) {
  FireVulcan* gun = Gun<FireVulcan>();
  shooter.data->ShipDateX_NowEnergy = 1000;
  target.data->ShipDateX_NowEnergy = 0;
  EXPECT_TRUE(gun->HasShot());
  shooter.data->ShipDateX_NowEnergy = 5;  // below a shot's 10
  EXPECT_FALSE(gun->HasShot()) << "the energy is read live";
  shooter.data->ShipDateX_NowEnergy = 1000;

  GameObject* deck = GameObject::Create("deck");
  deck->transform()->SetParent(target.go->transform(), false);
  gun->transform()->SetParent(deck->transform(), false);
  EXPECT_FALSE(gun->HasShot()) << "moved onto a ship without energy";
  target.data->ShipDateX_NowEnergy = 1000;
  EXPECT_TRUE(gun->HasShot());
  ShipDateX* nearer = deck->AddComponent<ShipDateX>();
  EXPECT_FALSE(gun->HasShot()) << "a ship record nearer the weapon, without energy";
  nearer->ShipDateX_NowEnergy = 1000;
  EXPECT_TRUE(gun->HasShot());
  eng::Destroy(nearer);
  Frames(1);
  target.data->ShipDateX_NowEnergy = 0;
  EXPECT_FALSE(gun->HasShot()) << "that record gone, the ship's again";
  target.data->ShipDateX_NowEnergy = 1000;
  eng::Destroy(gun->GetComponent<NormalTurretCtrl>());
  Frames(1);
  EXPECT_FALSE(gun->HasShot()) << "no record, no shot";
}

TEST_F(GunTest, PointDefenceFindsTheOtherSideNearbyAndMayRunItsEnergyBelowZero) {
  target.go->transform()->set_position({0, 0, 20});
  eng::Physics::SyncTransforms();
  FireFangkongVulcan* pd = AddGun<FireFangkongVulcan>(shooter, {0, 0, 6});
  Record(pd).enrgy_need = 4;
  Record(pd).weapon_star = 5;  // no star factor for point defence
  shooter.data->ShipDateX_NowEnergy = 1;
  pd->isVulcanFireFangkong = true;
  pd->tiemr = 0;
  pd->lastFireTime = -1;
  Frames(3);
  EXPECT_EQ(pd->fire_Target, target.go);
  EXPECT_FLOAT_EQ(shooter.data->ShipDateX_NowEnergy, -3);
  Frames(30);
  EXPECT_FLOAT_EQ(shooter.data->ShipDateX_NowEnergy, -3);
}

TEST_F(GunTest, PointDefenceTakesANewTargetOnlyAtItsNextSearch) {
  target.go->transform()->set_position({0, 0, 20});
  eng::Physics::SyncTransforms();
  FireFangkongVulcan* pd = AddGun<FireFangkongVulcan>(shooter, {0, 0, 6});
  pd->isVulcanFireFangkong = true;
  pd->tiemr = 0;
  Frames(2);
  ASSERT_EQ(pd->fire_Target, target.go);
  TestShip other = MakeShip("other", {0, 0, -20}, B);
  eng::World::Destroy(target.go);
  Frames(60);  // a second: no search yet
  EXPECT_EQ(pd->fire_Target.get(), nullptr);
  Frames(130);
  EXPECT_EQ(pd->fire_Target, other.go);
}

}  // namespace
}  // namespace ships_test
