// The template of one captain (the player, an AI captain, a station master), an entry of the
// design data's captain lists. CaptainDateX.InitCaptain copies it into a live captain. The first
// eight fields are spelled captainM_, the rest captianM_, as saved data and content know them.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/TypeInfo.h"

class NormalTurretCtrl;

class CaptainM {
 public:
  ENG_RECORD(CaptainM)

  int captainM_Id = 0;  // 0 is the player
  std::shared_ptr<eng::Sprite> captainM_sprite;
  std::string captainM_name;
  std::string captainM_enname;
  std::vector<int> captainM_StoreItemId;   // goods store: item id per slot, 0 an empty slot
  std::vector<int> captainM_StoreItemNum;  // count per slot
  std::vector<eng::Ref<NormalTurretCtrl>> captainM_StoreweaponOB;  // weapon store, empty = no weapon
  std::vector<int> captainM_StoreweaponNum;
  int captianM_shipId = 0;     // the design built for this captain
  int captianM_shipLevel = 0;  // rank 0 to 33
  int captianM_shipPoint = 0;
  int captianM_MaxshipPoint = 0;
  float captianM_money = 0;
  int captianM_CampId = 0;  // faction; 4 the pursuit side
  int captianM_shipMaxNum = 0;
  int captianM_solarID = 0;  // not copied to the live captain
  int captianM_playerLike = 0;
  int captianM_EXP = 0;  // merit; the live captain keeps it as a float
  int captianM_belonePlayer = 0;
};
