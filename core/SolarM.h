// One solar system: its id, name, arrival point and sun, the designs its pursuit attackers are
// drawn from and how they are scaled, and the rank needed to enter it. Held by the system's
// arrival point (SolarSolt.solarHell) and authored in the scene, never in the design data.
//
// shipIdlist and solarBossId are read as indexes into the ship table; the design data keeps
// index and design id equal, so either reading names the same design.
#pragma once
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/TypeInfo.h"

class SolarM {
 public:
  ENG_RECORD(SolarM)

  int solarMID = -1;  // system id, matched against ShipManager.laststationID
  std::string solarCNname;
  eng::Ref<eng::GameObject> endPosOb;  // the arrival point, linked when the scene starts
  eng::Ref<eng::GameObject> sunOb;     // the sun, linked when the scene starts
  std::vector<eng::Ref<eng::GameObject>> movePosList;
  std::vector<int> shipIdlist;  // designs of the system's attackers
  int solarEnemyNum = 0;        // attackers per pursuit attack
  int solarInerLv = 0;          // rank needed to enter
  int solarBossId = 0;          // design of the system's flagship draw
  float solarShieldLv = 0;      // shield multiplier of the attackers
  float solarHpLv = 0;          // hull multiplier of the attackers
  int solarCatchShipLv = 0;     // capture factor

  SolarM() = default;
  SolarM(int id, std::string name, eng::Ref<eng::GameObject> endPos, eng::Ref<eng::GameObject> sun,
         int enemyNum, int inerLv)
      : solarMID(id), solarCNname(std::move(name)), endPosOb(endPos), sunOb(sun), solarEnemyNum(enemyNum),
        solarInerLv(inerLv) {}

  // A shallow copy: the lists are copied, the objects they name are shared.
  SolarM Clone() const { return *this; }
};
