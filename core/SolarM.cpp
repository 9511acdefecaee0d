/*
 * Registers SolarM's fields with the engine's type system under their own names, so that a solar
 * system's record can be authored in scene data; there is no logic here.
 */
#include "core/SolarM.h"

ENG_REGISTER(SolarM, void) {
  t.field("solarMID", &SolarM::solarMID)
      .field("solarCNname", &SolarM::solarCNname)
      .field("endPosOb", &SolarM::endPosOb)
      .field("sunOb", &SolarM::sunOb)
      .field("movePosList", &SolarM::movePosList)
      .field("shipIdlist", &SolarM::shipIdlist)
      .field("solarEnemyNum", &SolarM::solarEnemyNum)
      .field("solarInerLv", &SolarM::solarInerLv)
      .field("solarBossId", &SolarM::solarBossId)
      .field("solarShieldLv", &SolarM::solarShieldLv)
      .field("solarHpLv", &SolarM::solarHpLv)
      .field("solarCatchShipLv", &SolarM::solarCatchShipLv);
}
