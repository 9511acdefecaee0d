#include "ships/FirePlasmaGun.h"

#include "core/ShipDateX.h"
#include "engine/time/Time.h"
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
  NormalTurretCtrl* turret = normalTurretCtrl.get();
  eng::GameObject* target = LiveTarget();
  if (!isFirePlasmaGun || !target || !turret) return;
  turret->TurretRotate(target->transform(), turret->muzzle);
  const ShipDateX* ship = plasmaShipdatex.get();
  if (!ship || !GateOpen(*turret, targetLayer, true, hit)) return;
  const float cost = turret->enrgy_need * static_cast<float>(turret->weapon_star);
  if (ship->ShipDateX_NowEnergy > 0 && ship->ShipDateX_NowEnergy >= cost) OnPlasmaGunFire();
}

void FirePlasmaGun::OnPlasmaGunFire() {
  NormalTurretCtrl* turret = normalTurretCtrl.get();
  ShipDateX* ship = plasmaShipdatex.get();
  if (!turret || !ship || eng::Time::time - lastFireTime < turret->fireInterval) return;
  ship->ShipDateX_NowEnergy -= turret->enrgy_need * static_cast<float>(turret->weapon_star);
  muzzlePos = NextMuzzle(Muzzles, muzzleFlag, turret->muzzle);
  lastFireTime = eng::Time::time;
  const eng::Transform* from = muzzlePos.get();
  if (!from) return;
  if (BulletBase* b = SpawnShot(POOLNAME_BULLET, *from)) {
    b->launch = BulletBase::CopyLaunch(*turret, plasmaShipdatex);
    b->launch.boomPool = FindPool(POOLNAME_BULLETBOOM);
    if (auto* p = dynamic_cast<BulletPlasmaGun*>(b)) {
      p->firePlasmaGun = this;
      p->firePlasmaLifetime = turret->lifeTime;
    }
    b->OnStart();
  }
  SpawnEffect(POOLNAME_MUZZLEFIRE, from->position(), from->rotation());
}
