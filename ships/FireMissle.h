// The missile launcher: a weapon kind like the guns, but it spends missiles, not energy. Every frame
// while its fire flag is set and its target lives it aims its turret and launches when the gate
// ray meets the other side (or a shield) and a missile is left: one at most every fireInterval,
// from the tubes in turn, each taking one off the record's missileNum, which nothing refills.
//
// Missiles, launch flashes, explosions and explosion sounds come from pools named after their
// templates, shared by every launcher with the same templates.
#pragma once
#include <string>
#include <vector>

#include "engine/physics/RaycastHit.h"
#include "engine/scene/Transform.h"
#include "ships/FireBase.h"
#include "ships/Missile.h"

class NormalTurretCtrl;
class ShipDateX;

class FireMissle : public FireBase {
  ENG_COMPONENT(FireMissle)
 public:
  std::string POOLNAME_BULLET;
  std::string POOLNAME_MUZZLEFIRE;
  std::string POOLNAME_BULLETBOOM;
  std::string POOLNAME_BOOMAUDIO;
  Missile::MissileType missileType = Missile::MissileType::Unguided;
  eng::Ref<NormalTurretCtrl> normalTurretCtrl;
  eng::Ref<ShipDateX> missleShipdatex;  // the firing ship
  int targetLayer = 0;                  // what the firing ray can meet
  eng::Ref<eng::GameObject> bullet;     // missile template
  eng::Ref<eng::GameObject> muzzleFire;
  eng::Ref<eng::GameObject> bulletBoom;
  eng::Ref<eng::GameObject> boomAudio;  // carries MissileBoomAudio
  std::vector<eng::Ref<eng::Transform>> Muzzles;  // launch tubes, used in turn
  float lastFireTime = 0;  // game time of the last launch
  int muzzleFlag = 0;      // the next tube
  eng::RaycastHit hit;
  eng::Ref<eng::Transform> muzzlePos;
  bool isFireMissle = false;
  bool isCreateFireEffect = true;  // show a launch flash

  void Start() override;
  void Update() override;
  bool HasShot() const override;
  GateRule Gate() const override { return {targetLayer, true}; }
  // One launch, unless the last one was less than fireInterval ago.
  void OnMissleFire();
};
