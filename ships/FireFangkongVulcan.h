// The point-defence gun. While its fire flag is set it looks every 3 s for anything of the other side
// within 25 units of itself (drones first of all) and takes one of them at random as its target;
// between searches it keeps the last one, so a destroyed target is dropped at the next search. It
// fires only when its ray first meets the other side itself (a shield does not count), costs
// enrgy_need per shot with no star factor, fires while the ship's energy is above 0 (which may take
// it below 0) and shows no flash.
#pragma once
#include <string>
#include <vector>

#include "engine/physics/RaycastHit.h"
#include "engine/scene/Transform.h"
#include "ships/FireBase.h"

class NormalTurretCtrl;
class ShipDateX;

class FireFangkongVulcan : public FireBase {
  ENG_COMPONENT(FireFangkongVulcan)
 public:
  static constexpr float kSearchRadius = 25;    // scene units
  static constexpr float kSearchInterval = 3;   // seconds

  std::string POOLNAME_BULLET;
  eng::Ref<NormalTurretCtrl> normalTurretCtrl;
  eng::Ref<ShipDateX> fkvulcanShipdatex;  // the firing ship
  int targetLayer = 0;
  eng::Ref<eng::GameObject> fkbullet;     // projectile template
  std::vector<eng::Ref<eng::Transform>> Muzzles;
  float lastFireTime = 0;
  int muzzleFlag = 0;
  eng::RaycastHit hit;
  eng::Ref<eng::Transform> muzzlePos;
  float tiemr = kSearchInterval;  // seconds to the next search
  bool isVulcanFireFangkong = false;

  void Start() override;
  void Update() override;
  // Only while switched on and holding a target its search found near it: it reaches nothing else.
  bool HasShot() const override;
  void OnVulcanFire();

 private:
  void Search();
};
