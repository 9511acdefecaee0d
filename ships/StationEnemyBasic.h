// A hostile station: an armed station body under a captain object, which looks for the flagship
// every 5 s (the first look 2 s after the scene starts). Within 700 units it shows the banner
// "进入禁地：" with its name, turns its guns on the flagship and sends five raiders from its design
// data; beyond 1000 units it removes them, takes the fleet out of battle and fades the music out.
// Between the two a running fight goes on and none starts; outside a pursuit each check sets the
// fleet again on the raiders left, since a raider's death (or a pursuit's end) ends the fleet's
// fight, and each check sets a raider whose foe is gone or hidden (a dead escort) on a new fleet
// ship. Once neither side (raiders and batteries, fleet) has had a shot left for
// ShipManager::kSpentGrace, outside a pursuit, the raiders withdraw as at a far check; the fight
// then counts as running, with no new raiders, until the flagship is beyond 1000 units.
//
// The raiders' records are one list shared by every hostile station
// (ShipManager.Basic_jieluezheShipDateXArray): a station's fight engages and, at its end, removes
// the raiders of every station.
//
// A raider captured into the player's fleet is the player's ship from then on: every step that
// engages, marks or removes raiders drops it from the raiders' lists and leaves it alone.
//
// When the flagship is lost the station looks next a full check later: the wreck, shown again
// where it died for the two seconds before the fleet is put back at its station, is not taken on
// again (that fight would follow the fleet home and keep it from docking).
#pragma once
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/time/MonoBehaviour.h"
#include "ships/ShipManager.h"

class GameDateManager;
class ShipDateX;
class ShipM;
class CaptainM;

class StationEnemyBasic : public eng::MonoBehaviour {
  ENG_COMPONENT(StationEnemyBasic)
 public:
  static constexpr int kRaiders = 5;
  static constexpr float kEnterDistance = 700;  // scene units
  static constexpr float kLeaveDistance = 1000;
  static constexpr float kFirstCheck = 2;  // seconds
  static constexpr float kCheckInterval = 5;

  float timer = kFirstCheck;  // seconds to the next distance check
  bool isfightPlayer = false;
  eng::Ref<ShipDateX> stationEnemyshipdx;  // the armed body, found when the station starts
  int stationEnemyCaptainID = 0;           // the captain template whose ship design the raiders fly
  std::vector<eng::Ref<eng::GameObject>> tcaptainerlist;  // the raiders' captain objects
  std::string dengousString;
  eng::Ref<ShipDateX> atckplayershipdx;
  std::shared_ptr<eng::Sprite> enemyBasicSp;  // the station's picture on the warp list

  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;
  void FixedUpdate() override;
  // Handler of Event_gameWarType_endWar: "playerDie" puts the next check a full interval off.
  void FleetLost(const std::any& obs);

  void ShipEnterStation();
  void CreateEnemyFirePlayer();
  void DestroyEnemyFirePlayer();

  // The raiders' captain template and ship design for `captainId`: the first captain of
  // tempCaptainDataArray with that id whose ship id names a design; false when there is none.
  static bool RaiderDesign(const GameDateManager& data, int captainId, const CaptainM** captain, const ShipM** design);
  // What a station needs of the content, one message per fault naming `file`, the object and the
  // field: its captain and armed body, a body tagged "BossStation", raider captains for all five
  // raiders and a raider design for stationEnemyCaptainID.
  static std::vector<std::string> CheckContent(const std::string& file, const StationEnemyBasic& station,
                                               const GameDateManager& data);

 private:
  // A check within 1000 units while the fight runs.
  void KeepFighting(ShipManager& ships);
  // Drops raiders that are gone or captured from the shared list and this station's captains.
  void DropLostRaiders();
  void Report(const std::string& what);
  bool reported_ = false;
  bool fleetOut_ = false;  // the raiders withdrew with the flagship still within 1000 units
  ShipManager::SpentWatch spent_;
};
