/*
 * Passes a projectile's hit on to the marks of the hull it met. It keeps no state of its own
 * between hits; the registered fields describe the mark.
 */
#include "ships/BulletDirt.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "ships/ShipShaderDirt.h"

ENG_REGISTER(BulletDirt, eng::MonoBehaviour) {
  t.field("DebugMode", &BulletDirt::DebugMode)
      .field("ShowOnGuiInfo", &BulletDirt::ShowOnGuiInfo)
      .field("HitRadius", &BulletDirt::HitRadius)
      .field("Dirt", &BulletDirt::Dirt)
      .field("BurnWith", &BulletDirt::BurnWith)
      .field("BurnTime", &BulletDirt::BurnTime)
      .field("Clip", &BulletDirt::Clip);
}

void BulletDirt::BulletHitDealDirt(const eng::RaycastHit& hit) {
  eng::GameObject* met = hit.gameObject();
  if (!met) return;
  ShipShaderDirt* marks = met->GetComponentInChildren<ShipShaderDirt>();  // the object itself first
  if (!marks) return;
  // The point is turned into the marks' local space, so it names a place on the hull that still
  // holds after the ship moves or turns. HitRadius is passed on unconverted, in world units.
  const eng::Vector3 local = marks->transform()->InverseTransformPoint(hit.point);
  marks->ShipBeBulletHit(local, HitRadius, Dirt, BurnWith, BurnTime, Clip);
  if (DebugMode)
    eng::Log::Info(eng::Format("%s marks \"%s\" at (%.2f, %.2f, %.2f), radius %.2f", name().c_str(),
                               marks->name().c_str(), local.x, local.y, local.z, HitRadius));
}
