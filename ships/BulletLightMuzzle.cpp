/*
 * Registers the one damage field, so that templates can carry it.
 */
#include "ships/BulletLightMuzzle.h"

ENG_REGISTER(BulletLightMuzzle, eng::MonoBehaviour) {
  t.field("bulletLightMuzzledeamgeNum", &BulletLightMuzzle::bulletLightMuzzledeamgeNum);
}
