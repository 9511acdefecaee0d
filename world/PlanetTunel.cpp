/*
 * Registers the marker's picture and name as fields, without behaviour.
 */
#include "world/PlanetTunel.h"

ENG_REGISTER(PlanetTunel, eng::MonoBehaviour) {
  t.field("planetTunelSprite", &PlanetTunel::planetTunelSprite).field("planetTunelENName", &PlanetTunel::planetTunelENName);
}
