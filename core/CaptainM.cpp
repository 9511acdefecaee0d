/*
 * Registers the captain template as a plain record, with void for its base, so that captain lists
 * in the design data can be read into it.
 */
#include "core/CaptainM.h"

#include "ships/NormalTurretCtrl.h"

// The prefix changes from captainM_ to captianM_ at the ship id, and each string has to match
// stored content exactly. ContentLimits uses the same strings to find the line of a fault, so a
// rename here has to be made there too.
ENG_REGISTER(CaptainM, void) {
  t.field("captainM_Id", &CaptainM::captainM_Id)
      .field("captainM_sprite", &CaptainM::captainM_sprite)
      .field("captainM_name", &CaptainM::captainM_name)
      .field("captainM_enname", &CaptainM::captainM_enname)
      .field("captainM_StoreItemId", &CaptainM::captainM_StoreItemId)
      .field("captainM_StoreItemNum", &CaptainM::captainM_StoreItemNum)
      .field("captainM_StoreweaponOB", &CaptainM::captainM_StoreweaponOB)
      .field("captainM_StoreweaponNum", &CaptainM::captainM_StoreweaponNum)
      .field("captianM_shipId", &CaptainM::captianM_shipId)
      .field("captianM_shipLevel", &CaptainM::captianM_shipLevel)
      .field("captianM_shipPoint", &CaptainM::captianM_shipPoint)
      .field("captianM_MaxshipPoint", &CaptainM::captianM_MaxshipPoint)
      .field("captianM_money", &CaptainM::captianM_money)
      .field("captianM_CampId", &CaptainM::captianM_CampId)
      .field("captianM_shipMaxNum", &CaptainM::captianM_shipMaxNum)
      .field("captianM_solarID", &CaptainM::captianM_solarID)
      .field("captianM_playerLike", &CaptainM::captianM_playerLike)
      .field("captianM_EXP", &CaptainM::captianM_EXP)
      .field("captianM_belonePlayer", &CaptainM::captianM_belonePlayer);
}
