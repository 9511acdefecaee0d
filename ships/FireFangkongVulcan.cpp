/*
 * Runs a gun that finds its own targets. While its flag is set, Update periodically picks a random
 * opponent inside a sphere around the gun, turns the turret to it each frame and fires once the
 * weapon is ready and the muzzle ray meets the other side. The target is kept in the inherited
 * fire_Target, which the aiming helpers read.
 */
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
  // The countdown runs only while the flag is set, and the search comes before the target check
  // below, so a new find can be aimed at in the same frame.
  if (tiemr <= 0) {
    Search();
    tiemr = kSearchInterval;
  }
  // Most of the time nothing is near: without a target the aim and the gate do nothing.
  if (!LiveTarget()) return;
  const ShipDateX* ship = fkvulcanShipdatex.get();
  NormalTurretCtrl* turret = normalTurretCtrl.get();
  // Asks for energy above 0, whatever a shot costs, just as HasShot does; the two need to agree,
  // or the gun would report a shot it does not fire.
  const bool ready =
      ship && ship->ShipDateX_NowEnergy > 0 && turret && !(eng::Time::time - lastFireTime < turret->fireInterval);
  if (AimAndGate(turret, ship, ready, targetLayer, false, hit)) OnVulcanFire();
}

bool FireFangkongVulcan::HasShot() const {
  const NormalTurretCtrl* turret = Record();
  const ShipDateX* ship = Firer();
  const eng::GameObject* target = LiveTarget();
  // The distance is tested because Search keeps an old target when it finds nobody, and that
  // target may have moved out of the radius.
  return isVulcanFireFangkong && target && turret && ship && Damaging(*turret) && ship->ShipDateX_NowEnergy > 0 &&
         eng::Vector3::Distance(target->transform()->position(), transform()->position()) <= kSearchRadius;
}

void FireFangkongVulcan::Search() {
  const int enemy = ship_links::EnemyLayer(gameObject()->layer);
  // Must precede the shift below, as shifting by a negative count is undefined.
  if (enemy < 0) return;
  const std::vector<eng::Collider*> near =
      eng::Physics::OverlapSphere(transform()->position(), kSearchRadius, 1 << enemy);
  if (!near.empty()) fire_Target = near[eng::Random::Range(0, (int)near.size())]->gameObject();
}

void FireFangkongVulcan::OnVulcanFire() {
  FireShot(normalTurretCtrl.get(), fkvulcanShipdatex, PlainCost, Muzzles, muzzleFlag, lastFireTime, muzzlePos,
           POOLNAME_BULLET, [this](BulletBase& b, const NormalTurretCtrl&) {
             // Runs inside FireShot before the projectile starts, so the link back to this gun is
             // set by then. A projectile of another type is launched without it.
             if (auto* f = dynamic_cast<BulletVulcanFkong*>(&b)) f->fireFkongVulcan = this;
           });
}
