/*
 * Carries out the shared work of projectiles: copying launch values, flying a step, applying
 * damage, showing the impact and going back to the pool. Advance reports what the shot met and
 * leaves a hit mark, but applies no damage; that is left to ShieldHit and HullHit, which are
 * static and work from a Launch alone. Both scale their base value through Damage, so star and
 * level count alike for shield and hull.
 */
#include "ships/BulletBase.h"

#include "core/Pool.h"
#include "core/PoolManager.h"
#include "core/PoolObject.h"
#include "core/ShipDateX.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Layers.h"
#include "engine/time/Random.h"
#include "ships/BulletDirt.h"
#include "ships/Forcefield_Mobile.h"
#include "ships/NormalTurretCtrl.h"
#include "ships/ShipLinks.h"

ENG_REGISTER(BulletBase, eng::MonoBehaviour) {}

// The two effect pools stay empty here; Impact skips the effect or the sound whose pool is not
// set.
BulletBase::Launch BulletBase::CopyLaunch(const NormalTurretCtrl& record, eng::Ref<ShipDateX> fireShip) {
  Launch shot;
  shot.shield_damge = record.shield_damge;
  shot.shipArmo_damge = record.shipArmo_damge;
  shot.weapon_star = record.weapon_star;
  shot.weapon_Lvnum = record.weapon_Lvnum;
  shot.flySpeed = record.flySpeed;
  shot.lifeTime = record.lifeTime;
  shot.fireShip = fireShip;
  return shot;
}

// For example, base 100 at star 3 and level 5 gives 300 × 1.5 = 450. A star of 0 gives no damage
// at any level.
float BulletBase::Damage(float base, int star, int level) {
  return (base * static_cast<float>(star)) * (static_cast<float>(level) * 0.1f + 1.0f);
}

void BulletBase::ShieldHit(const Launch& shot, eng::GameObject* shieldOb, const eng::Vector3& point) {
  Forcefield_Mobile* field = shieldOb ? shieldOb->GetComponent<Forcefield_Mobile>() : nullptr;
  if (!field) return;
  field->OnHitShield(point, 0.3f);
  field->OnHitDemage(Damage(shot.shield_damge, shot.weapon_star, shot.weapon_Lvnum));
}

void BulletBase::HullHit(const Launch& shot, eng::GameObject* hitgb) {
  ShipDateX* ship = hitgb ? hitgb->GetComponent<ShipDateX>() : nullptr;
  if (!ship) return;
  const float d = Damage(shot.shipArmo_damge, shot.weapon_star, shot.weapon_Lvnum);
  // The comparison is strict, so damage equal to the remaining hull kills: 450 against 450 leaves
  // the hull figure at 450 and sets isShipdie. That flag, not the hull figure, tells that a ship
  // is dead.
  if (ship->ShipDateX_NowHP > d) {
    ship->ShipDateX_NowHP -= d;
    return;
  }
  if (ship->isShipdie) return;
  // Set before the report, so that a further deadly hit stops at the test above and the kill is
  // not reported twice.
  ship->isShipdie = true;
  ship_links::ReportShipDie(shot.fireShip.get(), hitgb);
}

bool BulletBase::Advance(float time, int mask, eng::RaycastHit& hit) {
  eng::Transform* t = transform();
  const eng::Vector3 from = t->position();
  const eng::Vector3 forward = t->forward();
  const float step = launch.flySpeed * time;
  // The shot moves before the cast, which therefore starts from the saved position. At speed 500
  // and a time of 0.02 the step is 10 units and the look 11. After a hit the shot may already
  // stand past the surface, so the place of impact is hit.point.
  t->set_position(from + forward * step);
  if (!eng::Physics::Raycast(from, forward, hit, step + 1.0f, mask)) return false;
  if (BulletDirt* dirt = GetComponent<BulletDirt>()) dirt->BulletHitDealDirt(hit);
  return true;
}

void BulletBase::BackToPool() {
  PoolObject* pooled = GetComponent<PoolObject>();
  PoolManager* manager = PoolManager::Instance().get();
  // Switching off is the fallback for each way this can fail: no PoolObject, no manager, no pool
  // of that name, or a pool that refuses the object.
  if (Pool* pool = pooled && manager ? manager->Find(pooled->poolName).get() : nullptr; pool && pool->DesSpawn(pooled))
    return;
  gameObject()->SetActive(false);
}

void BulletBase::Impact(const eng::Vector3& point, bool withSound, eng::GameObject* hitgb) const {
  if (Pool* booms = launch.boomPool.get()) {
    if (PoolObject* boom = booms->Spawn()) {
      boom->transform()->set_position(point);
      boom->OnDesSpawned();
    }
  }
  if (!withSound || !hitgb || !hitgb->GetComponent<ShipDateX>() || !ship_links::IsFlagship(hitgb)) return;
  Pool* sounds = launch.audioPool.get();
  PoolObject* sound = sounds ? sounds->Spawn() : nullptr;
  if (!sound) return;
  sound->transform()->set_position(point);
  if (auto* source = sound->GetComponent<eng::AudioSource>()) {
    source->clip = ship_links::TurnClip(eng::Random::Range(0, 4));
    source->volume = eng::Random::Range(0.1f, 0.5f);
    source->Play();
  }
  sound->OnDesSpawned();
}
