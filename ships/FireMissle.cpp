/*
 * Launches pooled missiles, limited by a count and an interval instead of the ship's energy. Start
 * finds the turret record and the ship and makes the four pools; Update works out readiness,
 * leaves aiming and the ray test to AimAndGate, and calls OnMissleFire, which spends a missile,
 * picks a tube and fills in the missile. Start has to come first, since the launch relies on the
 * references and pool names it sets.
 */
#include "ships/FireMissle.h"

#include "core/ShipDateX.h"
#include "engine/time/Time.h"
#include "ships/NormalTurretCtrl.h"

ENG_REGISTER(FireMissle, FireBase) {
  t.field("POOLNAME_BULLET", &FireMissle::POOLNAME_BULLET)
      .field("POOLNAME_MUZZLEFIRE", &FireMissle::POOLNAME_MUZZLEFIRE)
      .field("POOLNAME_BULLETBOOM", &FireMissle::POOLNAME_BULLETBOOM)
      .field("POOLNAME_BOOMAUDIO", &FireMissle::POOLNAME_BOOMAUDIO)
      .field("missileType", &FireMissle::missileType)
      .field("normalTurretCtrl", &FireMissle::normalTurretCtrl)
      .field("missleShipdatex", &FireMissle::missleShipdatex)
      .field("targetLayer", &FireMissle::targetLayer)
      .field("bullet", &FireMissle::bullet)
      .field("muzzleFire", &FireMissle::muzzleFire)
      .field("bulletBoom", &FireMissle::bulletBoom)
      .field("boomAudio", &FireMissle::boomAudio)
      .field("Muzzles", &FireMissle::Muzzles)
      .field("lastFireTime", &FireMissle::lastFireTime)
      .field("muzzleFlag", &FireMissle::muzzleFlag)
      .field("muzzlePos", &FireMissle::muzzlePos)
      .field("isFireMissle", &FireMissle::isFireMissle)
      .field("isCreateFireEffect", &FireMissle::isCreateFireEffect);
}

void FireMissle::Start() {
  normalTurretCtrl = GetComponent<NormalTurretCtrl>();
  missleShipdatex = GetComponentInParent<ShipDateX>();
  POOLNAME_BULLET = MakePool("FireMissleBullet_", bullet);
  POOLNAME_MUZZLEFIRE = MakePool("FireMissleMuzzleFire_", muzzleFire);
  POOLNAME_BULLETBOOM = MakePool("FireMissleBulletBoom_", bulletBoom);
  POOLNAME_BOOMAUDIO = MakePool("FireMissleBoomAudio_", boomAudio);
}

void FireMissle::Update() {
  if (!isFireMissle) return;
  NormalTurretCtrl* turret = normalTurretCtrl.get();
  // The test is for a count other than 0, so a record that begins below 0 also passes, and
  // launches only take it further down. A launch exactly fireInterval after the last one is
  // allowed.
  const bool ready = turret && turret->missileNum != 0 && !(eng::Time::time - lastFireTime < turret->fireInterval);
  // targetLayer and true (a shield counts) are the pair that Gate() reports; change them together.
  if (AimAndGate(turret, missleShipdatex.get(), ready, targetLayer, true, hit)) OnMissleFire();
}

bool FireMissle::HasShot() const {
  const NormalTurretCtrl* turret = Record();
  // This asks only whether the record can do damage and has missiles left; the fire flag, the
  // interval and the target play no part.
  return turret && Damaging(*turret) && turret->missileNum != 0;
}

void FireMissle::OnMissleFire() {
  NormalTurretCtrl* turret = normalTurretCtrl.get();
  eng::GameObject* aim = LiveTarget();
  // The interval and target are tested again for direct callers, but the missile count is not: a
  // caller must have seen that it is not 0.
  if (!turret || !aim || eng::Time::time - lastFireTime < turret->fireInterval) return;
  turret->missileNum -= 1;
  muzzlePos = NextMuzzle(Muzzles, muzzleFlag, turret->muzzle);
  lastFireTime = eng::Time::time;
  const eng::Transform* from = muzzlePos.get();
  if (!from) return;
  // The cast gives null for an empty result or another kind of projectile; the set-up is then
  // skipped, while the flash below may still show.
  if (auto* missile = dynamic_cast<Missile*>(SpawnShot(POOLNAME_BULLET, *from))) {
    missile->launch = BulletBase::CopyLaunch(*turret, missleShipdatex);
    missile->launch.boomPool = FindPool(POOLNAME_BULLETBOOM);
    missile->launch.audioPool = FindPool(POOLNAME_BOOMAUDIO);
    missile->rotateMissileSpeed = turret->rotateMissileSpeed;
    missile->fireMissle = this;
    missile->MissleLifetime = turret->lifeTime;
    // OnStart runs with the launch data, turning speed and lifetime in place, but before this
    // launch's target and type are set, so it cannot rely on those two.
    missile->OnStart();
    missile->target = aim->transform();
    missile->missileType = missileType;
  }
  if (isCreateFireEffect) SpawnEffect(POOLNAME_MUZZLEFIRE, from->position(), from->rotation());
}
