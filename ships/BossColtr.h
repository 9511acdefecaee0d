// The boss: one large ship placed in the campaign scene that fights the fleet while the flagship is
// within 800 units. Its check runs on the clock's boss broadcast (Event_Boss_StartFire), which the
// scene's WorldEventSchedule sends. Each start refills it, fills every built bay with drones of a
// random type (1 to 7), sets it on the fleet, gives it a new marker and plays "Boss-LOOP" once;
// each end takes the fleet out of battle and fades the music, while the boss itself stays at war
// where it is: its guns may still turn after the fleet, its autopilot lets the fleet go (it would
// otherwise follow the ship it fought across the system and start its fight again wherever it
// caught up with the fleet).
//
// While the fight runs each check sets the boss on a new fleet ship when the one it fought is gone
// or hidden (a dead escort), sets the fleet on the boss again when a pursuit that ended meanwhile
// took it out of battle, and ends the fight as a far check does, fleet out of battle and boss at
// its post, once neither side has had a shot left for ShipManager::kSpentGrace (no pursuit being
// under way). The boss then counts as fighting until the flagship is beyond 800 units, so
// no new fight (which would refill both sides) starts on the spot.
#pragma once
#include <any>
#include <string>
#include <vector>

#include "engine/time/MonoBehaviour.h"
#include "ships/ShipManager.h"

class ShipDateX;
class ShipEquip;

class BossColtr : public eng::MonoBehaviour {
  ENG_COMPONENT(BossColtr)
 public:
  static constexpr float kFightDistance = 800;  // scene units

  eng::Ref<ShipDateX> bossShipdate;
  eng::Ref<ShipEquip> boosEquip;
  std::vector<eng::Ref<ShipDateX>> bosslist;  // the boss alone, as an encounter's list
  bool isbossFire = false;

  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

  // The distance check; the payload is ignored.
  void CheckPtoTdistan(const std::any& ob);
  // Handler of Event_gameWarType_endWar: after "playerDie" the fleet is not taken on again before
  // the fight ends (the wreck, shown again where it died until the fleet is put back at its station,
  // would be brought home at war).
  void FleetLost(const std::any& obs);
  void CreateEnemyFirePlayer();
  void DestroyEnemyFirePlayer();

  // What a boss needs of the content, one message per fault naming `file`, the object and the
  // field: its ship record and anatomy, a ship tagged "Boss" and a captain for that ship.
  static std::vector<std::string> CheckContent(const std::string& file, const BossColtr& boss);

 private:
  // A check within 800 units while the fight runs.
  void KeepFighting();
  bool reported_ = false;
  bool fleetOut_ = false;   // the fight ended with the flagship still within 800 units
  bool fleetLost_ = false;  // the flagship was lost during the fight
  ShipManager::SpentWatch spent_;
};
