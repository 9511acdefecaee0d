// The base of every projectile, and the home of the one damage rule that every weapon applies.
//
// A shot copies what it needs of its launcher when it is fired (damages, star, level, speed, life,
// the firing ship and the effect pools), so a launcher that is destroyed while its shots fly (its
// ship died) leaves them to finish their flight or expire; they never read it again.
//
// The rule: a hit on the layer "shield" ripples the shield and drains it by shield_damge × k; any
// other hit takes shipArmo_damge × k off the hull of the object met if it carries a ShipDateX,
// where k = star × (level × 0.1 + 1). A hit that would empty the hull leaves it as it is, marks the
// ship dead and reports the kill once, however many hits land in the same step.
#pragma once
#include "engine/math/Vector.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/GameObject.h"
#include "engine/time/MonoBehaviour.h"

class NormalTurretCtrl;
class Pool;
class PoolObject;
class ShipDateX;

class BulletBase : public eng::MonoBehaviour {
  ENG_COMPONENT(BulletBase)
 public:
  struct Launch {
    float shield_damge = 0;
    float shipArmo_damge = 0;
    int weapon_star = 0;
    int weapon_Lvnum = 0;
    float flySpeed = 0;  // scene units per second
    float lifeTime = 0;  // seconds
    eng::Ref<ShipDateX> fireShip;  // may be gone by the time the shot lands
    eng::Ref<Pool> boomPool;       // impact effects, or none
    eng::Ref<Pool> audioPool;      // impact sounds, or none
  };
  Launch launch;  // set by the launcher before OnStart

  static Launch CopyLaunch(const NormalTurretCtrl& record, eng::Ref<ShipDateX> fireShip);

  virtual void OnStart() {}
  virtual void OnEnd() {}
  virtual void OnLightningStart() {}

  // Base damage × star × (level × 0.1 + 1), in single precision as the sheets show it.
  static float Damage(float base, int star, int level);
  // Step 1 of the rule: a hit on the shield object `shieldOb` at `point`.
  static void ShieldHit(const Launch& shot, eng::GameObject* shieldOb, const eng::Vector3& point);
  // Step 2: a hit on anything else.
  static void HullHit(const Launch& shot, eng::GameObject* hitgb);

 protected:
  // One step of straight flight: forward by flySpeed × time, looking for anything on `mask` on the
  // way and one unit beyond. The look covers the whole step, not just the unit ahead of where the
  // shot lands: a shot moves 6 to 15 units a step and would otherwise pass through most hulls.
  // What it meets keeps the shot's hit mark, if the shot leaves one (BulletDirt).
  bool Advance(float time, int mask, eng::RaycastHit& hit);
  // Back to the pool it came from; a projectile made outside a pool is switched off instead.
  void BackToPool();
  // An impact effect (and, on the flagship, an impact sound) from the shot's pools.
  void Impact(const eng::Vector3& point, bool withSound, eng::GameObject* hitgb) const;
};
