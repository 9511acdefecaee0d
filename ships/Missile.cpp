/*
 * Runs a missile's flight one physics step at a time: check the target, steer, cast a ray ahead,
 * then either burst or move. Speed, damage and pools come from the launch record, so the flight
 * does not need the launcher. OnHit ends a flight by handing the missile back to its pool, which
 * is why OnFly returns without moving it once it has burst. Damage is dealt separately from the
 * burst, so a missile that meets nothing can burst harmlessly.
 */
#include "ships/Missile.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/CaptainDateX.h"
#include "core/Pool.h"
#include "core/PoolObject.h"
#include "core/ShipDateX.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "ships/BulletDirt.h"
#include "ships/FireMissle.h"
#include "ships/ShipLinks.h"

ENG_REGISTER(Missile, BulletBase) {
  t.field("fireMissle", &Missile::fireMissle)
      .field("MissleLifetime", &Missile::MissleLifetime)
      .field("target", &Missile::target)
      .field("layerMask", &Missile::layerMask)
      .field("showDebug", &Missile::showDebug)
      .field("missileType", &Missile::missileType)
      .field("RaycastAdvance", &Missile::RaycastAdvance)
      .field("timer", &Missile::timer)
      .field("targetLastPos", &Missile::targetLastPos)
      .field("step", &Missile::step)
      .field("predictivePos", &Missile::predictivePos)
      .field("poolObject", &Missile::poolObject);
}

void Missile::Awake() { poolObject = GetComponent<PoolObject>(); }

void Missile::FixedUpdate() { OnFly(eng::Time::fixedDeltaTime); }

void Missile::OnFly(float h) {
  eng::Transform* self = transform();
  const eng::Vector3 pos = self->position();
  // This test comes before the missile type is looked at, so an unguided missile also ends when
  // its target is gone.
  eng::Transform* aimAt = ship_links::Live(target);
  if (!aimAt) {
    // No damage, and no sound: what the last look-ahead met may be long gone.
    OnHit(nullptr);
    return;
  }
  const eng::Vector3 t = aimAt->position();
  if (missileType == MissileType::Predictive) {
    // The prediction must read targetLastPos before the next line overwrites it; otherwise the
    // target would seem to stand still and the missile would steer at its present place.
    predictivePos = TargetPredict(pos, t, targetLastPos, launch.flySpeed);
    targetLastPos = t;
    Steer(predictivePos - pos, h);
  } else if (missileType == MissileType::Guided) {
    Steer(t - pos, h);
  }
  const eng::Vector3 forward = self->forward();
  // At speed 150 and a step of 0.02 s this is 3 units: a steering missile then looks 4 units
  // ahead, an unguided one with RaycastAdvance 2 looks 6.
  step = forward * (h * launch.flySpeed);
  const float stepLength = step.magnitude();

  if (missileType != MissileType::Unguided) {
    // The look covers the whole step and one unit beyond: a missile moves several units a step
    // and would otherwise fly through the hulls of drones and small ships.
    if (eng::Physics::Raycast(pos, forward, hit, stepLength + 1.0f, layerMask)) {
      eng::GameObject* met = hit.gameObject();
      // A shield takes the hit through ShieldHit, and the hull damage is skipped.
      if (met->layer == ship_links::LayerShield()) {
        ShieldHit(launch, met, hit.point);
        OnHit(met->transform());
      } else {
        OnHit(met->transform());
        Hit_Damge(met, hit);
      }
      return;
    }
  } else if (eng::Physics::Raycast(pos, forward, hit, stepLength * RaycastAdvance, layerMask)) {
    eng::GameObject* met = hit.gameObject();
    const eng::Vector3 at = hit.point;
    OnHit(met->transform());
    Push(at);
    Hit_Damge(met, hit);
    return;
  } else if (timer >= MissleLifetime) {
    // Reached only when the ray met nothing, so a hit on the last step of its life still counts.
    OnHit(nullptr);
    return;
  }
  self->set_position(pos + step);
  timer += h;
}

void Missile::Steer(const eng::Vector3& aim, float h) {
  // A zero vector has no direction to look along, so the missile keeps its heading.
  if (aim.sqrMagnitude() <= 0) return;
  eng::Transform* self = transform();
  // The share of the remaining turn made in this step: a rate of 3 over 0.02 s gives 0.06. The
  // turn therefore slows as the missile lines up, and the upper bound of 1 stops it from
  // overshooting.
  const float f = std::clamp(h * rotateMissileSpeed, 0.0f, 1.0f);
  self->set_rotation(eng::Quaternion::Lerp(self->rotation(), eng::Quaternion::LookRotation(aim), f));
}

void Missile::Push(const eng::Vector3& at) const {
  std::vector<eng::Rigidbody*> pushed;
  for (eng::Collider* c : eng::Physics::OverlapSphere(at, kPushRadius, layerMask)) {
    eng::Rigidbody* body = c ? c->attachedRigidbody() : nullptr;
    // A body with several colliders appears once for each of them but must be pushed only once.
    if (!body || std::find(pushed.begin(), pushed.end(), body) != pushed.end()) continue;
    pushed.push_back(body);
    body->AddExplosionForce(kPushForce, at, kPushRadius);
  }
}

void Missile::OnHit(eng::Transform* hittrans) {
  const eng::Vector3 at = transform()->position();
  if (Pool* booms = launch.boomPool.get()) {
    if (PoolObject* boom = booms->Spawn()) {
      boom->transform()->set_position(at);
      boom->OnDesSpawned();
    }
  }
  const ShipDateX* struck = hittrans ? hittrans->gameObject()->GetComponent<ShipDateX>() : nullptr;
  const CaptainDateX* captain = struck ? struck->ShipDateX_captainer.get() : nullptr;
  // The sound needs a ShipDateX on the struck object itself and captain 0 behind it; other hits,
  // and bursts without a hit, are silent.
  if (captain && captain->captainDateX_Id == 0) {
    if (Pool* sounds = launch.audioPool.get()) {
      if (PoolObject* sound = sounds->Spawn()) {
        sound->transform()->set_position(at);
        sound->OnDesSpawned();
      }
    }
  }
  // Reset before pooling, so the next flight of this object starts with its full life.
  timer = 0;
  BackToPool();
}

void Missile::Hit_Damge(eng::GameObject* gb, const eng::RaycastHit& where) {
  if (BulletDirt* dirt = GetComponent<BulletDirt>()) dirt->BulletHitDealDirt(where);
  ShipDateX* ship = gb ? gb->GetComponent<ShipDateX>() : nullptr;
  // A ship already dead takes no more damage, so its death is not reported again from here.
  if (!ship || ship->isShipdie) return;
  const float d = Damage(launch.shipArmo_damge, launch.weapon_star, launch.weapon_Lvnum);
  // Damage equal to the hull kills: with 50 left, a hit of 30 leaves 20 and a hit of 50 falls
  // through to the kill.
  if (ship->ShipDateX_NowHP > d) {
    ship->ShipDateX_NowHP -= d;
    return;
  }
  ship->ShipDateX_NowHP = 0;
  ship->isShipdie = true;
  ship_links::ReportShipDie(launch.fireShip.get(), gb);
}

eng::Vector3 Missile::TargetPredict(const eng::Vector3& basePos, const eng::Vector3& targetPos,
                                    const eng::Vector3& targetLastPos, float baseVel) {
  // A target that moved 0.4 units in a 0.02 s step counts as flying 20 units a second.
  const eng::Vector3 v = (targetPos - targetLastPos) / eng::Time::fixedDeltaTime;
  const float t = GetProjFlightTime(targetPos - basePos, v, baseVel);
  return t > 0 ? targetPos + v * t : targetPos;
}

// Solves |distance + targetVel * t| = baseVel * t, a quadratic in t. For a target 100 ahead
// receding at 30 and a missile at 50, a is -1600, b 6000 and c 10000; the root of q is 10000, so t
// is 20000 / 4000 = 5 s, when both are 250 units out.
float Missile::GetProjFlightTime(const eng::Vector3& distance, const eng::Vector3& targetVel, float baseVel) {
  const float a = eng::Vector3::Dot(targetVel, targetVel) - baseVel * baseVel;
  const float b = 2 * eng::Vector3::Dot(targetVel, distance);
  const float c = eng::Vector3::Dot(distance, distance);
  const float q = b * b - 4 * a * c;
  if (q <= 0) return -1;
  // A target receding at exactly the missile's speed makes this 0; the quotient would be infinite.
  const float denominator = std::sqrt(q) - b;
  if (denominator == 0) return -1;
  // The result can be negative without being -1: if that target recedes at 60, the denominator is
  // -2000 and t is -10. Callers must therefore test for a time above 0.
  return 2 * c / denominator;
}
