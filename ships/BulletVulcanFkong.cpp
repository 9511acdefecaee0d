/*
 * Drives a round from launch to its return to the pool, one fixed step at a time. OnFly checks the
 * age, lets Advance look for a hit, then passes the object met to ShieldHit or Hit_Damge by its
 * layer. OnStart must zero the age before each new flight.
 */
#include "ships/BulletVulcanFkong.h"

#include "core/PoolObject.h"
#include "engine/time/Time.h"
#include "ships/FireFangkongVulcan.h"
#include "ships/ShipLinks.h"

ENG_REGISTER(BulletVulcanFkong, BulletBase) {
  t.field("fireFkongVulcan", &BulletVulcanFkong::fireFkongVulcan)
      .field("layerMaskBulletVulcanFkong", &BulletVulcanFkong::layerMaskBulletVulcanFkong)
      .field("nowLifeTime", &BulletVulcanFkong::nowLifeTime)
      .field("poolObject", &BulletVulcanFkong::poolObject);
}

void BulletVulcanFkong::Awake() { poolObject = GetComponent<PoolObject>(); }

void BulletVulcanFkong::FixedUpdate() { OnFly(eng::Time::fixedDeltaTime); }

void BulletVulcanFkong::OnStart() { nowLifeTime = 0; }

void BulletVulcanFkong::OnFly(float time) {
  // The limit is read from the launch data the round carries, so it needs no live gun.
  if (nowLifeTime >= launch.lifeTime) {
    BackToPool();
    return;
  }
  if (Advance(time, layerMaskBulletVulcanFkong, hit)) {
    eng::GameObject* met = hit.gameObject();
    if (met->layer == ship_links::LayerShield()) {
      ShieldHit(launch, met, hit.point);
    } else {
      Hit_Damge(met);
    }
    BackToPool();
    return;
  }
  nowLifeTime += time;
}

void BulletVulcanFkong::Hit_Damge(eng::GameObject* hitgb) { HullHit(launch, hitgb); }
