// A damage figure that some beam templates carry beside their muzzle glow; nothing reads it.
#pragma once
#include "engine/time/MonoBehaviour.h"

class BulletLightMuzzle : public eng::MonoBehaviour {
  ENG_COMPONENT(BulletLightMuzzle)
 public:
  float bulletLightMuzzledeamgeNum = 0;
};
