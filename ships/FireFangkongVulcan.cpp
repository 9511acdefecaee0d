#include "ships/FireFangkongVulcan.h"

#include "core/ShipDateX.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "ships/BulletVulcanFkong.h"
#include "ships/NormalTurretCtrl.h"
#include "ships/ShipLinks.h"

ENG_REGISTER(FireFangkongVulcan, FireBase) {
  t.field("POOLNAME_BULLET", &FireFangkongVulcan::POOLNAME_BULLET)
      .field("normalTurretCtrl", &FireFangkongVulcan::normalTurretCtrl)
      .field("fkvulcanShipdatex", &FireFangkongVulcan::fkvulcanShipdatex)
      .field("targetLayer", &FireFangkongVulcan::targetLayer)
      .field("fkbullet", &FireFangkongVulcan::fkbullet)
      .field("Muzzles", &FireFangkongVulcan::Muzzles)
      .field("lastFireTime", &FireFangkongVulcan::lastFireTime)
      .field("muzzleFlag", &FireFangkongVulcan::muzzleFlag)
      .field("muzzlePos", &FireFangkongVulcan::muzzlePos)
      .field("tiemr", &FireFangkongVulcan::tiemr)
      .field("isVulcanFireFangkong", &FireFangkongVulcan::isVulcanFireFangkong);
}

void FireFangkongVulcan::Start() {
  normalTurretCtrl = GetComponent<NormalTurretCtrl>();
  fkvulcanShipdatex = GetComponentInParent<ShipDateX>();
  POOLNAME_BULLET = MakePool("FireVulcanBullet_", fkbullet);
}

void FireFangkongVulcan::Update() {
  if (!isVulcanFireFangkong) return;
  tiemr -= eng::Time::deltaTime;
  if (tiemr <= 0) {
    Search();
    tiemr = kSearchInterval;
  }
  NormalTurretCtrl* turret = normalTurretCtrl.get();
  eng::GameObject* target = LiveTarget();
  if (!target || !turret) return;
  turret->TurretRotate(target->transform(), turret->muzzle);
  const ShipDateX* ship = fkvulcanShipdatex.get();
  if (ship && GateOpen(*turret, targetLayer, false, hit) && ship->ShipDateX_NowEnergy > 0) OnVulcanFire();
}

void FireFangkongVulcan::Search() {
  const int enemy = ship_links::EnemyLayer(gameObject()->layer);
  if (enemy < 0) return;
  const std::vector<eng::Collider*> near =
      eng::Physics::OverlapSphere(transform()->position(), kSearchRadius, 1 << enemy);
  if (!near.empty()) fire_Target = near[eng::Random::Range(0, (int)near.size())]->gameObject();
}

void FireFangkongVulcan::OnVulcanFire() {
  NormalTurretCtrl* turret = normalTurretCtrl.get();
  ShipDateX* ship = fkvulcanShipdatex.get();
  if (!turret || !ship || eng::Time::time - lastFireTime < turret->fireInterval) return;
  ship->ShipDateX_NowEnergy -= turret->enrgy_need;
  muzzlePos = NextMuzzle(Muzzles, muzzleFlag, turret->muzzle);
  lastFireTime = eng::Time::time;
  const eng::Transform* from = muzzlePos.get();
  if (!from) return;
  if (BulletBase* b = SpawnShot(POOLNAME_BULLET, *from)) {
    b->launch = BulletBase::CopyLaunch(*turret, fkvulcanShipdatex);
    if (auto* f = dynamic_cast<BulletVulcanFkong*>(b)) f->fireFkongVulcan = this;
    b->OnStart();
  }
}
