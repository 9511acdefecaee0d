// The plasma beam: a marker beam that deals no damage and costs no energy. Every frame while it has
// a target it aims its turret, and the first time its gate ray meets the other side (a shield does
// not count) it switches its beam on, plays an opening sound at its muzzle, and never switches it
// off again: the beam shines on after the target is gone. It has no fire flag.
#pragma once
#include <string>

#include "engine/physics/RaycastHit.h"
#include "engine/scene/Transform.h"
#include "ships/FireBase.h"

class BulletPlasmaBeam;
class NormalTurretCtrl;

class FirePlasmaBeam : public FireBase {
  ENG_COMPONENT(FirePlasmaBeam)
 public:
  std::string POOLNAME_OPENAUDIO;
  eng::Ref<NormalTurretCtrl> normalTurretCtrl;
  int targetLayer = 0;
  eng::Ref<BulletPlasmaBeam> bullet;     // the beam, inactive when the weapon starts
  eng::Ref<eng::GameObject> openAudio;   // opening-sound template
  eng::Ref<eng::Transform> Muzzle;       // where the opening sound plays
  eng::RaycastHit hit;
  bool isFire = false;                   // the beam is on

  void Start() override;
  void Update() override;
  void OnFire() override {}
  // Switches the beam off; nothing in the game calls it.
  void EndFire() override;
  void StartPlasmaBeamFire();
};
