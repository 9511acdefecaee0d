/*
 * Registers the live captain's fields and fills them from a CaptainM template. InitCaptain copies
 * in one direction only, so later changes to the live captain never flow back into the template's
 * own values and lists.
 */
#include "core/CaptainDateX.h"

#include "core/ShipDateX.h"
#include "ships/NormalTurretCtrl.h"

// The strings are the field names that stored content refers to, so they stay as they are even
// where the spelling is uneven.
ENG_REGISTER(CaptainDateX, eng::MonoBehaviour) {
  t.field("captainDateX_Id", &CaptainDateX::captainDateX_Id)
      .field("captainDateX_shipMustDestroy", &CaptainDateX::captainDateX_shipMustDestroy)
      .field("captainDateX_sprite", &CaptainDateX::captainDateX_sprite)
      .field("captainDateX_name", &CaptainDateX::captainDateX_name)
      .field("captainDateX_enname", &CaptainDateX::captainDateX_enname)
      .field("captainDateX_StoreId", &CaptainDateX::captainDateX_StoreId)
      .field("captainDateX_StoreItemNum", &CaptainDateX::captainDateX_StoreItemNum)
      .field("captainDateX_weaponOB", &CaptainDateX::captainDateX_weaponOB)
      .field("captainDateX_StoreweaponNum", &CaptainDateX::captainDateX_StoreweaponNum)
      .field("captainDateX_shipDatx", &CaptainDateX::captainDateX_shipDatx)
      .field("captainDateX_shipId", &CaptainDateX::captainDateX_shipId)
      .field("captainDateX_shipLevel", &CaptainDateX::captainDateX_shipLevel)
      .field("captainDateX_shipPoint", &CaptainDateX::captainDateX_shipPoint)
      .field("captainDateX_MaxshipPoint", &CaptainDateX::captainDateX_MaxshipPoint)
      .field("captainDateX_money", &CaptainDateX::captainDateX_money)
      .field("captainDateX_CampId", &CaptainDateX::captainDateX_CampId)
      .field("captainDateX_shipMaxNum", &CaptainDateX::captainDateX_shipMaxNum)
      .field("captainDateX_solarID", &CaptainDateX::captainDateX_solarID)
      .field("captainDateX_playerLike", &CaptainDateX::captainDateX_playerLike)
      .field("captainDateX_Exp", &CaptainDateX::captainDateX_Exp)
      .field("captainDateX_belonePlayer", &CaptainDateX::captainDateX_belonePlayer);
}

// Overwrites whatever the captain held: a second call on a captain in play replaces its goods,
// funds and merit with the template's.
void CaptainDateX::InitCaptain(const CaptainM& captainsm) {
  captainDateX_Id = captainsm.captainM_Id;
  captainDateX_sprite = captainsm.captainM_sprite;
  captainDateX_name = captainsm.captainM_name;
  captainDateX_enname = captainsm.captainM_enname;
  // New lists, so that trading with one captain never shows in the template or its other copies.
  captainDateX_StoreId = std::vector<int>(captainsm.captainM_StoreItemId);
  // Slot k here belongs to slot k of the ids, so the two lists are copied together and have to
  // stay the same length.
  captainDateX_StoreItemNum = std::vector<int>(captainsm.captainM_StoreItemNum);
  // Copying the list copies the references, not the weapons behind them. Adding or removing an
  // entry stays with this captain, but a change made to a weapon through its entry shows for the
  // others too.
  captainDateX_weaponOB = std::vector<eng::Ref<NormalTurretCtrl>>(captainsm.captainM_StoreweaponOB);
  captainDateX_StoreweaponNum = std::vector<int>(captainsm.captainM_StoreweaponNum);
  captainDateX_shipId = captainsm.captianM_shipId;
  captainDateX_shipLevel = captainsm.captianM_shipLevel;
  captainDateX_shipPoint = captainsm.captianM_shipPoint;
  captainDateX_MaxshipPoint = captainsm.captianM_MaxshipPoint;
  captainDateX_money = captainsm.captianM_money;
  captainDateX_CampId = captainsm.captianM_CampId;
  captainDateX_shipMaxNum = captainsm.captianM_shipMaxNum;
  captainDateX_playerLike = captainsm.captianM_playerLike;
  // Merit is whole in the template and a float here; whole numbers up to 16,777,216 convert
  // exactly.
  captainDateX_Exp = (float)captainsm.captianM_EXP;
  captainDateX_belonePlayer = captainsm.captianM_belonePlayer;
}
