// The hit marks a projectile kind leaves on a hull: a mark of HitRadius world units with its dirt,
// burn, heat and clip, written into the hull's ShipShaderDirt at the point where the shot landed.
//
// The hit collider is a ship's root, while the marks belong to its hull body (the child with the
// renderer), so the marks are looked for on the collider's object first and then below it. A hit on
// anything without marks (a shield, a station, a rock) leaves none.
#pragma once
#include "engine/physics/RaycastHit.h"
#include "engine/time/MonoBehaviour.h"

class BulletDirt : public eng::MonoBehaviour {
  ENG_COMPONENT(BulletDirt)
 public:
  bool DebugMode = false;     // logs every mark it leaves
  bool ShowOnGuiInfo = true;  // nothing in the game reads it
  float HitRadius = 0;        // world units
  float Dirt = 1;
  float BurnWith = 1;  // the mark's burn
  float BurnTime = 1;  // the mark's heat
  float Clip = 0.7f;   // the share of the radius drawn at full strength

  void BulletHitDealDirt(const eng::RaycastHit& hit);
};
