// The vulcan: every frame while its fire flag is set and its target lives, it aims its turret at the
// target and fires when the gate opens (a ray along the muzzle, as long as the shot's range, first
// meets the other side or a shield) and the ship has the energy for a shot. Shots leave from the
// muzzles in turn, at most one per fireInterval, each costing enrgy_need × weapon_star.
//
// Projectiles, flashes, impacts and impact sounds come from pools named after their templates, so
// every vulcan with the same templates shares them.
#pragma once
#include <string>
#include <vector>

#include "engine/physics/RaycastHit.h"
#include "engine/scene/Transform.h"
#include "ships/FireBase.h"

class NormalTurretCtrl;
class ShipDateX;

class FireVulcan : public FireBase {
  ENG_COMPONENT(FireVulcan)
 public:
  std::string POOLNAME_BULLET;
  std::string POOLNAME_MUZZLEFIRE;
  std::string POOLNAME_BULLETBOOM;
  std::string POOLNAME_BOOMAUDIO;
  eng::Ref<NormalTurretCtrl> normalTurretCtrl;
  eng::Ref<ShipDateX> vulcanShipdatex;  // the firing ship
  int targetLayer = 0;                  // what the firing ray can meet
  eng::Ref<eng::GameObject> bullet;     // projectile template
  eng::Ref<eng::GameObject> muzzleFire;
  eng::Ref<eng::GameObject> bulletBoom;
  eng::Ref<eng::GameObject> boomAudio;
  std::vector<eng::Ref<eng::Transform>> Muzzles;  // used in turn
  float lastFireTime = 0;  // game time of the last shot
  int muzzleFlag = 0;      // the next muzzle
  eng::RaycastHit hit;
  eng::Ref<eng::Transform> muzzlePos;
  bool isFireVulcan = false;

  void Start() override;
  void Update() override;
  bool HasShot() const override { return HasEnergyShot(); }
  GateRule Gate() const override { return {targetLayer, true}; }
  // One shot, unless the last one was less than fireInterval ago.
  void OnVulcanFire();
};
