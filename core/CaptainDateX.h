// The live record of a party that owns things: the player, every AI captain and every station.
// A component on the captain object, whose child is the captain's ship. It holds the funds, the
// goods store (parallel id and count lists, id 0 an empty slot), the weapon store, the rank and
// merit, and the link to the ship. The store rules belong to the store service (ShopManager).
//
// InitCaptain fills it from a template. The goods lists become the captain's own; the weapon
// list is a new list too, but its entries are the template's weapon records themselves, shared by
// every captain made from that template.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/CaptainM.h"
#include "engine/render/Sprite.h"
#include "engine/time/MonoBehaviour.h"

class NormalTurretCtrl;
class ShipDateX;

class CaptainDateX : public eng::MonoBehaviour {
  ENG_COMPONENT(CaptainDateX)
 public:
  int captainDateX_Id = 0;  // 0 is the player's own captain
  bool captainDateX_shipMustDestroy = false;
  std::shared_ptr<eng::Sprite> captainDateX_sprite;
  std::string captainDateX_name;
  std::string captainDateX_enname;
  std::vector<int> captainDateX_StoreId;       // goods store: item id per slot, 0 an empty slot
  std::vector<int> captainDateX_StoreItemNum;  // count per slot, parallel to the ids
  std::vector<eng::Ref<NormalTurretCtrl>> captainDateX_weaponOB;  // weapon store, empty = none
  std::vector<int> captainDateX_StoreweaponNum;  // count per weapon slot
  eng::Ref<ShipDateX> captainDateX_shipDatx;     // the captain's ship
  int captainDateX_shipId = 0;     // the design to build for this captain
  int captainDateX_shipLevel = 0;  // rank 0 to 33
  int captainDateX_shipPoint = 0;
  int captainDateX_MaxshipPoint = 0;
  float captainDateX_money = 0;
  int captainDateX_CampId = 0;  // faction; 4 the pursuit attackers
  int captainDateX_shipMaxNum = 0;
  int captainDateX_solarID = 0;
  int captainDateX_playerLike = 0;  // attitude toward the player
  float captainDateX_Exp = 0;       // merit since the last promotion
  int captainDateX_belonePlayer = 0;  // 1 once recruited

  // Fills this captain from a template; the ship link, system id and destroy flag stay.
  void InitCaptain(const CaptainM& captainsm);
};
