// The plasma gun: the vulcan's design (aim every frame, fire through the gate when the ship has the
// energy, muzzles in turn, pooled projectiles, flashes and impacts) with slower, heavier bolts that
// burst where they end, hit or not. It has no impact sound.
#pragma once
#include <string>
#include <vector>

#include "engine/physics/RaycastHit.h"
#include "engine/scene/Transform.h"
#include "ships/FireBase.h"

class NormalTurretCtrl;
class ShipDateX;

class FirePlasmaGun : public FireBase {
  ENG_COMPONENT(FirePlasmaGun)
 public:
  std::string POOLNAME_BULLET;
  std::string POOLNAME_MUZZLEFIRE;
  std::string POOLNAME_BULLETBOOM;
  eng::Ref<NormalTurretCtrl> normalTurretCtrl;
  eng::Ref<ShipDateX> plasmaShipdatex;  // the firing ship
  int targetLayer = 0;                  // what the firing ray can meet
  eng::Ref<eng::GameObject> bullet;     // projectile template
  eng::Ref<eng::GameObject> muzzleFire;
  eng::Ref<eng::GameObject> bulletBoom;
  std::vector<eng::Ref<eng::Transform>> Muzzles;  // used in turn
  float lastFireTime = 0;  // game time of the last shot
  int muzzleFlag = 0;      // the next muzzle
  eng::RaycastHit hit;
  eng::Ref<eng::Transform> muzzlePos;
  bool isFirePlasmaGun = false;

  void Start() override;
  void Update() override;
  bool HasShot() const override { return HasEnergyShot(); }
  GateRule Gate() const override { return {targetLayer, true}; }
  // One shot, unless the last one was less than fireInterval ago.
  void OnPlasmaGunFire();
};
