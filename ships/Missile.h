// A missile: a pooled projectile that flies one of three ways, chosen by its launcher. Unguided, it
// flies straight with a long look-ahead, pushes the bodies around where it bursts and ends when its
// life runs out. Guided, it turns toward its target; predictive, toward the point where it would
// meet the target at its present speed. A steering missile has no life limit: it flies until it
// hits something or its target is gone, and then it bursts where it is without damage.
//
// Like the shells it copies its launcher's numbers at launch, so it finishes its flight after the
// launcher has died. targetLastPos survives into the next flight of the same pooled missile, so the
// first prediction of a flight reads the last position of the previous target.
#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Transform.h"
#include "ships/BulletBase.h"

class FireMissle;
class PoolObject;

class Missile : public BulletBase {
  ENG_COMPONENT(Missile)
 public:
  enum class MissileType { Unguided = 0, Guided = 1, Predictive = 2 };

  static constexpr float kPushForce = 100;  // the blast of an unguided missile
  static constexpr float kPushRadius = 5;   // scene units

  eng::Ref<FireMissle> fireMissle;  // the launcher; never read in flight, it may be gone
  float MissleLifetime = 0;         // seconds; only an unguided missile runs out
  eng::Ref<eng::Transform> target;
  int layerMask = 0;  // what the look-ahead ray and the blast meet
  bool showDebug = false;
  MissileType missileType = MissileType::Unguided;
  float RaycastAdvance = 2;  // look-ahead of an unguided missile, in flight steps
  float timer = 0;           // seconds flown
  eng::Vector3 targetLastPos;
  eng::Vector3 step;  // this physics step's displacement
  eng::Vector3 predictivePos;
  eng::RaycastHit hit;
  eng::Ref<PoolObject> poolObject;
  float rotateMissileSpeed = 0;  // steering rate, copied from the record at launch

  void Awake() override;
  void FixedUpdate() override;
  // One flight step of `h` seconds.
  void OnFly(float h);
  // Bursts, rings on the player's own flagship, and goes back to the pool.
  void OnHit(eng::Transform* hittrans);
  // The hull part of the damage rule; an emptying hit sets the hull to 0 before the kill is reported.
  void Hit_Damge(eng::GameObject* gb, const eng::RaycastHit& hit);

  // The point to steer at to meet a target that moved from targetLastPos to targetPos in the last
  // physics step; the target itself when there is no meeting ahead.
  static eng::Vector3 TargetPredict(const eng::Vector3& basePos, const eng::Vector3& targetPos,
                                    const eng::Vector3& targetLastPos, float baseVel);
  // The time at which a missile of speed baseVel meets a target at `distance` moving at
  // targetVel; -1 when they never meet or the sum has no finite answer.
  static float GetProjFlightTime(const eng::Vector3& distance, const eng::Vector3& targetVel, float baseVel);

 private:
  void Steer(const eng::Vector3& aim, float h);
  void Push(const eng::Vector3& at) const;
};
