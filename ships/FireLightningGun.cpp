/*
 * Each late update turns the turret to the live target, settles whether the ray is clear and the
 * ship can pay, and then calls StartLightningFire, which gives each beam its launch data and
 * starts it. isFire is the lock between gun and beams: it is set when they start and holds until
 * OnEndLightningFire is called, so an open gate in between changes nothing.
 */
#include "ships/FireLightningGun.h"

#include "core/ShipDateX.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"
#include "ships/BulletBase.h"
#include "ships/NormalTurretCtrl.h"
#include "ships/ShipLinks.h"

ENG_REGISTER(FireLightningGun, FireBase) {
  t.field("normalTurretCtrl", &FireLightningGun::normalTurretCtrl)
      .field("lightningShipdatex", &FireLightningGun::lightningShipdatex)
      .field("targetLayer", &FireLightningGun::targetLayer)
      .field("bulletList", &FireLightningGun::bulletList)
      .field("lastFireTime", &FireLightningGun::lastFireTime)
      .field("isLightningGunFire", &FireLightningGun::isLightningGunFire)
      .field("isFire", &FireLightningGun::isFire);
}

void FireLightningGun::Start() {
  normalTurretCtrl = GetComponent<NormalTurretCtrl>();
  lightningShipdatex = GetComponentInParent<ShipDateX>();
  for (const auto& beam : bulletList)
    if (BulletBase* b = beam.get()) b->gameObject()->SetActive(false);
}

// The match is case-sensitive and may lie anywhere in the name. "stationLaser" contains "station",
// so a name that passes here also passes IsStationWeapon.
bool FireLightningGun::IsStationLaser() const { return gameObject()->name.find("stationLaser") != std::string::npos; }

bool FireLightningGun::IsStationWeapon() const { return gameObject()->name.find("station") != std::string::npos; }

void FireLightningGun::LateUpdate() {
  if (!isLightningGunFire) return;
  eng::GameObject* target = LiveTarget();
  NormalTurretCtrl* turret = normalTurretCtrl.get();
  if (!target || !turret) return;
  turret->TurretRotate(target->transform(), turret->muzzle);

  bool open = false;
  // The name counts only for a gun whose layer has no enemy layer; a station battery on a combat
  // layer goes through the shared gate like other guns.
  if (ship_links::EnemyLayer(gameObject()->layer) >= 0) {
    open = GateOpen(*turret, targetLayer, true, hit);
  } else if (IsStationLaser() && turret->muzzle) {
    const eng::Transform* muzzle = turret->muzzle.get();
    // The ray is as long as the shot's reach: a lifeTime of 2 and a flySpeed of 50 give 100 units.
    if (eng::Physics::Raycast(muzzle->position(), muzzle->forward(), hit, turret->lifeTime * turret->flySpeed,
                              targetLayer)) {
      const int met = hit.gameObject()->layer;
      open = met == ship_links::LayerAttacckA() || met == ship_links::LayerAttacckB() ||
             met == ship_links::LayerShield();
    }
  }
  const ShipDateX* ship = lightningShipdatex.get();
  if (open && ship && CanPay(*ship, StarCost(*turret))) StartLightningFire();
}

void FireLightningGun::StartLightningFire() {
  const NormalTurretCtrl* turret = normalTurretCtrl.get();
  // isFire is tested as well as the interval, because the beams may still be out when fireInterval
  // has passed.
  if (!turret || isFire || eng::Time::time - lastFireTime < turret->fireInterval) return;
  for (const auto& beam : bulletList) {
    if (BulletBase* b = beam.get()) {
      // The launch data must be in place before OnLightningStart, so that the beam starts with the
      // turret's present values.
      b->launch = BulletBase::CopyLaunch(*turret, lightningShipdatex);
      b->OnLightningStart();
    }
  }
  isFire = true;
  lastFireTime = eng::Time::time;
}

void FireLightningGun::OnEndLightningFire() { isFire = false; }
