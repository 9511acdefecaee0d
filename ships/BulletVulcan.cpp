/*
 * Moves a shell along its path each fixed step and settles what it meets. The age check comes
 * before Advance, so an expired shell returns to its pool without testing its path again and
 * without calling Impact. OnStart resets the age, which the pool's reuse of shells depends on.
 */
#include "ships/BulletVulcan.h"

#include "core/PoolObject.h"
#include "engine/time/Time.h"
#include "ships/FireVulcan.h"
#include "ships/ShipLinks.h"

ENG_REGISTER(BulletVulcan, BulletBase) {
  t.field("fireVulcan", &BulletVulcan::fireVulcan)
      .field("fireVulcanLifetime", &BulletVulcan::fireVulcanLifetime)
      .field("layerMaskFireVulcan", &BulletVulcan::layerMaskFireVulcan)
      .field("nowLifeTime", &BulletVulcan::nowLifeTime)
      .field("poolObject", &BulletVulcan::poolObject);
}

void BulletVulcan::Awake() { poolObject = GetComponent<PoolObject>(); }

void BulletVulcan::FixedUpdate() { OnFly(eng::Time::fixedDeltaTime); }

void BulletVulcan::OnStart() { nowLifeTime = 0; }

void BulletVulcan::OnFly(float time) {
  if (nowLifeTime >= fireVulcanLifetime) {
    BackToPool();
    return;
  }
  if (Advance(time, layerMaskFireVulcan, hit)) {
    eng::GameObject* met = hit.gameObject();
    // A shield hit skips Impact as well as Hit_Damge; both belong to the hull branch.
    if (met->layer == ship_links::LayerShield()) {
      ShieldHit(launch, met, hit.point);
    } else {
      Hit_Damge(met);
      Impact(hit.point, true, met);
    }
    BackToPool();
    return;
  }
  nowLifeTime += time;
}

void BulletVulcan::Hit_Damge(eng::GameObject* hitgb) { HullHit(launch, hitgb); }
