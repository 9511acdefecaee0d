// The plasma gun's bolt: straight flight like the vulcan's shell, but it bursts wherever it ends,
// on a shield, on a hull or at the end of its life. Its sphere collider is switched off when it is
// made; the bolt finds what it hits by its look-ahead ray alone.
#pragma once
#include "engine/physics/RaycastHit.h"
#include "engine/physics/SphereCollider.h"
#include "ships/BulletBase.h"

class FirePlasmaGun;
class PoolObject;

class BulletPlasmaGun : public BulletBase {
  ENG_COMPONENT(BulletPlasmaGun)
 public:
  eng::Ref<FirePlasmaGun> firePlasmaGun;  // the launcher; never read in flight
  float firePlasmaLifetime = 0;           // seconds
  int layerMask = 0;
  float nowLifeTime = 0;
  eng::Ref<PoolObject> poolObject;
  eng::RaycastHit hit;
  eng::Ref<eng::SphereCollider> sphereCollider;

  void Awake() override;
  void FixedUpdate() override;
  void OnStart() override;
  void OnFly(float time);
  void Hit_Damge(eng::GameObject* hitgb);
};
