// The live record of one ship: a component on every ship object (drones too), holding its design
// values, its current hull, energy, shield and cargo load, its hangar bays, upgrade levels and the
// link to its captain. It is what a saved game stores of a ship.
//
// InitShipdateX fills it from a design template when the ship is made; a few values come from the
// ship's own object template instead and are left alone (camera offset, descriptions, lowest
// speed), as are the upgrade levels and the captain link, which the caller sets. The bay lists
// are always the ship's own: changing them never touches the template or another ship.
//
// Surprising: SetBuildShipdateX scales the record it is given, not the one it is called on.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/ShipM.h"
#include "engine/math/Vector.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/time/MonoBehaviour.h"

class CaptainDateX;

class ShipDateX : public eng::MonoBehaviour {
  ENG_COMPONENT(ShipDateX)
 public:
  std::shared_ptr<eng::Sprite> ShipDateX_Icon;
  eng::Ref<eng::GameObject> ShipDateX_Model;
  eng::Vector3 ShipDateX_cameraView;  // thumbnail camera offset; set on the ship's template
  eng::Ref<CaptainDateX> ShipDateX_captainer;  // the captain who owns the ship
  int diePointNum = 0;
  int ShipDateX_isMainship = 0;
  int ShipDateX_ShipID = 0;
  int ShipDateX_materailA = 0;
  int ShipDateX_materailB = 0;
  int ShipDateX_materailC = 0;
  int ShipDateX_materailD = 0;
  int ShipDateX_materailE = 0;
  int ShipDateX_materailANum = 0;
  int ShipDateX_materailBNum = 0;
  int ShipDateX_materailCNum = 0;
  int ShipDateX_materailDNum = 0;
  int ShipDateX_materailENum = 0;
  std::string ShipDateX_name;
  std::string ShipDateX_enname;
  std::string ShipDateX_desc;  // set on the ship's template
  std::string ShipDateX_endesc;
  int ShipDateX_Type = 0;  // class code: 400 to 599 drones, 200 and up bosses and stations
  std::string ShipDateX_title;
  int ShipDateX_NeedLv = 0;  // rank needed to build
  int ShipDateX_point = 0;
  float ShipDateX_price = 0;
  float ShipDateX_MaxHP = 0;
  float ShipDateX_NowHP = 0;
  float ShipDateX_wight = 0;
  float ShipDateX_MaxEnergy = 0;
  float ShipDateX_NowEnergy = 0;
  float ShipDateX_energyReback = 0;
  float ShipDateX_isFlod = 0;
  float ShipDateX_Flodtime = 0;
  float ShipDateX_FlodClodTime = 0;
  float ShipDateX_Maxvolme = 0;  // cargo capacity
  float ShipDateX_Nowvolme = 0;  // cargo load
  float ShipDateX_normalShiproom = 0;
  int ShipDateX_WeaponNum = 0;
  int ShipDateX_isMainGun = 0;
  float ShipDateX_MainGunDamge = 0;
  float ShipDateX_MainGunClodTime = 0;  // seconds
  float ShipDateX_shieldMaxNum = 0;
  float ShipDateX_shieldNowNum = 0;
  float ShipDateX_shieldBackNum = 0;  // per frame while the shield stands
  float ShipDateX_fastMoveTime = 0;
  float ShipDateX_fightExp = 0;
  float ShipDateX_driveExp = 0;
  std::vector<int> ShipDateX_fighterIDList;  // hangar bays: drone type per bay, 0 none
  std::vector<int> ShipDateX_fighterNumList;  // drones aboard per bay
  std::vector<int> ShipDateX_fighterMaxNumList;  // capacity per bay: 0 not built, 5 or 10
  int ShipDateX_MaxHP_LV = 1;  // upgrade levels, 1 when built
  int ShipDateX_MaxEnergy_LV = 1;
  int ShipDateX_energyReback_LV = 1;
  int ShipDateX_shieldMaxNum_LV = 1;
  int ShipDateX_shieldBackNum_LV = 1;
  float ShipDateX_maxForwardSpeed = 0;  // units per step
  float ShipDateX_minForwardSpeed = 0;  // set on the ship's template
  float ShipDateX_forwoardAcc = 0;
  float ShipDateX_forwardDamp = 0;
  float ShipDateX_maxUpSpeed = 0;
  float ShipDateX_upAcc = 0;
  float ShipDateX_upDamp = 0;
  float ShipDateX_maxRotateSpeed = 0;
  float ShipDateX_rotateAcc = 0;
  float ShipDateX_rotateDamp = 0;
  float ShipDateX_avatarUpAngle = 0;
  float ShipDateX_avatarRotateAngle = 0;
  float ShipDateX_avatarAngleInterpolation = 0;
  bool isShipdie = false;  // its death is being handled; damage skips it until it is shown again
  float ShipDateX_fighterFlytimer = 0;

  // A ship shown again (a fleet ship after the fight it died in, the flagship back after a loss)
  // is alive again.
  void OnEnable() override { isShipdie = false; }
  // Copies the design into this ship and returns it.
  ShipDateX* InitShipdateX(const ShipM& shipm);
  // The shipyard's preview of a partial blueprint: the design's maxima, cargo, top speeds and
  // climb tilt times `num` (the completeness as a fraction).
  void SetBuildShipdateX(eng::Ref<ShipDateX> shipDate, float num);
  // Hands the twelve flight values to a flight model with shipMove_ fields of the same stems.
  template <class ShipMoveT>
  void SetShipMove(ShipMoveT& shipmove) const {
    shipmove.shipMove_maxForwardSpeed = ShipDateX_maxForwardSpeed;
    shipmove.shipMove_forwoardAcc = ShipDateX_forwoardAcc;
    shipmove.shipMove_forwardDamp = ShipDateX_forwardDamp;
    shipmove.shipMove_maxUpSpeed = ShipDateX_maxUpSpeed;
    shipmove.shipMove_upAcc = ShipDateX_upAcc;
    shipmove.shipMove_upDamp = ShipDateX_upDamp;
    shipmove.shipMove_maxRotateSpeed = ShipDateX_maxRotateSpeed;
    shipmove.shipMove_rotateAcc = ShipDateX_rotateAcc;
    shipmove.shipMove_rotateDamp = ShipDateX_rotateDamp;
    shipmove.shipMove_avatarUpAngle = ShipDateX_avatarUpAngle;
    shipmove.shipMove_avatarRotateAngle = ShipDateX_avatarRotateAngle;
    shipmove.shipMove_avatarAngleInterpolation = ShipDateX_avatarAngleInterpolation;
  }
};
