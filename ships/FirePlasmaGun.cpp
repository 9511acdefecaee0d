/*
 * Fires pooled plasma bolts at the live target. Update leaves aiming, the interval, the energy and
 * the gate to AimAndReady, and OnPlasmaGunFire leaves the shot itself to FireShot, adding only
 * what is special to this gun through a callback. The two steps share lastFireTime, and both need
 * the references and pool names that Start sets.
 */
#include "ships/FirePlasmaGun.h"

#include "core/ShipDateX.h"
#include "ships/BulletPlasmaGun.h"
#include "ships/NormalTurretCtrl.h"

ENG_REGISTER(FirePlasmaGun, FireBase) {
  t.field("POOLNAME_BULLET", &FirePlasmaGun::POOLNAME_BULLET)
      .field("POOLNAME_MUZZLEFIRE", &FirePlasmaGun::POOLNAME_MUZZLEFIRE)
      .field("POOLNAME_BULLETBOOM", &FirePlasmaGun::POOLNAME_BULLETBOOM)
      .field("normalTurretCtrl", &FirePlasmaGun::normalTurretCtrl)
      .field("plasmaShipdatex", &FirePlasmaGun::plasmaShipdatex)
      .field("targetLayer", &FirePlasmaGun::targetLayer)
      .field("bullet", &FirePlasmaGun::bullet)
      .field("muzzleFire", &FirePlasmaGun::muzzleFire)
      .field("bulletBoom", &FirePlasmaGun::bulletBoom)
      .field("Muzzles", &FirePlasmaGun::Muzzles)
      .field("lastFireTime", &FirePlasmaGun::lastFireTime)
      .field("muzzleFlag", &FirePlasmaGun::muzzleFlag)
      .field("muzzlePos", &FirePlasmaGun::muzzlePos)
      .field("isFirePlasmaGun", &FirePlasmaGun::isFirePlasmaGun);
}

void FirePlasmaGun::Start() {
  normalTurretCtrl = GetComponent<NormalTurretCtrl>();
  plasmaShipdatex = GetComponentInParent<ShipDateX>();
  POOLNAME_BULLET = MakePool("FirePlasmaGunBullet_", bullet);
  POOLNAME_MUZZLEFIRE = MakePool("FirePlasmaGunMuzzleFire_", muzzleFire);
  POOLNAME_BULLETBOOM = MakePool("FirePlasmaGunBulletBoom_", bulletBoom);
}

void FirePlasmaGun::Update() {
  if (!isFirePlasmaGun) return;
  NormalTurretCtrl* turret = normalTurretCtrl.get();
  const ShipDateX* ship = plasmaShipdatex.get();
  // StarCost is passed here and again to FireShot, so that the readiness test and the shot use the
  // same cost rule. The layer mask and the true must likewise match what Gate() reports.
  if (AimAndReady(turret, ship, StarCost, lastFireTime, targetLayer, true, hit)) OnPlasmaGunFire();
}

void FirePlasmaGun::OnPlasmaGunFire() {
  const eng::Transform* from =
      FireShot(normalTurretCtrl.get(), plasmaShipdatex, StarCost, Muzzles, muzzleFlag, lastFireTime, muzzlePos,
               POOLNAME_BULLET, [this](BulletBase& b, const NormalTurretCtrl& turret) {
                 // The impact pool is looked up by name for each shot and set on whatever
                 // projectile arrives.
                 b.launch.boomPool = FindPool(POOLNAME_BULLETBOOM);
                 // Only a BulletPlasmaGun has the link to its gun and its own lifetime; another
                 // projectile type keeps just the common launch data.
                 if (auto* p = dynamic_cast<BulletPlasmaGun*>(&b)) {
                   p->firePlasmaGun = this;
                   p->firePlasmaLifetime = turret.lifeTime;
                 }
               });
  // A null result from FireShot means there is no muzzle to show a flash at, so none is spawned.
  if (from) SpawnEffect(POOLNAME_MUZZLEFIRE, from->position(), from->rotation());
}
