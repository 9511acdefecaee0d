// Beam weapons: the lightning gun's travelling end, its drain and damage, its end on a miss and
// the fade with its alpha, the station battery's gate, and the plasma beam that costs and hurts
// nothing and shines on.
#include <memory>

#include "engine/render/Material.h"
#include "engine/time/Time.h"
#include "ships/BulletLightningGun.h"
#include "ships/BulletPlasmaBeam.h"
#include "ships/FireLightningGun.h"
#include "ships/FirePlasmaBeam.h"
#include "support/ShipFixtures.h"

namespace ships_test {
namespace {

// Puts a shooter on layer A and a target on layer B 100 units ahead, then drives real beam weapons
// frame by frame and checks the beam's length, the damage, the energy spent and the fade. Turret
// makes the mount with its record, and Lightning builds on it a complete gun and beam, leaving
// them in record and beam for Alpha, EndZ and the checks. The tests switch the trigger flag or set
// a target, then advance time with Frames at 60 frames a second. The plasma tests put their own
// weapon on the same mount.
class BeamTest : public ShipsTest {
 protected:
  void SetUp() override {
    ShipsTest::SetUp();
    shooter = MakeShip("shooter", {0, 0, 0}, A);
    target = MakeShip("target", {0, 0, 100}, B);
  }

  // A turret on the shooter's front aimed along +z, named `name`, with its record.
  GameObject* Turret(const std::string& name, NormalTurretCtrl*& record) {
    // Range 300; the end travels 6 a frame.
    record = AddTurret(shooter, {0, 0, 6}, name, {.shieldDamage = 3, .hullDamage = 5, .energy = 2, .interval = 0.5f});
    GameObject* w = record->gameObject();
    record->endDelay = 0.5f;
    shooter.equip->ship_weaponList.push_back(w);
    return w;
  }
  static std::shared_ptr<eng::Material> LineMaterial() {
    auto m = std::make_shared<eng::Material>("Particles/Additive");
    // The alpha differs from 1 so that the 1 read after a start can only have been written by the
    // beam.
    m->SetColor("_TintColor", {1, 1, 1, 0.2f});
    return m;
  }
  // The gun and its beam refer to each other, so both links are set here before any frame runs.
  // Each call replaces record and beam, so the helpers below read the latest gun.
  FireLightningGun* Lightning(const std::string& name = "gun") {
    GameObject* w = Turret(name, record);
    auto* gun = w->AddComponent<FireLightningGun>();
    gun->targetLayer = sideMask;
    GameObject* beamOb = GameObject::Create("lightning");
    // Parented without keeping the world pose, the beam sits at the muzzle and turns with it.
    beamOb->transform()->SetParent(record->muzzle.get(), false);
    beam = beamOb->AddComponent<BulletLightningGun>();
    beam->fireLightningGun = gun;
    beam->layerMask = sideMask;
    GameObject* start = GameObject::Create("start glow");
    start->transform()->SetParent(beamOb->transform(), false);
    GameObject* end = GameObject::Create("end glow");
    end->transform()->SetParent(beamOb->transform(), false);
    beam->lightningStartEffect = start->transform();
    beam->lightningEndEffect = end->transform();
    auto* line = beamOb->AddComponent<eng::LineRenderer>();
    line->useWorldSpace = false;
    line->sharedMaterials = {LineMaterial()};
    beam->lineRenderers = {line};
    gun->bulletList = {beam};
    gun->fire_Target = target.go;
    gun->lastFireTime = -100;  // free to start at once
    return gun;
  }
  float Alpha() const { return beam->lineRenderers[0]->material()->GetColor("_TintColor").a; }
  float EndZ() const { return beam->lightningEndEffect->position().z; }

  TestShip shooter, target;
  // Null until Turret fills it through its reference parameter.
  NormalTurretCtrl* record = nullptr;
  // Set by Lightning alone. It stays null in the plasma tests, so Alpha and EndZ must not be
  // called there.
  BulletLightningGun* beam = nullptr;
};

TEST_F(BeamTest, TheEndTravelsOutDrainingEnergyAndDamagesOnlyOnceItRestsOnTheHull) {
  FireLightningGun* gun = Lightning();
  Frames(1);  // the beam starts inactive
  EXPECT_FALSE(beam->gameObject()->activeSelf());
  gun->isLightningGunFire = true;
  Frames(1);
  ASSERT_TRUE(beam->gameObject()->activeSelf());
  EXPECT_TRUE(gun->isFire);
  EXPECT_EQ(Alpha(), 1);
  float lastZ = EndZ();
  int travelling = 0;
  // The cap of 30 frames ends the loop if the end never arrives.
  while (EndZ() < 94 && travelling < 30) {
    Frames(1);
    ++travelling;
    EXPECT_GT(EndZ(), lastZ);
    EXPECT_LE(EndZ() - lastZ, 6.01f);
    lastZ = EndZ();
    EXPECT_FLOAT_EQ(target.data->ShipDateX_NowHP, 1000) << "the end is still on its way";
  }
  // The muzzle is at z = 7. Even from 13, one step out, the 81 units to 94 take 14 steps of 6.
  EXPECT_GE(travelling, 14);
  // At 2 a frame this allows one travelling frame without drain: after 15 frames the energy must
  // be below 972.01, so at least 14 frames were paid for.
  EXPECT_LT(shooter.data->ShipDateX_NowEnergy, 1000 - 2 * travelling + 2.01f);
  const float energy = shooter.data->ShipDateX_NowEnergy;
  Frames(10);
  EXPECT_NEAR(EndZ(), 95, 0.01f) << "it rests on the hull's face";
  // Hull damage is dealt per frame: 5 in each of 10 frames leaves 950. The frame in which the end
  // arrived dealt none, as the loop's last check shows.
  EXPECT_FLOAT_EQ(target.data->ShipDateX_NowHP, 1000 - 5 * 10);
  EXPECT_FLOAT_EQ(shooter.data->ShipDateX_NowEnergy, energy - 2 * 10);
}

TEST_F(BeamTest, TheFirstFiringLastsOneSecondAndTheFadeResetsItToTheRecordsLife) {
  FireLightningGun* gun = Lightning();
  record->lifeTime = 3;
  // The trigger stays on throughout, so a short interval would let the beam start again before the
  // final checks.
  record->fireInterval = 100;  // one firing only
  gun->isLightningGunFire = true;
  Frames(1);
  Frames(59);
  EXPECT_FALSE(beam->isEnd);
  Frames(2);
  EXPECT_TRUE(beam->isEnd);
  const float hp = target.data->ShipDateX_NowHP;
  Frames(30);
  EXPECT_EQ(target.data->ShipDateX_NowHP, hp) << "no damage while fading";
  EXPECT_LT(shooter.data->ShipDateX_NowEnergy, 1000) << "the fade keeps draining while the ray meets the foe";
  Frames(32);
  EXPECT_FALSE(beam->gameObject()->activeSelf());
  EXPECT_FALSE(gun->isFire);
  EXPECT_FLOAT_EQ(beam->nowLifeTime, 3);
}

TEST_F(BeamTest, AMissEndsTheBeamOnTheNextFrameAndItFadesForASecond) {
  FireLightningGun* gun = Lightning();
  gun->isLightningGunFire = true;
  Frames(3);
  ASSERT_TRUE(gun->isFire);
  target.go->SetActive(false);  // the ray meets nothing now
  // With the trigger off no new firing can follow, so the inactive beam at the end is the result
  // of this fade.
  gun->isLightningGunFire = false;
  Frames(2);
  EXPECT_TRUE(beam->isEnd);
  Frames(57);
  EXPECT_TRUE(beam->gameObject()->activeSelf());
  Frames(4);
  EXPECT_FALSE(beam->gameObject()->activeSelf());
  EXPECT_FALSE(gun->isFire);
}

TEST_F(BeamTest, TheLinesFadeOverEndDelayWithinTheOneSecondFade) {
  struct Row {
    float endDelay;
    float at;
    float alpha;
  };
  // Alpha is 1 - at / endDelay, not below 0: 0.5 s into a delay of 2 gives 0.75. With that delay
  // the lines are still visible when the one-second fade ends.
  const Row rows[] = {{0.5f, 0.25f, 0.5f}, {0.5f, 0.5f, 0}, {0.5f, 0.9f, 0}, {2, 0.5f, 0.75f}, {2, 0.95f, 0.525f}};
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "endDelay " << row.endDelay << " at " << row.at);
    // Each row needs a fresh world, as the fixture's own set-up runs once per test. Lightning then
    // replaces the old record and beam pointers.
    TearDown();
    SetUp();
    Lightning();
    record->endDelay = row.endDelay;
    // The first frame switches a newly built beam off, so the start has to be called after it.
    Frames(1);
    beam->OnLightningStart();
    beam->LightningAtackt_OnEndEnemyFire();
    const float glow = beam->lightningEndEffect->localScale().x;
    const float started = eng::Time::time;
    while (eng::Time::time - started < row.at - 1e-4f) Frames(1);
    // At an endDelay of 0.5 one frame changes alpha by 0.033, so the tolerance catches a fade that
    // is a frame out.
    EXPECT_NEAR(Alpha(), row.alpha, 0.02f);
    EXPECT_LT(beam->lightningEndEffect->localScale().x, glow) << "the glows shrink";
    EXPECT_LT(beam->lightningStartEffect->localScale().x, beam->lightningEndEffect->localScale().x);
  }
}

TEST_F(BeamTest, OffTheCombatLayersOnlyAStationBatteryFiresAndAtEitherSide) {
  struct Row {
    const char* name;
    // A selector, not a layer number: negative puts the target on the shooter's own side A,
    // anything else on B.
    int targetLayer;
    bool fires;
  };
  const Row rows[] = {{"stationLaser weapon (94)", 0, true},
                      {"stationLaser weapon (94)", -1, true},
                      {"weapon (87)", 0, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TearDown();
    SetUp();
    target.go->layer = row.targetLayer < 0 ? A : B;
    FireLightningGun* gun = Lightning(row.name);
    // Layer 0 is neither side's. The first and last rows differ only in the weapon's name, so the
    // name decides whether it fires.
    gun->gameObject()->layer = 0;
    gun->isLightningGunFire = true;
    Frames(3);
    EXPECT_EQ(gun->isFire, row.fires);
  }
}

TEST_F(BeamTest, TooLittleEnergyAtTheStartHoldsFireButAStartedBeamRunsBelowZero) {
  FireLightningGun* gun = Lightning();
  shooter.data->ShipDateX_NowEnergy = 1.5f;  // below one frame's cost of 2
  gun->isLightningGunFire = true;
  Frames(5);
  EXPECT_FALSE(gun->isFire);
  shooter.data->ShipDateX_NowEnergy = 10;
  // An energy of 10 pays for five frames. The check at 30 still falls within the first firing's
  // one second, so the beam is on while the energy is negative.
  Frames(30);
  EXPECT_TRUE(gun->isFire);
  EXPECT_LT(shooter.data->ShipDateX_NowEnergy, 0);
}

TEST_F(BeamTest, ThePlasmaBeamCostsAndHurtsNothingTouchesTheHullAndShinesOnWithoutItsTarget) {
  GameObject* w = Turret("beam weapon", record);
  auto* weapon = w->AddComponent<FirePlasmaBeam>();
  weapon->targetLayer = sideMask;
  GameObject* beamOb = GameObject::Create("plasma beam");
  beamOb->transform()->SetParent(record->muzzle.get(), false);
  auto* plasma = beamOb->AddComponent<BulletPlasmaBeam>();
  GameObject* flare = GameObject::Create("flare");
  flare->transform()->SetParent(beamOb->transform(), false);
  plasma->flare = flare->transform();
  auto* line = beamOb->AddComponent<eng::LineRenderer>();
  line->useWorldSpace = false;
  line->sharedMaterials = {LineMaterial()};
  plasma->lineRenderers = {line};
  weapon->bullet = plasma;
  weapon->Muzzle = record->muzzle;
  weapon->fire_Target = target.go;
  Frames(30);
  ASSERT_TRUE(weapon->isFire);
  EXPECT_TRUE(beamOb->activeSelf());
  EXPECT_TRUE(flare->activeSelf());
  // The ray starts at the muzzle, z = 7, and the hull's face is at 95, which leaves 88.
  EXPECT_NEAR(plasma->nowRayLength, 95 - 7, 0.01f);
  // The line is in local space, so the z of its far point is the ray's length, not a world
  // position.
  EXPECT_NEAR(line->GetPosition(1).z, 88, 0.01f);
  EXPECT_FLOAT_EQ(target.data->ShipDateX_NowHP, 1000);
  EXPECT_FLOAT_EQ(shooter.data->ShipDateX_NowEnergy, 1000);
  eng::World::DestroyImmediate(target.go);
  Frames(10);
  EXPECT_TRUE(beamOb->activeSelf()) << "nothing switches it off";
  EXPECT_FALSE(flare->activeSelf());
  // With nothing to meet, the ray goes to its full length of 100.
  EXPECT_FLOAT_EQ(plasma->nowRayLength, 100);
}

TEST_F(BeamTest, ThePlasmaBeamIgnoresAShieldAtTheGate) {
  AddShield(target, 12, 1000);
  // The shield goes up before the first frame, so no frame finds the target bare.
  target.fight->SetShield(target.data, true);
  GameObject* w = Turret("beam weapon", record);
  auto* weapon = w->AddComponent<FirePlasmaBeam>();
  weapon->targetLayer = sideMask;
  weapon->fire_Target = target.go;
  Frames(10);
  EXPECT_FALSE(weapon->isFire);
}

}  // namespace
}  // namespace ships_test
