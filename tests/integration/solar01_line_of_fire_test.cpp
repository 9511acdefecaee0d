// A pursuit in the campaign scene come to rest with an escort of the flagship's own between it and
// its foe, where a driver's flagship rested for good: its guns could bear on the foe, but every
// shot would have met the escort first, so none left, and backing off would have kept the escort
// in the line. The flagship closes in past the escort and opens fire.
#include <gtest/gtest.h>

#include "support/CampaignFleet.h"
#include "support/Solar01Docked.h"

#include <algorithm>
#include <string>

#include "core/PlayerManager.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/TimeManager.h"
#include "engine/app/Application.h"
#include "engine/time/Time.h"
#include "ships/AIShipCtrl.h"
#include "ships/FireBase.h"
#include "ships/FireVulcan.h"
#include "ships/NormalTurretCtrl.h"
#include "ships/ShipEquip.h"
#include "ships/ShipFightContrl.h"
#include "ships/ShipManager.h"
#include "ships/ShipMove.h"

namespace {

// Holds a ship where it is, its guns silent: a hulk that only stands in the way or takes hits.
void Hold(ShipDateX* ship) {
  ship->ShipDateX_MaxHP = ship->ShipDateX_NowHP = 1e9f;
  ship->GetComponent<AIShipCtrl>()->set_enabled(false);
  auto* fight = ship->GetComponent<ShipFightContrl>();
  auto* equip = ship->GetComponent<ShipEquip>();
  fight->Ship_weaponIsopen(equip, false);
  fight->Ship_CenterweaponIsopen(equip, false);
  fight->Ship_fangkongIsopen(equip, false);
}

float LastShot(const ShipDateX* ship) {
  float last = 0;
  for (const auto& w : ship->GetComponent<ShipEquip>()->ship_weaponList)
    if (const FireVulcan* gun = w ? w->GetComponent<FireVulcan>() : nullptr) last = std::max(last, gun->lastFireTime);
  return last;
}

class Solar01LineOfFire : public Solar01Docked {};

TEST_F(Solar01LineOfFire, AFlagshipWhoseLineOfFireAnEscortBlocksClosesInPastIt) {
  ShipMove* move = flagship->GetComponent<ShipMove>();
  move->isInStation = false;
  flagship->ShipDateX_MaxHP = flagship->ShipDateX_NowHP = 1e9f;
  Singleton::timeManager->gameTypeWarTimer = 1e6f;  // no other pursuit
  ShipDateX* foe = test_fleet::AddAttacker();
  ShipDateX* escort = test_fleet::AddEscort();
  // The flagship faces its foe 150 units ahead, level with it.
  const eng::Vector3 at = flagship->transform()->position() + eng::Vector3(0, 0, 600);
  ShipManager::PlaceShip(flagship->gameObject(), at);
  flagship->transform()->set_rotation(eng::Quaternion::identity());
  move->shipMove_nowRotateAngle = 0;
  move->shipMove_nowForwardSpeed = move->shipMove_nowUpSpeed = move->shipMove_nowRotateSpeed = 0;
  ShipManager::PlaceShip(foe->gameObject(), at + eng::Vector3(0, 0, 150));
  ShipManager::PlaceShip(escort->gameObject(), at + eng::Vector3(0, 0, -300));
  ShipManager* ships = Singleton::shipManager.get();
  ships->AIfightPlayerShip(foe, {escort->gameObject()});
  ships->PlayerFightAiship(Singleton::playerManager->_PlayerShipList);
  Hold(foe);
  Hold(escort);
  escort->GetComponent<ShipFightContrl>()->SetShield(escort, false);  // its hull is what the guns meet
  auto* ai = flagship->GetComponent<AIShipCtrl>();
  ASSERT_EQ(ai->aiAtacktarget.get(), foe->transform());
  auto* fight = flagship->GetComponent<ShipFightContrl>();
  auto* equip = flagship->GetComponent<ShipEquip>();
  fight->Ship_weaponIsopen(equip, false);
  Play(1);
  ASSERT_LT(ai->targetDistance, ai->stopDistance) << "at rest beside its foe";

  // The escort comes to rest 40 units ahead, across the guns' lines to the foe.
  const NormalTurretCtrl* turret = equip->ship_weaponList.at(0)->GetComponent<NormalTurretCtrl>();
  const eng::Vector3 muzzle = turret->muzzle->position();
  ShipManager::PlaceShip(escort->gameObject(), muzzle + (foe->transform()->position() - muzzle).normalized() * 40);
  Play(0.1f);
  for (const auto& w : equip->ship_weaponList) {
    eng::Vector3 line;
    bool opens = true;
    const auto* gun = w->GetComponent<NormalTurretCtrl>();
    ASSERT_TRUE(gun->CanBear(*foe->transform(), &line));
    ASSERT_EQ(w->GetComponent<FireBase>()->GateAlong(gun->muzzle->position(), line, opens), escort->gameObject());
  }
  fight->Ship_weaponIsopen(equip, true);

  const float start = eng::Time::time;
  const float hull = foe->ShipDateX_NowHP, shield = foe->ShipDateX_shieldNowNum;
  while (eng::Time::time - start < 30 && LastShot(flagship) <= start) eng::Application::RunFrame(1.0f / 60);
  EXPECT_GT(LastShot(flagship), start) << "the flagship never fired; it rests "
                                       << eng::Vector3::Distance(flagship->transform()->position(),
                                                                 foe->transform()->position())
                                       << " from its foe";
  Play(2);
  EXPECT_TRUE(foe->ShipDateX_NowHP < hull || foe->ShipDateX_shieldNowNum < shield) << "the foe took no hit";
  EXPECT_LT(eng::Vector3::Distance(flagship->transform()->position(), foe->transform()->position()),
            eng::Vector3::Distance(escort->transform()->position(), foe->transform()->position()))
      << "it is not past the escort";
}

}  // namespace
