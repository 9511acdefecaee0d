// The missile, beam and drone templates load with the parts their code reads: launchers with tubes,
// their missile and effect templates and the guidance of the design table; beams with their glows and
// lines, and the station battery named as its gun and beam recognise it, on every ship that mounts
// it; drones with a weapon that the carrier's retargeting can set firing.
#include <gtest/gtest.h>

#include <string>

#include "core/GameDateManager.h"
#include "core/NewOrLoad.h"
#include "core/PoolObject.h"
#include "core/ShipDateX.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "ships/BulletLightningGun.h"
#include "ships/BulletPlasmaBeam.h"
#include "ships/FighterAi.h"
#include "ships/FighterContrl.h"
#include "ships/FireLightningGun.h"
#include "ships/FireMissle.h"
#include "ships/FirePlasmaBeam.h"
#include "ships/Missile.h"
#include "ships/MissileBoomAudio.h"
#include "ships/NormalTurretCtrl.h"
#include "ships/ShipEquip.h"
#include "ships/StationEnemyBasic.h"
#include "support/EngineFixture.h"
#include "support/GameSceneReset.h"

namespace {

using eng::GameObject;

// The tests look mostly at the templates as loaded, through const pointers and without putting
// copies in the world; the campaign check for mounted batteries is the exception, as it loads a
// scene.
class WeaponTemplates : public eng::test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    eng::Resources::SetContentRoot("");
  }
  // Id 77 asks for "weapon/weapon (77)". Callers assert that the result is not null before they
  // read its parts.
  static const GameObject* Weapon(int id) { return eng::Resources::Load("weapon/weapon (" + std::to_string(id) + ")"); }
};

TEST_F(WeaponTemplates, MissileLaunchersCarryTubesMissilesAndTheirGuidance) {
  struct Row {
    int id;
    Missile::MissileType guidance;
    size_t tubes;
  };
  // The expected design values, one row per launcher: weapon 77 has four tubes and the others six,
  // and guidance changes from Guided to Predictive between 85 and 86.
  const Row rows[] = {{77, Missile::MissileType::Guided, 4},
                      {85, Missile::MissileType::Guided, 6},
                      {86, Missile::MissileType::Predictive, 6},
                      {93, Missile::MissileType::Predictive, 6}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    const GameObject* weapon = Weapon(row.id);
    ASSERT_NE(weapon, nullptr);
    const auto* launcher = weapon->GetComponent<FireMissle>();
    ASSERT_NE(launcher, nullptr);
    EXPECT_EQ(launcher->missileType, row.guidance);
    EXPECT_EQ(launcher->Muzzles.size(), row.tubes);
    // The size check above counts empty slots too, so each tube reference is also tested on its
    // own.
    for (const auto& tube : launcher->Muzzles) EXPECT_TRUE(tube);
    EXPECT_GT(weapon->GetComponent<NormalTurretCtrl>()->missileNum, 0);
    ASSERT_TRUE(launcher->bullet);
    EXPECT_NE(launcher->bullet->GetComponent<Missile>(), nullptr);
    EXPECT_NE(launcher->bullet->GetComponent<PoolObject>(), nullptr);
    // A mask of zero has no layer bit set, so the missile would have nothing it could meet.
    EXPECT_NE(launcher->bullet->GetComponent<Missile>()->layerMask, 0);
    // These three are spawned beside the missile, and each needs its own PoolObject; a missing one
    // is reported by the effect's name.
    for (const auto& effect : {launcher->muzzleFire, launcher->bulletBoom, launcher->boomAudio}) {
      ASSERT_TRUE(effect);
      EXPECT_NE(effect->GetComponent<PoolObject>(), nullptr) << effect->name;
    }
    EXPECT_NE(launcher->boomAudio->GetComponent<MissileBoomAudio>(), nullptr);
  }
}

TEST_F(WeaponTemplates, LightningGunsCarryABeamWithGlowsAndLinesAndTheStationBatteryIsNamedSo) {
  for (int id : {87, 88, 89, 94, 96}) {
    SCOPED_TRACE(id);
    const GameObject* weapon = Weapon(id);
    ASSERT_NE(weapon, nullptr);
    const auto* gun = weapon->GetComponent<FireLightningGun>();
    ASSERT_NE(gun, nullptr);
    EXPECT_NE(gun->targetLayer, 0);
    ASSERT_EQ(gun->bulletList.size(), 1u);
    // The list is typed more generally than the beam, so the cast gives null if the entry is some
    // other kind of bullet.
    const auto* beam = dynamic_cast<const BulletLightningGun*>(gun->bulletList[0].get());
    ASSERT_NE(beam, nullptr);
    // The beam's link back must lead to the gun of this same template, not to that of another
    // weapon.
    EXPECT_EQ(beam->fireLightningGun.get(), gun);
    EXPECT_TRUE(beam->lightningStartEffect && beam->lightningEndEffect);
    ASSERT_FALSE(beam->lineRenderers.empty());
    for (const auto& line : beam->lineRenderers) {
      ASSERT_TRUE(line);
      // Fatal, because the two property checks below go through this material.
      ASSERT_NE(line->sharedMaterial(), nullptr);
      EXPECT_TRUE(line->sharedMaterial()->HasProperty("_TintColor"));
      EXPECT_TRUE(line->sharedMaterial()->HasProperty("_MainTex"));
    }
    EXPECT_FLOAT_EQ(weapon->GetComponent<NormalTurretCtrl>()->endDelay, 0.5f);
    // Of the five ids, 94 alone must be recognised; the other four show that the test does not
    // accept every lightning gun.
    EXPECT_EQ(gun->IsStationLaser(), id == 94);
  }
}

// The batteries as ships carry them: every mounted weapon 94 of every design, and those of the
// campaign's hostile stations as the scene mounts them, keep the name their gun and beam read, and no
// other mounted weapon is taken for a station's.
TEST_F(WeaponTemplates, MountedStationBatteriesKeepTheirNameOnEveryShipAndInTheCampaign) {
  // Checks each mount of one ship and adds its batteries to the caller's counter. A failed ASSERT
  // returns from the lambda only, so the rest of that ship is skipped while the caller goes on to
  // the next one.
  auto check = [](const std::string& where, const ShipEquip& equip, int& batteries) {
    for (size_t m = 0; m < equip.ship_weaponList.size(); ++m) {
      const GameObject* weapon = equip.ship_weaponList[m].get();
      ASSERT_NE(weapon, nullptr) << where << " mount " << m;
      // The weapon id decides what counts as a battery, independently of the name, so the two can
      // be compared below.
      const bool battery = weapon->GetComponent<NormalTurretCtrl>()->weapon_id == 94;
      const auto* gun = weapon->GetComponent<FireLightningGun>();
      // A weapon without a FireLightningGun gives false here. That is right for an ordinary gun,
      // but fails for a weapon 94 that has lost its gun part.
      EXPECT_EQ(gun && gun->IsStationLaser(), battery) << where << " mount " << m << ": " << weapon->name;
      EXPECT_EQ(gun && gun->IsStationWeapon(), battery) << where << " mount " << m << ": " << weapon->name;
      batteries += battery;
    }
  };
  int onTemplates = 0;
  for (const ShipM& design : GameDateManager::Instance().shiptDataArray) {
    const std::string path = "ship/ship (" + std::to_string(design.ShipM_ShipID) + ")";
    const GameObject* ship = eng::Resources::Load(path);
    ASSERT_NE(ship, nullptr) << path;
    check(path, *ship->GetComponent<ShipEquip>(), onTemplates);
  }
  // One term per design in the order of the message, 16 in all. Changing the mounts of a design
  // means changing its term here.
  EXPECT_EQ(onTemplates, 2 + 2 + 4 + 8) << "designs 57, 64, 65 and 66";

  test_scene::ResetForGameScene();
  // This flag lives outside the fixture and outlasts the test, so it is set before the scene loads
  // and put back to 0 at the end.
  NewOrLoad::newOrloads = 1;
  ASSERT_TRUE(eng::Assets::LoadSceneNow("Solar01")) << eng::Assets::lastError();
  Frames(2);
  int stations = 0, inScene = 0;
  for (GameObject* g : eng::World::objects()) {
    const auto* station = g->GetComponent<StationEnemyBasic>();
    // The world's list can still hold objects already marked destroyed; these must not count as
    // stations.
    if (!station || g->isDestroyed()) continue;
    ++stations;
    ASSERT_TRUE(station->stationEnemyshipdx) << g->name;
    check(g->name, *station->stationEnemyshipdx->GetComponent<ShipEquip>(), inScene);
  }
  // Without this the next check would pass on an empty scene, since 0 >= 2 * 0.
  EXPECT_GT(stations, 0);
  // The sum over all stations is compared: three stations, for example, need at least six
  // batteries between them.
  EXPECT_GE(inScene, 2 * stations) << "each hostile station mounts at least two batteries";
  // Takes down what this test alone brought in (scene objects, event listeners, game data, physics
  // and the flag), so that tests run later in the same process do not inherit it.
  eng::World::Clear();
  EventCenter::ResetForTests();
  GameDateManager::Unload();
  eng::Physics::Uninstall();
  NewOrLoad::newOrloads = 0;
}

TEST_F(WeaponTemplates, ThePlasmaBeamCarriesItsBeamFlareAndOpeningSound) {
  const GameObject* weapon = Weapon(90);
  ASSERT_NE(weapon, nullptr);
  const auto* fire = weapon->GetComponent<FirePlasmaBeam>();
  ASSERT_NE(fire, nullptr);
  // Fatal, because the opening sound and the beam are dereferenced below.
  ASSERT_TRUE(fire->bullet && fire->Muzzle && fire->openAudio);
  EXPECT_NE(fire->openAudio->GetComponent<PoolObject>(), nullptr);
  const BulletPlasmaBeam* beam = fire->bullet.get();
  EXPECT_TRUE(beam->flare);
  EXPECT_FLOAT_EQ(beam->maxRayLength, 100);
  EXPECT_FALSE(beam->lineRenderers.empty());
  EXPECT_NE(beam->GetComponent<eng::AudioSource>(), nullptr);
}

TEST_F(WeaponTemplates, TheMissileDroneMountsItsLauncher) {
  const GameObject* drone = eng::Resources::Load("fighter/fighter (3)");
  ASSERT_NE(drone, nullptr);
  const auto* equip = drone->GetComponent<ShipEquip>();
  ASSERT_TRUE(equip && equip->fighterMissileOb);
  EXPECT_NE(equip->fighterMissileOb->GetComponent<FireMissle>(), nullptr);
  ASSERT_EQ(equip->ship_weaponList.size(), 1u);
  // The field and the weapon list must name the same object, so that code reaching the launcher by
  // either way acts on one launcher and not on two.
  EXPECT_EQ(equip->ship_weaponList[0].get(), equip->fighterMissileOb.get());
}

// The drone templates as the game scenes list them.
std::vector<const FighterAi*> DroneTemplates() {
  std::vector<const FighterAi*> out;
  // Drone ids start at 1, so id k sits at index k - 1: id 7 is entry 6. A template that fails to
  // load still takes its place as a null, which keeps the later ids in step.
  for (int k = 1; k <= 8; ++k) {
    const GameObject* d = eng::Resources::Load("fighter/fighter (" + std::to_string(k) + ")");
    out.push_back(d ? d->GetComponent<FighterAi>() : nullptr);
  }
  return out;
}

std::string Joined(const std::vector<std::string>& errors) {
  std::string all;
  for (const auto& e : errors) all += e + "\n";
  return all;
}

TEST_F(WeaponTemplates, EveryCarriersBaysNameDronesWithTemplates) {
  const auto errors = FighterContrl::CheckContent(GameDateManager::Instance(), DroneTemplates());
  EXPECT_TRUE(errors.empty()) << Joined(errors);
}

TEST_F(WeaponTemplates, BrokenBaysAreNamedByFileDesignAndField) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*breakIt)(GameDateManager&, std::vector<const FighterAi*>&);
    const char* fragment;
  };
  // Each case breaks one thing. Ids run from 1 to 8, so 9 is the first without a template;
  // clearing index 6 removes drone 7; dropping one entry leaves lists of 3, 2 and 3.
  const Case cases[] = {
      {"drone id beyond the templates", [](auto& d, auto&) { d.shiptDataArray[10].ShipM_fighterIDList[1] = 9; },
       "design 10 (鹰巢-II): ShipM_fighterIDList entry 1 is drone id 9, which has no drone template"},
      {"a template missing", [](auto&, auto& t) { t[6] = nullptr; }, "is drone id 7, which has no drone template"},
      {"bay lists of different lengths", [](auto& d, auto&) { d.shiptDataArray[6].ShipM_fighterNumList.pop_back(); },
       "DataAssets/GameDate0, design 6 (鹰巢-I): ShipM_fighterIDList, ShipM_fighterNumList and "
       "ShipM_fighterMaxNumList have 3, 2 and 3 entries"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Taken by value, so each case starts from Instance() and not from the changes of the case
    // before.
    GameDateManager data = GameDateManager::Instance();
    std::vector<const FighterAi*> templates = DroneTemplates();
    c.breakIt(data, templates);
    const auto errors = FighterContrl::CheckContent(data, templates);
    ASSERT_FALSE(errors.empty());
    // One break may give several errors; only the first must contain the fragment, and the failure
    // message prints them all.
    EXPECT_NE(errors[0].find(c.fragment), std::string::npos) << Joined(errors);
  }
}

}  // namespace
