// The template of one ship design or drone type, one entry of the design data's ship tables.
// ShipDateX.InitShipdateX copies it into a live ship when the ship is made; the template itself is
// read-only for the whole run. Its `ShipM_captainer` is always empty: a template has no captain.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeInfo.h"

class CaptainDateX;

class ShipM {
 public:
  ENG_RECORD(ShipM)

  std::shared_ptr<eng::Sprite> ShipM_Icon;
  eng::Ref<eng::GameObject> ShipM_Model;  // the object template a ship of this design is made from
  eng::Vector3 ShipM_cameraView;          // scene units; the ship's own template value is the one used
  int ShipM_IsBisicShip = 0;
  eng::Ref<CaptainDateX> ShipM_captainer;
  int ShipM_isMainship = 0;
  int ShipM_ShipID = 0;
  int ShipM_materailA = 0;
  int ShipM_materailB = 0;
  int ShipM_materailC = 0;
  int ShipM_materailD = 0;
  int ShipM_materailE = 0;
  int ShipM_materailANum = 0;
  int ShipM_materailBNum = 0;
  int ShipM_materailCNum = 0;
  int ShipM_materailDNum = 0;
  int ShipM_materailENum = 0;
  std::string ShipM_name;
  std::string ShipM_enname;
  int ShipM_Type = 0;
  std::string ShipM_title;
  int ShipM_NeedLv = 0;
  int ShipM_point = 0;
  float ShipM_price = 0;
  float ShipM_MaxHP = 0;
  float ShipM_NowHP = 0;
  float ShipM_wight = 0;
  float ShipM_MaxEnergy = 0;
  float ShipM_NowEnergy = 0;
  float ShipM_energyReback = 0;
  float ShipM_isFlod = 0;
  float ShipM_Flodtime = 0;
  float ShipM_FlodClodTime = 0;
  float ShipM_Maxvolme = 0;
  float ShipM_Nowvolme = 0;
  float ShipM_normalShiproom = 0;
  int ShipM_WeaponNum = 0;
  int ShipM_isMainGun = 0;
  float ShipM_MainGunDamge = 0;
  float ShipM_MainGunClodTime = 0;  // seconds
  float ShipM_shieldMaxNum = 0;
  float ShipM_shieldNowNum = 0;
  float ShipM_shieldBackNum = 0;  // per frame while the shield stands
  float ShipM_fastMoveTime = 0;   // seconds
  float fightExp = 0;
  float driveExp = 0;
  // Hangar bays, one entry per bay: drone type (0 none), drones aboard, capacity (0, 5 or 10).
  std::vector<int> ShipM_fighterIDList;
  std::vector<int> ShipM_fighterNumList;
  std::vector<int> ShipM_fighterMaxNumList;
  float ShipM_maxForwardSpeed = 0;  // units per step
  float ShipM_forwoardAcc = 0;
  float ShipM_forwardDamp = 0;
  float ShipM_maxUpSpeed = 0;       // units per step
  float ShipM_upAcc = 0;
  float ShipM_upDamp = 0;
  float ShipM_maxRotateSpeed = 0;   // degrees per step
  float ShipM_rotateAcc = 0;
  float ShipM_rotateDamp = 0;
  float ShipM_avatarUpAngle = 0;    // degrees
  float ShipM_avatarRotateAngle = 0;  // degrees
  float ShipM_avatarAngleInterpolation = 0;
  float ShipM_fighterFlytimer = 0;  // seconds
};
