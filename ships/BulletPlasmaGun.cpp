/*
 * Ages and moves the bolt once per fixed step until time or a hit ends it. OnFly tests the age
 * first, then calls Advance, and adds to the age only when nothing was met. Each ending calls
 * Impact and BackToPool, and OnStart zeroes the age so a reused bolt gets its full life.
 */
#include "ships/BulletPlasmaGun.h"

#include "core/PoolObject.h"
#include "engine/time/Time.h"
#include "ships/FirePlasmaGun.h"
#include "ships/ShipLinks.h"

ENG_REGISTER(BulletPlasmaGun, BulletBase) {
  t.field("firePlasmaGun", &BulletPlasmaGun::firePlasmaGun)
      .field("firePlasmaLifetime", &BulletPlasmaGun::firePlasmaLifetime)
      .field("layerMask", &BulletPlasmaGun::layerMask)
      .field("nowLifeTime", &BulletPlasmaGun::nowLifeTime)
      .field("poolObject", &BulletPlasmaGun::poolObject)
      .field("sphereCollider", &BulletPlasmaGun::sphereCollider);
}

void BulletPlasmaGun::Awake() {
  poolObject = GetComponent<PoolObject>();
  sphereCollider = GetComponent<eng::SphereCollider>();
  if (eng::SphereCollider* sphere = sphereCollider.get()) sphere->set_enabled(false);
}

void BulletPlasmaGun::FixedUpdate() { OnFly(eng::Time::fixedDeltaTime); }

void BulletPlasmaGun::OnStart() { nowLifeTime = 0; }

void BulletPlasmaGun::OnFly(float time) {
  // Tested before this step is added: with a life of 1 s and steps of 0.25 s the bolt flies four
  // steps and bursts on the fifth.
  if (nowLifeTime >= firePlasmaLifetime) {
    Impact(transform()->position(), false, nullptr);
    BackToPool();
    return;
  }
  if (Advance(time, layerMask, hit)) {
    eng::GameObject* met = hit.gameObject();
    // The layer decides between ShieldHit and Hit_Damge, so one hit never goes through both.
    if (met->layer == ship_links::LayerShield()) {
      ShieldHit(launch, met, hit.point);
      Impact(hit.point, false, nullptr);
      BackToPool();
    } else {
      Impact(hit.point, false, nullptr);
      BackToPool();
      Hit_Damge(met);
    }
    return;
  }
  nowLifeTime += time;
}

void BulletPlasmaGun::Hit_Damge(eng::GameObject* hitgb) { HullHit(launch, hitgb); }
