/*
 * Varies an object's scale and roll on each enable, each behind its own switch. Awake runs before
 * the first OnEnable, so the starting scale is known by then.
 */
#include "ships/Randomize.h"

#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"
#include "engine/time/Random.h"

ENG_REGISTER(Randomize, eng::MonoBehaviour) {
  t.field("RandomScale", &Randomize::RandomScale)
      .field("RandomRotation", &Randomize::RandomRotation)
      .field("MinScale", &Randomize::MinScale)
      .field("MaxScale", &Randomize::MaxScale)
      .field("MinRotation", &Randomize::MinRotation)
      .field("MaxRotaion", &Randomize::MaxRotaion);
}

void Randomize::Awake() { startScale = transform()->localScale(); }

void Randomize::OnEnable() {
  eng::Transform* t = transform();
  // Scaling from startScale keeps draws from compounding: from 2, a draw of 1.5 gives 3 and a
  // later 0.5 gives 1, not 1.5.
  if (RandomScale) t->set_localScale(startScale * eng::Random::Range(MinScale, MaxScale));
  if (RandomRotation)
    t->set_rotation(t->rotation() * eng::Quaternion::Euler({0, 0, eng::Random::Range(MinRotation, MaxRotaion)}));
}
