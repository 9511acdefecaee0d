// The flagship's own shield in the campaign scene: a hit larger than what is left switches it off
// with the rest owed on the record, which stays there while the shield is down; opened again by a
// change of target, it shows full strength and regenerates the record from the debt.
#include <gtest/gtest.h>

#include "support/CampaignFleet.h"
#include "support/Solar01Docked.h"

#include "core/PlayerManager.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/TimeManager.h"
#include "ships/Forcefield_Mobile.h"
#include "ships/ShipEquip.h"
#include "ships/ShipFightContrl.h"
#include "ships/ShipManager.h"
#include "ships/ShipMove.h"

namespace {

class Solar01Shield : public Solar01Docked {};

TEST_F(Solar01Shield, AHitLargerThanWhatIsLeftLeavesTheDebtOnTheRecord) {
  flagship->GetComponent<ShipMove>()->isInStation = false;
  Singleton::timeManager->gameTypeWarTimer = 1e6f;
  ShipDateX* foe = test_fleet::AddAttacker();
  ShipManager* ships = Singleton::shipManager.get();
  ships->PlayerFightAiship(Singleton::playerManager->_PlayerShipList);
  // The foe holds its fire: every change of the shield here is the test's.
  auto* hold = foe->GetComponent<ShipFightContrl>();
  hold->Ship_weaponIsopen(foe->GetComponent<ShipEquip>(), false);
  hold->Ship_CenterweaponIsopen(foe->GetComponent<ShipEquip>(), false);
  hold->Ship_fangkongIsopen(foe->GetComponent<ShipEquip>(), false);
  Forcefield_Mobile* field = flagship->GetComponent<ShipEquip>()->shipfieldOB.get();
  ASSERT_NE(field, nullptr);
  ASSERT_TRUE(field->gameObject()->activeSelf()) << "the fight raised it";
  const float back = flagship->ShipDateX_shieldBackNum;
  ASSERT_GT(back, 0);

  flagship->ShipDateX_shieldNowNum = 100;
  field->OnHitDemage(2600);  // a launcher's hit
  EXPECT_FLOAT_EQ(flagship->ShipDateX_shieldNowNum, -2500);
  EXPECT_FLOAT_EQ(field->ForcePowerNum, -2500);
  EXPECT_FALSE(field->gameObject()->activeSelf());
  Play(1);
  EXPECT_FLOAT_EQ(flagship->ShipDateX_shieldNowNum, -2500) << "down, it stays where it fell";

  ships->AIChangeShipAtcTarget(flagship, foe);
  EXPECT_TRUE(field->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(field->ForcePowerNum, flagship->ShipDateX_shieldMaxNum);
  Play(10.0f / 60);
  EXPECT_NEAR(flagship->ShipDateX_shieldNowNum, -2500 + 10 * back, 1e-2f) << "it regenerates from the debt";
}

}  // namespace
