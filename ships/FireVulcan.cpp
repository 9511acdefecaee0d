#include "ships/FireVulcan.h"

#include "core/ShipDateX.h"
#include "engine/time/Time.h"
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
  NormalTurretCtrl* turret = normalTurretCtrl.get();
  eng::GameObject* target = LiveTarget();
  if (!isFireVulcan || !target || !turret) return;
  turret->TurretRotate(target->transform(), turret->muzzle);
  const ShipDateX* ship = vulcanShipdatex.get();
  if (!ship || !GateOpen(*turret, targetLayer, true, hit)) return;
  const float cost = turret->enrgy_need * static_cast<float>(turret->weapon_star);
  if (ship->ShipDateX_NowEnergy > 0 && ship->ShipDateX_NowEnergy >= cost) OnVulcanFire();
}

void FireVulcan::OnVulcanFire() {
  NormalTurretCtrl* turret = normalTurretCtrl.get();
  ShipDateX* ship = vulcanShipdatex.get();
  if (!turret || !ship || eng::Time::time - lastFireTime < turret->fireInterval) return;
  ship->ShipDateX_NowEnergy -= turret->enrgy_need * static_cast<float>(turret->weapon_star);
  muzzlePos = NextMuzzle(Muzzles, muzzleFlag, turret->muzzle);
  lastFireTime = eng::Time::time;
  const eng::Transform* from = muzzlePos.get();
  if (!from) return;
  if (BulletBase* b = SpawnShot(POOLNAME_BULLET, *from)) {
    b->launch = BulletBase::CopyLaunch(*turret, vulcanShipdatex);
    b->launch.boomPool = FindPool(POOLNAME_BULLETBOOM);
    b->launch.audioPool = FindPool(POOLNAME_BOOMAUDIO);
    if (auto* v = dynamic_cast<BulletVulcan*>(b)) {
      v->fireVulcan = this;
      v->fireVulcanLifetime = turret->lifeTime;
    }
    b->OnStart();
  }
  SpawnEffect(POOLNAME_MUZZLEFIRE, from->position(), from->rotation());
}
