// The point-defence gun's round: straight flight, the damage rule on what it meets, no effects. Its
// life is the one its gun had when it fired.
#pragma once
#include "engine/physics/RaycastHit.h"
#include "ships/BulletBase.h"

class FireFangkongVulcan;
class PoolObject;

class BulletVulcanFkong : public BulletBase {
  ENG_COMPONENT(BulletVulcanFkong)
 public:
  eng::Ref<FireFangkongVulcan> fireFkongVulcan;  // the launcher; never read in flight
  int layerMaskBulletVulcanFkong = 0;
  float nowLifeTime = 0;
  eng::Ref<PoolObject> poolObject;
  eng::RaycastHit hit;

  void Awake() override;
  void FixedUpdate() override;
  void OnStart() override;
  void OnFly(float time);
  void Hit_Damge(eng::GameObject* hitgb);
};
