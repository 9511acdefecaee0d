// The base of every weapon kind: the target it shoots at and three virtual operations that do
// nothing here and that no caller invokes through the base. Each kind is driven by its own fire
// flag and its own per-frame step; the combat toolkit sets the target and the flag. Each kind also
// says whether it has a shot left (HasShot), which the autopilot and the battle manager ask.
//
// It also holds what the gun kinds share: making the pools of their templates, the firing gate (a
// ray along the muzzle that must meet the other side), and spawning pooled effects.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/RaycastHit.h"
#include "engine/scene/GameObject.h"
#include "engine/time/MonoBehaviour.h"
#include "ships/ShipLinks.h"

class BulletBase;
class NormalTurretCtrl;
class Pool;
class PoolObject;
class ShipDateX;

class FireBase : public eng::MonoBehaviour {
  ENG_COMPONENT(FireBase)
 public:
  eng::Ref<eng::GameObject> fire_Target;  // none when unset; a destroyed object counts as none

  virtual void OnFire() {}
  virtual void StartFire() {}
  virtual void EndFire() {}
  // Whether the weapon has a damaging shot left: what its next shot spends (the ship's energy for
  // one shot, a missile) is there. Energy and missiles are not regained in a fight, so a weapon
  // without one stays silent until the next refill. A kind that deals no damage never has one.
  virtual bool HasShot() const { return false; }
  // What this kind's gate would meet first along a line from `from` in the unit `direction`, within
  // the shot's range, and whether that would open it: the autopilot asks it of the line a turret
  // could take. Null when the line meets nothing or the kind has no gate.
  const eng::GameObject* GateAlong(const eng::Vector3& from, const eng::Vector3& direction, bool& opens) const;
  // The gate of this kind's shots: the ray's mask and whether a shield it meets opens the gate.
  struct GateRule {
    int mask = 0;
    bool shieldCounts = false;
  };
  virtual GateRule Gate() const { return {}; }

 protected:
  // fire_Target unless it is gone or going this frame.
  eng::GameObject* LiveTarget() const { return ship_links::Live(fire_Target); }
  // Makes (or finds) the pool "<prefix><template name>" for a template carrying a PoolObject and
  // returns its name; empty when there is no such template.
  static std::string MakePool(const std::string& prefix, const eng::Ref<eng::GameObject>& templateObj);
  static eng::Ref<Pool> FindPool(const std::string& name);
  // An object from the named pool placed at `position` facing `rotation`, sent back after its own
  // delay; null when the pool is missing or empty-handed.
  static PoolObject* SpawnEffect(const std::string& pool, const eng::Vector3& position,
                                 const eng::Quaternion& rotation);
  // The muzzle of the next shot: the entry at `flag`, which then moves on, back to 0 after the last;
  // the turret's own muzzle when the list is empty.
  static eng::Ref<eng::Transform> NextMuzzle(const std::vector<eng::Ref<eng::Transform>>& muzzles, int& flag,
                                             const eng::Ref<eng::Transform>& fallback);
  // A projectile from the named pool at `from`'s position and rotation; null when none comes.
  static BulletBase* SpawnShot(const std::string& pool, const eng::Transform& from);
  // The gate: the first thing a ray from the turret's muzzle meets within the shot's range on
  // `mask` is on the other side (or a shield, when `shieldCounts`). False on any other layer.
  bool GateOpen(const NormalTurretCtrl& turret, int mask, bool shieldCounts, eng::RaycastHit& hit) const;
  // The gate along any line of `range`.
  bool LineOpen(const eng::Vector3& from, const eng::Vector3& direction, float range, int mask, bool shieldCounts,
                eng::RaycastHit& hit) const;
  // Turns the turret to the live target; then, when a shot could leave now (`ready`: the weapon's
  // own checks, made before the ray so that a waiting weapon casts none), whether the gate opens
  // for `ship`. False, without turning, when there is no target or turret; false when there is no
  // ship.
  bool AimAndGate(NormalTurretCtrl* turret, const ShipDateX* ship, bool ready, int mask, bool shieldCounts,
                  eng::RaycastHit& hit) const;
  // AimAndGate for a gun that pays `costOf(turret)` a shot and waits fireInterval after
  // `lastFireTime`: the gate ray is cast only when a shot could leave now, which gives the same
  // shots as gating first and checking after, without a ray every frame while the gun waits.
  bool AimAndReady(NormalTurretCtrl* turret, const ShipDateX* ship, float (*costOf)(const NormalTurretCtrl&),
                   float lastFireTime, int mask, bool shieldCounts, eng::RaycastHit& hit) const;
  // HasShot for a kind that pays enrgy_need × weapon_star a shot from its ship's energy.
  bool HasEnergyShot() const;
  // The weapon's record and the ship it fires from, looked up as the kinds' Start does.
  const NormalTurretCtrl* Record() const;
  const ShipDateX* Firer() const;
  static bool Damaging(const NormalTurretCtrl& turret);
  // What a shot costs: enrgy_need × weapon_star, or enrgy_need alone.
  static float StarCost(const NormalTurretCtrl& turret);
  static float PlainCost(const NormalTurretCtrl& turret);
  // Energy above 0 that covers `cost`.
  static bool CanPay(const ShipDateX& ship, float cost);
  // One shot, unless the last one was less than fireInterval ago: takes costOf(turret) from the
  // ship, moves to the next muzzle and launches a projectile from `bulletPool` there, which `dress`
  // finishes before it starts. Returns the muzzle it left from; null when none fired.
  static const eng::Transform* FireShot(NormalTurretCtrl* turret, const eng::Ref<ShipDateX>& ship,
                                        float (*costOf)(const NormalTurretCtrl&),
                                        const std::vector<eng::Ref<eng::Transform>>& muzzles, int& muzzleFlag,
                                        float& lastFireTime, eng::Ref<eng::Transform>& muzzlePos,
                                        const std::string& bulletPool,
                                        const std::function<void(BulletBase&, const NormalTurretCtrl&)>& dress);

 private:
  // What Record() and Firer() found, kept while a look-up would find the same (nothing has died
  // since, so their addresses stay good).
  struct Found {
    ship_links::LookedUp when;
    const NormalTurretCtrl* record = nullptr;
    const ShipDateX* ship = nullptr;
  };
  const Found& Look() const;
  mutable Found found_;
};
