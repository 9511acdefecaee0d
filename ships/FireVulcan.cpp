/*
 * Fires pooled shots from the muzzles in turn. Each frame the fire flag is set, Update asks
 * AimAndReady to aim and to judge interval, energy and gate; if all agree, OnVulcanFire has
 * FireShot make the shot, completes the projectile in a callback and then adds the flash. Start
 * must have run, because it finds the turret and ship and names the four pools used here.
 */
#include "ships/FireVulcan.h"

#include "core/ShipDateX.h"
#include "ships/BulletVulcan.h"
#include "ships/NormalTurretCtrl.h"

ENG_REGISTER(FireVulcan, FireBase) {
  t.field("POOLNAME_BULLET", &FireVulcan::POOLNAME_BULLET)
      .field("POOLNAME_MUZZLEFIRE", &FireVulcan::POOLNAME_MUZZLEFIRE)
      .field("POOLNAME_BULLETBOOM", &FireVulcan::POOLNAME_BULLETBOOM)
      .field("POOLNAME_BOOMAUDIO", &FireVulcan::POOLNAME_BOOMAUDIO)
      .field("normalTurretCtrl", &FireVulcan::normalTurretCtrl)
      .field("vulcanShipdatex", &FireVulcan::vulcanShipdatex)
      .field("targetLayer", &FireVulcan::targetLayer)
      .field("bullet", &FireVulcan::bullet)
      .field("muzzleFire", &FireVulcan::muzzleFire)
      .field("bulletBoom", &FireVulcan::bulletBoom)
      .field("boomAudio", &FireVulcan::boomAudio)
      .field("Muzzles", &FireVulcan::Muzzles)
      .field("lastFireTime", &FireVulcan::lastFireTime)
      .field("muzzleFlag", &FireVulcan::muzzleFlag)
      .field("muzzlePos", &FireVulcan::muzzlePos)
      .field("isFireVulcan", &FireVulcan::isFireVulcan);
}

void FireVulcan::Start() {
  normalTurretCtrl = GetComponent<NormalTurretCtrl>();
  vulcanShipdatex = GetComponentInParent<ShipDateX>();
  POOLNAME_BULLET = MakePool("FireVulcanBullet_", bullet);
  POOLNAME_MUZZLEFIRE = MakePool("FireVulcanMuzzleFire_", muzzleFire);
  POOLNAME_BULLETBOOM = MakePool("FireVulcanBulletBoom_", bulletBoom);
  POOLNAME_BOOMAUDIO = MakePool("FireVulcanBoomAudio_", boomAudio);
}

void FireVulcan::Update() {
  // With the flag off the turret is not aimed either, since aiming is part of AimAndReady.
  if (!isFireVulcan) return;
  NormalTurretCtrl* turret = normalTurretCtrl.get();
  const ShipDateX* ship = vulcanShipdatex.get();
  // The mask and the true (a shield counts) repeat Gate(), and StarCost repeats the cost given to
  // FireShot; a change to one of a pair needs the same change to the other.
  if (AimAndReady(turret, ship, StarCost, lastFireTime, targetLayer, true, hit)) OnVulcanFire();
}

void FireVulcan::OnVulcanFire() {
  // FireShot works on this gun's own muzzleFlag and lastFireTime, so each vulcan keeps its own
  // turn and interval even where the pools are shared.
  const eng::Transform* from =
      FireShot(normalTurretCtrl.get(), vulcanShipdatex, StarCost, Muzzles, muzzleFlag, lastFireTime, muzzlePos,
               POOLNAME_BULLET, [this](BulletBase& b, const NormalTurretCtrl& turret) {
                 b.launch.boomPool = FindPool(POOLNAME_BULLETBOOM);
                 b.launch.audioPool = FindPool(POOLNAME_BOOMAUDIO);
                 if (auto* v = dynamic_cast<BulletVulcan*>(&b)) {
                   v->fireVulcan = this;
                   // The lifetime is taken from the turret at each shot, so a changed record
                   // applies from the next shot on.
                   v->fireVulcanLifetime = turret.lifeTime;
                 }
               });
  if (from) SpawnEffect(POOLNAME_MUZZLEFIRE, from->position(), from->rotation());
}
