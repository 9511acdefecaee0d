/*
 * Supplies the steps a gun's frame is built from: turn to the target, check energy and reload
 * time, cast a ray along the muzzle, then pay and launch a pooled projectile. Pools are passed
 * around by name, and an empty name stands for no pool. The caller owns the reload time and the
 * muzzle index, which FireShot updates through references. The const queries use a cached look-up
 * of the turret record and the ship instead.
 */
#include "ships/FireBase.h"

#include "core/Pool.h"
#include "core/PoolManager.h"
#include "core/ShipDateX.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"
#include "ships/BulletBase.h"
#include "ships/NormalTurretCtrl.h"
#include "ships/ShipLinks.h"

ENG_REGISTER(FireBase, eng::MonoBehaviour) { t.field("fire_Target", &FireBase::fire_Target); }

// The name is built from the template's, so guns with the same prefix and template name arrive at
// the same pool name. A failure returns an empty string, which FindPool later turns into null, so
// the gun simply spawns nothing.
std::string FireBase::MakePool(const std::string& prefix, const eng::Ref<eng::GameObject>& templateObj) {
  const eng::GameObject* t = templateObj.get();
  PoolObject* pooled = t ? t->GetComponent<PoolObject>() : nullptr;
  if (!pooled) return {};
  eng::Ref<PoolManager> manager = PoolManager::Create();
  if (!manager) return {};
  const std::string name = prefix + t->name;
  manager->CreatePool(name, pooled, 0, 20, 20);
  return name;
}

eng::Ref<Pool> FireBase::FindPool(const std::string& name) {
  PoolManager* manager = PoolManager::Instance().get();
  return name.empty() || !manager ? nullptr : manager->Find(name);
}

PoolObject* FireBase::SpawnEffect(const std::string& pool, const eng::Vector3& position,
                                  const eng::Quaternion& rotation) {
  Pool* p = FindPool(pool).get();
  PoolObject* obj = p ? p->Spawn() : nullptr;
  if (!obj) return nullptr;
  obj->transform()->set_position(position);
  obj->transform()->set_rotation(rotation);
  // Called after placing, since this starts the object's own return to the pool.
  obj->OnDesSpawned();
  return obj;
}

eng::Ref<eng::Transform> FireBase::NextMuzzle(const std::vector<eng::Ref<eng::Transform>>& muzzles, int& flag,
                                              const eng::Ref<eng::Transform>& fallback) {
  if (muzzles.empty()) return fallback;
  const int n = (int)muzzles.size();
  // The double modulo keeps a negative or outdated flag in range. With 3 muzzles, flag 2 picks
  // entry 2 and stores 0; flag 7 picks entry 1 and stores 2.
  const int at = ((flag % n) + n) % n;
  flag = (at + 1) % n;
  return muzzles[at];
}

// Only places the projectile. It still needs its launch data and OnStart, which FireShot supplies.
BulletBase* FireBase::SpawnShot(const std::string& pool, const eng::Transform& from) {
  Pool* p = FindPool(pool).get();
  PoolObject* shot = p ? p->Spawn() : nullptr;
  BulletBase* bullet = shot ? shot->GetComponent<BulletBase>() : nullptr;
  if (!bullet) return nullptr;
  bullet->transform()->set_position(from.position());
  bullet->transform()->set_rotation(from.rotation());
  return bullet;
}

bool FireBase::GateOpen(const NormalTurretCtrl& turret, int mask, bool shieldCounts, eng::RaycastHit& hit) const {
  const eng::Transform* muzzle = turret.muzzle.get();
  // The range is how far a shot can fly: 2 s at 150 units a second gives 300, and a target beyond
  // that leaves the gate shut.
  return muzzle &&
         LineOpen(muzzle->position(), muzzle->forward(), turret.lifeTime * turret.flySpeed, mask, shieldCounts, hit);
}

bool FireBase::LineOpen(const eng::Vector3& from, const eng::Vector3& direction, float range, int mask,
                        bool shieldCounts, eng::RaycastHit& hit) const {
  const int enemy = ship_links::EnemyLayer(gameObject()->layer);
  // A negative layer means this object has no opposing side, so the gate stays shut without a ray
  // being cast.
  if (enemy < 0 || !eng::Physics::Raycast(from, direction, hit, range, mask)) return false;
  const int met = hit.gameObject()->layer;
  // Only the first hit counts: anything else on the mask that stands in front of an enemy keeps
  // the gate shut.
  return met == enemy || (shieldCounts && met == ship_links::LayerShield());
}

const eng::GameObject* FireBase::GateAlong(const eng::Vector3& from, const eng::Vector3& direction, bool& opens) const {
  // Set first so that the early return below leaves a definite answer.
  opens = false;
  const GateRule gate = Gate();
  const NormalTurretCtrl* turret = Record();
  if (!gate.mask || !turret) return nullptr;
  eng::RaycastHit met;
  opens = LineOpen(from, direction, turret->lifeTime * turret->flySpeed, gate.mask, gate.shieldCounts, met);
  return met.gameObject();
}

bool FireBase::AimAndGate(NormalTurretCtrl* turret, const ShipDateX* ship, bool ready, int mask, bool shieldCounts,
                          eng::RaycastHit& hit) const {
  eng::GameObject* target = LiveTarget();
  if (!target || !turret) return false;
  // Turning comes before the readiness test, so the turret keeps tracking while it reloads or
  // lacks energy.
  turret->TurretRotate(target->transform(), turret->muzzle);
  return ship && ready && GateOpen(*turret, mask, shieldCounts, hit);
}

bool FireBase::AimAndReady(NormalTurretCtrl* turret, const ShipDateX* ship,
                           float (*costOf)(const NormalTurretCtrl&), float lastFireTime, int mask, bool shieldCounts,
                           eng::RaycastHit& hit) const {
  eng::GameObject* target = LiveTarget();
  if (!target || !turret) return false;
  turret->TurretRotate(target->transform(), turret->muzzle);
  // The cheap tests run before the ray. The null check must stay first, because CanPay
  // dereferences the ship.
  if (!ship || !CanPay(*ship, costOf(*turret)) || eng::Time::time - lastFireTime < turret->fireInterval) return false;
  return GateOpen(*turret, mask, shieldCounts, hit);
}

const FireBase::Found& FireBase::Look() const {
  // Both pointers are renewed together, so a record is not paired with a ship from an earlier
  // look-up.
  if (found_.when.Renew()) {
    found_.record = GetComponent<NormalTurretCtrl>();
    found_.ship = GetComponentInParent<ShipDateX>();
  }
  return found_;
}

const NormalTurretCtrl* FireBase::Record() const { return Look().record; }

const ShipDateX* FireBase::Firer() const { return Look().ship; }

bool FireBase::Damaging(const NormalTurretCtrl& turret) { return turret.shield_damge > 0 || turret.shipArmo_damge > 0; }

bool FireBase::HasEnergyShot() const {
  const Found& found = Look();
  const NormalTurretCtrl* turret = found.record;
  const ShipDateX* ship = found.ship;
  return turret && ship && Damaging(*turret) && CanPay(*ship, StarCost(*turret));
}

float FireBase::StarCost(const NormalTurretCtrl& turret) {
  return turret.enrgy_need * static_cast<float>(turret.weapon_star);
}

float FireBase::PlainCost(const NormalTurretCtrl& turret) { return turret.enrgy_need; }

bool FireBase::CanPay(const ShipDateX& ship, float cost) {
  // The first test matters for a free shot: at energy 0 a cost of 0 is still refused. For a cost
  // of 10, energy 10 is enough and 9 is not.
  return ship.ShipDateX_NowEnergy > 0 && ship.ShipDateX_NowEnergy >= cost;
}

const eng::Transform* FireBase::FireShot(NormalTurretCtrl* turret, const eng::Ref<ShipDateX>& ship,
                                         float (*costOf)(const NormalTurretCtrl&),
                                         const std::vector<eng::Ref<eng::Transform>>& muzzles, int& muzzleFlag,
                                         float& lastFireTime, eng::Ref<eng::Transform>& muzzlePos,
                                         const std::string& bulletPool,
                                         const std::function<void(BulletBase&, const NormalTurretCtrl&)>& dress) {
  ShipDateX* payer = ship.get();
  // A shot is allowed once the full interval has passed: with an interval of 2 s and the last shot
  // at 10, time 11.9 is refused and 12 fires.
  if (!turret || !payer || eng::Time::time - lastFireTime < turret->fireInterval) return nullptr;
  // The balance is not tested here, so callers must check the energy before they call.
  payer->ShipDateX_NowEnergy -= costOf(*turret);
  muzzlePos = NextMuzzle(muzzles, muzzleFlag, turret->muzzle);
  lastFireTime = eng::Time::time;
  const eng::Transform* from = muzzlePos.get();
  if (!from) return nullptr;
  if (BulletBase* b = SpawnShot(bulletPool, *from)) {
    // The order matters: dress can adjust the launch data just filled in, and OnStart then begins
    // with both in place.
    b->launch = BulletBase::CopyLaunch(*turret, ship);
    dress(*b, *turret);
    b->OnStart();
  }
  return from;
}
