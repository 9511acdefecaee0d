// The campaign's fixed enemies played headless: a hostile station's raiders and a boss fight the
// fleet, and their carriers launch full bays on the clock's launch once the pursuit countdown runs
// out during the fight; the station's own lightning batteries fire at the flagship near it, and a
// flagship lost to the raiders is not taken on again on its way home.
#include <gtest/gtest.h>

#include "support/Solar01Docked.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/CaptainDateX.h"
#include "core/GameDateManager.h"
#include "core/NewOrLoad.h"
#include "core/PlayerManager.h"
#include "core/PreFabManeger.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/TimeManager.h"
#include "engine/app/Application.h"
#include "engine/assets/Assets.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "ships/AIShipCtrl.h"
#include "ships/BossColtr.h"
#include "ships/FighterAi.h"
#include "ships/FighterContrl.h"
#include "ships/FireLightningGun.h"
#include "ships/NormalTurretCtrl.h"
#include "ships/ShipEquip.h"
#include "ships/ShipManager.h"
#include "ships/ShipMove.h"
#include "ships/StationEnemyBasic.h"
#include "world/SolarManager.h"

namespace {

using test_scene::Play;

class Solar01Encounters : public Solar01Docked {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(LoadDocked());
    flagship->GetComponent<ShipMove>()->isInStation = false;
    flagship->ShipDateX_MaxHP = flagship->ShipDateX_NowHP = 1e12f;  // it must outlive the test's fight
  }
  template <class T>
  static T* Find(const std::string& name) {
    for (eng::GameObject* g : eng::World::objects())
      if (g->name == name && !g->isDestroyed())
        if (T* c = g->GetComponent<T>()) return c;
    return nullptr;
  }
  // Live drones launched by `carrier`.
  static int DronesOf(const FighterContrl* carrier) {
    int n = 0;
    for (eng::GameObject* g : eng::World::objects())
      if (auto* d = g->GetComponent<FighterAi>(); d && !g->isDestroyed() && d->smshipfighterCtrl.get() == carrier) ++n;
    return n;
  }
  void FlagshipNear(const eng::GameObject* ob, float distance) {
    ShipManager::PlaceShip(flagship->gameObject(), ob->transform()->position() + eng::Vector3(0, 0, -distance));
  }
};

TEST_F(Solar01Encounters, AHostileStationsRaidersFightTheFleetAndLaunchTheirDrones) {
  auto* station = Find<StationEnemyBasic>("HostileStation (1)");
  ASSERT_NE(station, nullptr);
  FlagshipNear(station->gameObject(), 600);
  Singleton::timeManager->gameTypeWarTimer = 6;  // runs out during the fight
  Play(5);
  ASSERT_TRUE(station->isfightPlayer);
  const auto raiders = Singleton::shipManager->Basic_jieluezheShipDateXArray();
  ASSERT_EQ(raiders.size(), 5u);
  EXPECT_TRUE(flagship->GetComponent<ShipMove>()->isWar) << "the fleet takes the raiders on";
  Play(12);  // the countdown out at 6 s, the launch 8.5 s later, a bay of 5 drones 1 s long
  int drones = 0;
  for (const auto& r : Singleton::shipManager->Basic_jieluezheShipDateXArray())
    if (r) drones += DronesOf(r->GetComponent<FighterContrl>());
  EXPECT_GE(drones, 5) << "the raiders' carriers launched";
  EXPECT_EQ(Singleton::playerManager->gameTypewarNum, 0) << "no pursuit while the fight holds the flagship";
}

TEST_F(Solar01Encounters, AHostileStationsLightningBatteriesHitTheFlagshipHeldNearIt) {
  auto* station = Find<StationEnemyBasic>("HostileStation (1)");
  ASSERT_NE(station, nullptr);
  const ShipEquip* equip = station->stationEnemyshipdx->GetComponent<ShipEquip>();
  std::vector<FireLightningGun*> batteries;
  for (const auto& w : equip->ship_weaponList)
    if (auto* gun = w ? w->GetComponent<FireLightningGun>() : nullptr) batteries.push_back(gun);
  ASSERT_EQ(batteries.size(), 2u);
  Singleton::timeManager->gameTypeWarTimer = 1e6f;  // no drones: the raiders' guns alone are muted below
  const float from = eng::Time::time;
  float hull = flagship->ShipDateX_NowHP, shield = 0;
  bool raidersMuted = false;
  std::vector<float> firstShot(batteries.size(), -1);
  for (int frame = 0; frame < 15 * 60; ++frame) {
    FlagshipNear(station->gameObject(), 400);
    Play(1.0f / 60);
    for (size_t i = 0; i < batteries.size(); ++i)
      if (firstShot[i] < 0 && batteries[i]->lastFireTime > from) firstShot[i] = batteries[i]->lastFireTime - from;
    if (!raidersMuted && station->isfightPlayer) {
      // Whatever hurts the flagship from here on is the station's.
      for (const auto& r : Singleton::shipManager->Basic_jieluezheShipDateXArray())
        if (r)
          for (auto* w : r->GetComponentsInChildren<NormalTurretCtrl>(true)) w->shield_damge = w->shipArmo_damge = 0;
      raidersMuted = true;
      hull = flagship->ShipDateX_NowHP;
      shield = flagship->ShipDateX_shieldNowNum;
    }
  }
  ASSERT_TRUE(raidersMuted) << "the station never took the flagship on";
  for (size_t i = 0; i < batteries.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(batteries[i]->fire_Target.get(), flagship->gameObject());
    EXPECT_GE(firstShot[i], 0) << "the battery never fired";
    EXPECT_LE(firstShot[i], 10) << "its first shot, seconds after the flagship came";
  }
  EXPECT_TRUE(flagship->ShipDateX_NowHP < hull || flagship->ShipDateX_shieldNowNum < shield)
      << "the beams never reached the flagship";
}

// The fleet is put back at its station two seconds after the flagship's loss. A station check in
// those two seconds took the wreck, shown again where it died, on again: the fleet came home at war
// with raiders 6000 units away, could not dock, and the pursuit countdown the loss had restarted ran
// out first, so pursuits followed one another at home with nothing bringing the fleet in.
TEST_F(Solar01Encounters, AFlagshipLostToARaiderStationIsNotTakenOnAgainAndDocksAtHome) {
  auto* station = Find<StationEnemyBasic>("HostileStation (1)");
  ASSERT_NE(station, nullptr);
  flagship->ShipDateX_MaxHP = flagship->ShipDateX_NowHP = 72000;
  FlagshipNear(station->gameObject(), 400);
  Play(5);
  ASSERT_TRUE(station->isfightPlayer);
  ASSERT_TRUE(flagship->GetComponent<ShipMove>()->isWar);
  station->timer = 1;  // its next check falls in the two seconds before the fleet is home
  Singleton::shipManager->Ship_Die(nullptr, flagship->gameObject());
  auto* move = flagship->GetComponent<ShipMove>();
  bool atWarAgain = false;
  for (int i = 0; i < 60 * 12 && !move->isInStation; ++i) {
    eng::Application::RunFrame(1.0f / 60);
    atWarAgain |= move->isWar;
  }
  EXPECT_FALSE(atWarAgain) << "the lost flagship was taken on again";
  EXPECT_TRUE(move->isInStation) << "the fleet did not dock at home";
  EXPECT_LT(eng::Vector3::Distance(flagship->transform()->position(),
                                   Singleton::solarManager->solarSatationDateX->transform()->position()),
            300);
}

// A fleet that met a raider station on its way to an arrival point flies on to the point once the
// fight is over; it used to keep the fight's stop distance and stop some 200 units short, where it
// could rest inside the point's reach (no pursuit) and just outside the station's orbit (no docking)
// for good.
TEST_F(Solar01Encounters, AfterARaiderStationsFightTheFlagshipFliesOnToItsArrivalPoint) {
  auto* station = Find<StationEnemyBasic>("HostileStation (1)");
  ASSERT_NE(station, nullptr);
  auto* ai = flagship->GetComponent<AIShipCtrl>();
  auto* move = flagship->GetComponent<ShipMove>();
  eng::Transform* point = Singleton::solarManager->endOblist.at(0)->transform();
  ai->SetMoveTarget(point, 5, 5);  // as the star map leaves it
  FlagshipNear(station->gameObject(), 600);
  Play(5);
  ASSERT_TRUE(station->isfightPlayer);
  ASSERT_TRUE(move->isWar);
  FlagshipNear(station->gameObject(), 1500);
  for (int i = 0; i < 60 * 8 && station->isfightPlayer; ++i) eng::Application::RunFrame(1.0f / 60);
  ASSERT_FALSE(station->isfightPlayer) << "the fight did not end";
  EXPECT_FALSE(move->isWar);
  EXPECT_EQ(ai->aiMovetarget.get(), point);
  EXPECT_EQ(ai->stopDistance, 5) << "the fight's stop distance stayed";
  // On to the point from beyond it (the side away from the station), with no pursuit on the way:
  // it docks on its way in, or comes to the point.
  Singleton::timeManager->gameTypeWarTimer = TimeManager::kParked;
  const eng::Vector3 away =
      (point->position() - Singleton::solarManager->solarSatationDateX->transform()->position()).normalized();
  ShipManager::PlaceShip(flagship->gameObject(), point->position() + away * 600);
  float nearest = 1e9f;
  for (int i = 0; i < 60 * 30 && nearest > 20 && !move->isInStation; ++i) {
    eng::Application::RunFrame(1.0f / 60);
    nearest = std::min(nearest, eng::Vector3::Distance(flagship->transform()->position(), point->position()));
  }
  EXPECT_TRUE(nearest <= 20 || move->isInStation) << "it stopped " << nearest << " short of its arrival point";
}

TEST_F(Solar01Encounters, ABossFightsWithinEightHundredAndLaunchesItsFullBays) {
  auto* boss = Find<BossColtr>("boss");
  ASSERT_NE(boss, nullptr);
  FlagshipNear(boss->gameObject(), 700);
  Singleton::timeManager->gameTypeWarTimer = 3;
  Play(3);
  ASSERT_TRUE(boss->isbossFire);
  EXPECT_TRUE(flagship->GetComponent<ShipMove>()->isWar);
  int capacity = 0;
  for (int c : boss->bossShipdate->ShipDateX_fighterMaxNumList) capacity += c;
  ASSERT_GT(capacity, 0);
  Play(10 + 0.2f * (float)capacity);
  auto* carrier = boss->GetComponent<FighterContrl>();
  ASSERT_NE(carrier, nullptr);
  EXPECT_EQ(carrier->_fighterAmount, capacity) << "every bay full when the launch order came";
  EXPECT_GT(DronesOf(carrier), capacity / 2) << "the bays launched (a few drones may have been shot down)";
}

}  // namespace
