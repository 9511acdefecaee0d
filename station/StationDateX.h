// A station's market state, on the station's body (the transform StationContrl.stationBody names);
// its parent carries the station's CaptainDateX with funds and stock. Price levels and tax, the
// production level that multiplies every restock, the drones on offer, and the ship the shipyard
// is building with its countdown. A station builds at most one ship at a time.
//
// It answers the clock's world broadcasts: a price change (a new general price level and, up to a
// ceiling, fresh funds) and the three restocks (goods, weapons, drones, each slot by its own draw
// times the production level, with no upper limit), and it runs the shipyard's build timer, which
// keeps falling below 0 until the shipyard collects the ship.
#pragma once
#include <any>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/time/MonoBehaviour.h"

class CaptainDateX;
class ShipDateX;

class StationDateX : public eng::MonoBehaviour {
  ENG_COMPONENT(StationDateX)
 public:
  std::vector<int> stationCap_fighterID_List;   // drone types on offer, 0 none
  std::vector<int> stationCap_fighterNum_List;  // stock per entry, parallel to the ids
  std::string stationName;
  eng::Ref<ShipDateX> buildShipData;  // the ship under construction, empty when none
  float buildshipTimer = 0;           // seconds left; keeps falling below 0
  int productLevel = 1;
  float wujiaPriceLevel = 1;      // general price level
  float wujiaBuyPriceLevel = 1;   // factor on the player's purchases
  float wujiaSellPriceLevel = 1;  // factor on the player's sales
  float wujiaPriceShuishou = 0.1f;  // tax on sales to the station
  eng::Ref<CaptainDateX> stationcaptainM;  // the station's own record, on the parent
  eng::Ref<eng::GameObject> stationFlashstationOB;

  static constexpr float kFundsCeiling = 1e10f;  // no fresh funds above this

  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;
  void Update() override;

  void WujiaPrice(const std::any& payload);
  void StationAddItem(const std::any& payload);
  void StationWeaponItem(const std::any& payload);
  void StationfighterItem(const std::any& payload);
};
