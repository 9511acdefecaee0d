/*
 * Adds the same amount to each axis every frame: 0.2 at 0.02 s, so about five frames from scale 1.
 */
#include "ships/ShipUpEffect.h"

#include "engine/scene/World.h"
#include "engine/time/Time.h"

ENG_REGISTER(ShipUpEffect, eng::MonoBehaviour) {}

void ShipUpEffect::Update() {
  eng::Vector3 s = transform()->localScale();
  const float grow = kGrowth * eng::Time::deltaTime;
  s = {s.x + grow, s.y + grow, s.z + grow};
  transform()->set_localScale(s);
  if (s.x >= kGone) eng::World::Destroy(gameObject());
}
