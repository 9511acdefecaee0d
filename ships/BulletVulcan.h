// The vulcan's shell: flies straight from its muzzle at the speed it was fired with, ignores its
// target after launch and hits whatever lies on its path. On a shield it drains the shield; on
// anything else it applies the hull damage, bursts, and rings on the player's flagship. It goes back
// to its pool when it hits or when its life runs out.
#pragma once
#include "engine/physics/RaycastHit.h"
#include "ships/BulletBase.h"

class FireVulcan;
class PoolObject;

class BulletVulcan : public BulletBase {
  ENG_COMPONENT(BulletVulcan)
 public:
  eng::Ref<FireVulcan> fireVulcan;  // the launcher; never read in flight, it may be gone
  float fireVulcanLifetime = 0;     // seconds
  int layerMaskFireVulcan = 0;      // what the look-ahead ray meets
  float nowLifeTime = 0;            // seconds since launch
  eng::Ref<PoolObject> poolObject;
  eng::RaycastHit hit;

  void Awake() override;
  void FixedUpdate() override;
  void OnStart() override;
  void OnFly(float time);
  // The hull part of the damage rule on the object met.
  void Hit_Damge(eng::GameObject* hitgb);
};
