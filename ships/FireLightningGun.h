// The lightning gun: drives the lightning beams of its template. Late in every frame while its fire
// flag is set and its target lives it aims its turret and, when the gate ray meets the other side
// (or a shield) and the ship has the energy for one frame of fire, starts every beam at once; the
// beams then run on their own until they have faded, and only then may the gun start again (no
// sooner than fireInterval after the last start).
//
// A gun on neither combat layer fires only when its object's name holds "stationLaser" (the hostile
// stations' batteries), at either side or a shield.
#pragma once
#include <vector>

#include "engine/physics/RaycastHit.h"
#include "ships/FireBase.h"

class BulletBase;
class NormalTurretCtrl;
class ShipDateX;

class FireLightningGun : public FireBase {
  ENG_COMPONENT(FireLightningGun)
 public:
  eng::Ref<NormalTurretCtrl> normalTurretCtrl;
  eng::Ref<ShipDateX> lightningShipdatex;  // the firing ship
  int targetLayer = 0;                     // what the firing ray can meet
  std::vector<eng::Ref<BulletBase>> bulletList;  // the gun's beams, all inactive when it starts
  float lastFireTime = 0;  // game time of the last start of fire
  bool isLightningGunFire = false;
  bool isFire = false;  // the beams are out, from a start of fire to the end of the fade
  eng::RaycastHit hit;

  void Start() override;
  void LateUpdate() override;
  void EndFire() override {}
  bool HasShot() const override { return HasEnergyShot(); }
  GateRule Gate() const override { return {targetLayer, true}; }

  void StartLightningFire();
  // A beam has faded.
  void OnEndLightningFire();

  // "stationLaser" in the name: a station battery, which fires from any layer.
  bool IsStationLaser() const;
  // "station" in the name: the beam counts the player's side as its enemy from any layer.
  bool IsStationWeapon() const;
};
