// Missiles: the launcher's missile count and tubes, the interception arithmetic, the three kinds of
// flight, the blast push, the kill step and the explosion sound on the player's own flagship.
#include <set>

#include "core/AudioManager.h"
#include "core/CaptainDateX.h"
#include "core/NewOrLoad.h"
#include "core/Pool.h"
#include "core/Singleton.h"
#include "engine/audio/AudioSource.h"
#include "engine/time/Time.h"
#include "ships/FireMissle.h"
#include "ships/Missile.h"
#include "ships/MissileBoomAudio.h"
#include "support/ShipFixtures.h"

namespace ships_test {
namespace {

using MT = Missile::MissileType;

// Two ships of opposite sides stand 100 apart on z. Launcher() tests the whole path from record
// and tubes through the pools, while Fly() puts a single missile in the world with no launcher or
// pool, so a test can choose its place, course and kind. Tests that loop over cases call TearDown
// and SetUp themselves, so that no damage, missile or pool carries over from the case before.
class MissileTest : public ShipsTest {
 protected:
  void SetUp() override {
    ShipsTest::SetUp();
    shooter = MakeShip("shooter", {0, 0, 0}, A);
    target = MakeShip("target", {0, 0, 100}, B);
  }

  GameObject* MissileTemplate() {
    GameObject* t = Projectile<Missile>("missile");
    t->GetComponent<Missile>()->layerMask = sideMask;
    return t;
  }
  // A launcher at the shooter's front aimed along +z, with `tubes` tubes and `missiles` missiles.
  FireMissle* Launcher(int tubes, int missiles) {
    // The record set below feeds the launch: missileNum is counted down, and lifeTime reaches the
    // missile as its MissleLifetime.
    auto* l = AddGun<FireMissle>(shooter, {0, 0, 6}, tubes);
    l->bullet = MissileTemplate();
    l->boomAudio = Effect("blast sound", 1);
    auto* record = l->GetComponent<NormalTurretCtrl>();
    record->missileNum = missiles;
    record->flySpeed = 150;
    record->lifeTime = 2;
    l->fire_Target = target.go;
    return l;
  }
  // A missile made by hand at `at` heading along `forward`, its launcher's numbers set directly.
  Missile* Fly(const Vector3& at, const Vector3& forward, MT type, GameObject* aim, float damage = 100) {
    // The blast and sound pools stay unset here; a test that wants to see or hear the burst fills
    // launch.boomPool or launch.audioPool after this call.
    GameObject* g = GameObject::Create("missile");
    g->transform()->set_position(at);
    g->transform()->set_rotation(eng::Quaternion::LookRotation(forward));
    auto* m = g->AddComponent<Missile>();
    m->layerMask = sideMask;
    m->missileType = type;
    // A null aim leaves the missile without a target.
    m->target = aim ? aim->transform() : nullptr;
    m->launch.flySpeed = 150;
    m->launch.shield_damge = damage;
    m->launch.shipArmo_damge = damage;
    // With one star and level 0 a hit takes exactly `damage`: 100 brings a hull of 1000 to 900.
    m->launch.weapon_star = 1;
    m->launch.weapon_Lvnum = 0;
    m->launch.fireShip = shooter.data;
    m->rotateMissileSpeed = 10;
    m->MissleLifetime = 5;
    return m;
  }

  TestShip shooter, target;
};

// The empty launcher runs first, for half a second, so the later launches can only come from the
// missiles added. Three missiles at 0.1 s apart are gone well within the 60 frames, and the rest
// of that second shows the launcher holding at zero rather than counting below it.
TEST_F(MissileTest, ALauncherSpendsOneMissilePerLaunchFromItsTubesInTurnAndHoldsAtNone) {
  FireMissle* l = Launcher(3, 0);
  l->isFireMissle = true;
  Frames(30);
  EXPECT_EQ(l->lastFireTime, 0) << "no missile, no launch";

  auto* record = l->GetComponent<NormalTurretCtrl>();
  record->missileNum = 3;
  record->fireInterval = 0.1f;
  std::vector<std::string> tubes;
  float last = l->lastFireTime;
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    // An interval of 0.1 s spans about six frames, so looking once a frame misses no launch and a
    // changed lastFireTime stands for exactly one.
    if (l->lastFireTime != last) {
      last = l->lastFireTime;
      tubes.push_back(l->muzzlePos->gameObject()->name);
    }
  }
  EXPECT_EQ(record->missileNum, 0);
  EXPECT_EQ(tubes, (std::vector<std::string>{"muzzle0", "muzzle1", "muzzle2"}));
  EXPECT_FLOAT_EQ(shooter.data->ShipDateX_NowEnergy, 1000) << "missiles cost no energy";
  Pool* pool = PoolManager::Instance()->GetPool(l->POOLNAME_BULLET).get();
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(l->POOLNAME_BULLET, "FireMissleBullet_missile");
  // The hull is 88 units from the muzzle, over half a second at 150, so no missile is back in time
  // to be used again and each launch needs a new one.
  EXPECT_EQ(pool->Count(), 3);
}

TEST_F(MissileTest, ALaunchedMissileCarriesItsLauncherTargetAndKindAndLeavesAFlashWhenAsked) {
  for (bool flash : {true, false}) {
    SCOPED_TRACE(flash ? "with flash" : "without flash");
    TearDown();
    SetUp();
    FireMissle* l = Launcher(1, 5);
    l->missileType = MT::Predictive;
    l->isCreateFireEffect = flash;
    // The launcher needs a frame to start before it is called by hand. Setting lastFireTime to -1
    // then puts the last launch over a second back, so the interval does not hold this one.
    Frames(1);
    l->lastFireTime = -1;
    l->OnMissleFire();
    Pool* pool = PoolManager::Instance()->GetPool(l->POOLNAME_BULLET).get();
    ASSERT_EQ(pool->Count(), 1);
    const Missile* m = pool->spawns[0]->GetComponent<Missile>();
    EXPECT_EQ(m->target.get(), target.go->transform());
    EXPECT_EQ(m->missileType, MT::Predictive);
    EXPECT_EQ(m->fireMissle.get(), l);
    EXPECT_FLOAT_EQ(m->MissleLifetime, 2);
    EXPECT_EQ(LiveCopies("flash(Clone)"), flash ? 1 : 0);
  }
}

// The time t solves |d + v*t| = speed*t, with the target 100 ahead and a speed of 50. At rest that
// is 100/50 = 2, approaching 100/(50+50) = 1, and receding at 60 it is 100/(50-60) = -10, a
// meeting in the past. At equal speeds the squared term vanishes, and crossing at 500 leaves no
// real root; both answer -1. A caller must therefore take a negative time as "no meeting".
TEST_F(MissileTest, FlightTimeToMeetATarget) {
  struct Row {
    const char* what;
    Vector3 velocity;
    float want;
  };
  const Row rows[] = {
      {"at rest", {0, 0, 0}, 2},
      {"receding at 60", {0, 0, 60}, -10},
      {"receding at exactly the missile's speed", {0, 0, 50}, -1},
      {"crossing far too fast (q below 0)", {500, 0, 0}, -1},
      {"approaching at 50", {0, 0, -50}, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_FLOAT_EQ(Missile::GetProjFlightTime({0, 0, 100}, row.velocity, 50), row.want);
  }
}

// The third argument is where the target was one fixed step ago, so each row builds it as the
// present place minus velocity times h. For the crossing target 100² + (30t)² = (50t)² gives t =
// 2.5 and a lead of 30 * 2.5 = 75. Where the flight time is negative the aim falls back to the
// target's present place.
TEST_F(MissileTest, PredictionLeadsACrossingTargetAndAimsAtAFleeingOneItself) {
  const float h = eng::Time::fixedDeltaTime;
  // Crossing at 30 along x, 100 ahead, missile speed 50: they meet at t = 2.5.
  const Vector3 lead = Missile::TargetPredict({0, 0, 0}, {0, 0, 100}, Vector3(-30 * h, 0, 100), 50);
  // The wider tolerance on x allows for rounding: the small move of one step is divided by h and
  // then multiplied by the flight time.
  EXPECT_NEAR(lead.x, 75, 0.05f);
  EXPECT_NEAR(lead.z, 100, 1e-3f);
  const Vector3 fleeing = Missile::TargetPredict({0, 0, 0}, {0, 0, 100}, Vector3(0, 0, 100 - 60 * h), 50);
  EXPECT_EQ(fleeing, Vector3(0, 0, 100));
  const Vector3 sameSpeed = Missile::TargetPredict({0, 0, 0}, {0, 0, 100}, Vector3(0, 0, 100 - 50 * h), 50);
  EXPECT_EQ(sameSpeed, Vector3(0, 0, 100)) << "no point made of infinities";
}

TEST_F(MissileTest, GuidedAndPredictiveMissilesTurnOntoATargetOffTheirCourseAndHitIt) {
  for (MT type : {MT::Guided, MT::Predictive}) {
    SCOPED_TRACE((int)type);
    TearDown();
    SetUp();
    target.go->transform()->set_position({60, 0, 100});
    Missile* m = Fly({0, 0, 10}, {0, 0, 1}, type, target.go);
    Frames(120);
    EXPECT_FLOAT_EQ(target.data->ShipDateX_NowHP, 900);
    // The spent missile is switched off, not destroyed, so m can still be read, and its timer is
    // back at zero for another flight.
    EXPECT_FALSE(m->gameObject()->activeSelf());
    EXPECT_EQ(m->timer, 0);
  }
}

// In 2.5 s at 150 a missile covers 375 units, so neither gets near the target and only the
// one-second life can end a flight.
TEST_F(MissileTest, ASteeringMissileHasNoLifeLimitButAnUnguidedOneRunsOut) {
  target.go->transform()->set_position({0, 0, 5000});  // far beyond the life's reach
  Missile* guided = Fly({0, 0, 10}, {0, 0, 1}, MT::Guided, target.go);
  Missile* unguided = Fly({5, 0, 10}, {0, 0, 1}, MT::Unguided, target.go);
  guided->MissleLifetime = unguided->MissleLifetime = 1;
  Frames(150);  // 2.5 s
  EXPECT_TRUE(guided->gameObject()->activeSelf());
  EXPECT_FALSE(unguided->gameObject()->activeSelf());
}

// The bodies stand beside the course, not on it: the near one's surface is 2.5 from the line, so
// only the blast can move it. The far one's surface is 5.5 away, outside the radius even when
// measured to its edge.
TEST_F(MissileTest, AnUnguidedMissileBurstsOnAShieldWithoutDamageAndPushesOnlyBodiesWithinFive) {
  AddShield(target, 12, 500);
  target.fight->SetShield(target.data, true);
  auto body = [&](const char* name, const Vector3& at) {
    GameObject* g = GameObject::Create(name);
    g->layer = B;
    g->transform()->set_position(at);
    g->AddComponent<eng::SphereCollider>()->radius = 0.5f;
    return g->AddComponent<eng::Rigidbody>();
  };
  // The shield's near face is at z 88, where the missile bursts.
  eng::Rigidbody* near = body("near", {0, 3, 88});
  eng::Rigidbody* far = body("far", {0, -6, 88});
  Missile* m = Fly({0, 0, 10}, {0, 0, 1}, MT::Unguided, target.go);
  Frames(60);
  EXPECT_FALSE(m->gameObject()->activeSelf());
  EXPECT_NEAR(m->transform()->position().z, 88, 6.5f) << "it burst at the shield, within its look-ahead";
  EXPECT_FLOAT_EQ(target.data->ShipDateX_shieldNowNum, 500);
  EXPECT_FLOAT_EQ(target.data->ShipDateX_NowHP, 1000);
  EXPECT_GT(near->velocity.magnitude(), 0.1f);
  EXPECT_EQ(far->velocity, Vector3(0, 0, 0));
}

// 500 - 120 = 380: the shield takes the whole hit and nothing passes on to the hull, unlike the
// unguided burst, which leaves the shield at 500.
TEST_F(MissileTest, AGuidedMissileOnAShieldDrainsItAndSparesTheHull) {
  AddShield(target, 12, 500);
  target.fight->SetShield(target.data, true);
  Fly({0, 0, 10}, {0, 0, 1}, MT::Guided, target.go, 120);
  Frames(60);
  EXPECT_FLOAT_EQ(target.data->ShipDateX_shieldNowNum, 380);
  EXPECT_FLOAT_EQ(target.data->ShipDateX_NowHP, 1000);
}

// Both missiles start 5 units from the hull's face at z 95, side by side, so they arrive in the
// same step. The first hit of 100 on a hull of 50 must leave 0, not -50, and the second must
// neither lower it further nor report another kill.
TEST_F(MissileTest, AKillSetsTheHullToZeroAndASecondMissileInTheSameStepDoesNothing) {
  target.data->ShipDateX_NowHP = 50;
  Missile* first = Fly({-0.5f, 0, 90}, {0, 0, 1}, MT::Guided, target.go);
  Missile* second = Fly({0.5f, 0, 90}, {0, 0, 1}, MT::Guided, target.go);
  Frames(3);
  EXPECT_FALSE(first->gameObject()->activeSelf());
  EXPECT_FALSE(second->gameObject()->activeSelf());
  EXPECT_EQ(target.data->ShipDateX_NowHP, 0);
  ASSERT_EQ(kills.size(), 1u);
  EXPECT_EQ(kills[0].fireShip, shooter.data);
  EXPECT_EQ(kills[0].dieShipob, target.go);
}

TEST_F(MissileTest, AMissileWhoseTargetIsGoneBurstsWhereItIsWithoutDamage) {
  GameObject* boomTpl = Effect("blast", 1);
  PoolManager::Instance()->CreatePool("blasts", boomTpl->GetComponent<PoolObject>(), 0, 20, 20);
  // The hull reaches from z 9 to 19, straight ahead of the missile at z 6, so a burst that still
  // dealt damage would show on it.
  TestShip bystander = MakeShip("bystander", {0, 0, 14}, B);  // its face is within the look-ahead
  Missile* m = Fly({0, 0, 6}, {0, 0, 1}, MT::Guided, target.go);
  m->launch.boomPool = PoolManager::Instance()->GetPool("blasts");
  Frames(1);
  // Taken before the target goes, so the later comparison shows that the missile made no further
  // step.
  const Vector3 where = m->transform()->position();
  eng::World::DestroyImmediate(target.go);
  Frames(2);
  EXPECT_FALSE(m->gameObject()->activeSelf());
  EXPECT_EQ(m->transform()->position(), where);
  EXPECT_FLOAT_EQ(bystander.data->ShipDateX_NowHP, 1000);
  // Asserted before the loop, which would pass without checking anything if no blast were found.
  ASSERT_EQ(LiveCopies("blast(Clone)"), 1);
  for (GameObject* g : eng::World::objects()) {
    if (g->name == "blast(Clone)") {
      EXPECT_EQ(g->transform()->position(), where);
    }
  }
}

// The two cases differ only in the captain's id: 0 gets the sound, 3 does not.
TEST_F(MissileTest, TheBlastRingsOnlyOnThePlayersOwnFlagship) {
  for (int captainId : {0, 3}) {
    SCOPED_TRACE(captainId);
    TearDown();
    SetUp();
    auto* captain = GameObject::Create("captain")->AddComponent<CaptainDateX>();
    captain->captainDateX_Id = captainId;
    target.data->ShipDateX_captainer = captain;
    GameObject* soundTpl = Effect("blast sound", 1);
    PoolManager::Instance()->CreatePool("sounds", soundTpl->GetComponent<PoolObject>(), 0, 20, 20);
    Missile* m = Fly({0, 0, 80}, {0, 0, 1}, MT::Guided, target.go);
    m->launch.audioPool = PoolManager::Instance()->GetPool("sounds");
    Frames(30);
    // Proves that the missile struck, so silence for captain 3 cannot come from a miss.
    EXPECT_LT(target.data->ShipDateX_NowHP, 1000);
    EXPECT_EQ(LiveCopies("blast sound(Clone)"), captainId == 0 ? 1 : 0);
  }
}

// Ten clips are loaded so that a pick beyond the seventh would show. If the picks are even, the
// chance that 200 draws miss one of the seven is far below one in a billion.
TEST_F(MissileTest, TheBlastSoundPicksOneOfTheFirstSevenClipsAtTheInterfaceVolume) {
  auto* audio = GameObject::Create("AudioManager")->AddComponent<AudioManager>();
  Singleton::audioManager = audio;
  for (int i = 0; i < 10; ++i) audio->audioExplopList.push_back(eng::AudioClip::Create("blast" + std::to_string(i), 100, 1, 22050));
  NewOrLoad::uiaudioNum = 0.4f;
  // The unique_ptr keeps the template alive until the test ends, after the last Spawn copies from
  // it.
  auto tpl = std::make_unique<GameObject>("sound");
  tpl->MarkTemplate();
  tpl->AddComponent<PoolObject>();
  tpl->AddComponent<eng::AudioSource>();
  tpl->AddComponent<MissileBoomAudio>();
  PoolManager::Instance()->CreatePool("boom", tpl->GetComponent<PoolObject>(), 0, 20, 20);
  Pool* pool = PoolManager::Instance()->GetPool("boom").get();
  std::set<std::string> heard;
  for (int i = 0; i < 200; ++i) {
    PoolObject* p = pool->Spawn();
    auto* source = p->GetComponent<eng::AudioSource>();
    ASSERT_NE(source->clip, nullptr);
    heard.insert(source->clip->name);
    EXPECT_FLOAT_EQ(source->volume, 0.4f);
    // Handing the object back each round lets the next Spawn use it again, so the clip has to be
    // chosen at every spawn, not once when the object is made.
    pool->DesSpawn(p);
  }
  EXPECT_EQ(heard.size(), 7u);
  EXPECT_EQ(heard.count("blast7") + heard.count("blast8") + heard.count("blast9"), 0u);
  // Both are globals that outlive the test, so they are put back for the tests that follow.
  Singleton::audioManager = nullptr;
  NewOrLoad::uiaudioNum = 0;
}

}  // namespace
}  // namespace ships_test
