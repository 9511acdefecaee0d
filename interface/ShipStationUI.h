// The docked-station screens. Docking hands it the station (its market state and its
// StationContrl) and opens the menu with DoInitBanner; the services fill in the screens.
#pragma once
#include "engine/time/MonoBehaviour.h"

class EquipmentUI;
class ShipDateX;
class ShipUI;
class StationBussinessUI;
class StationContrl;
class StationDateX;
class StationbannerUI;

class ShipStationUI : public eng::MonoBehaviour {
  ENG_COMPONENT(ShipStationUI)
 public:
  eng::Ref<ShipDateX> stationPlayerChooseShipdatex;
  eng::Ref<StationDateX> stationPlayerChoosStationdatex;    // the docked station's market state
  eng::Ref<StationContrl> stationPlayerChoosStationContrl;  // the docked station
  eng::Ref<StationbannerUI> stationBannerUI;                // the menu
  eng::Ref<StationBussinessUI> stationBussinessUI;
  eng::Ref<ShipUI> shipUI;
  eng::Ref<EquipmentUI> equipmentUI;

  // Opens the station menu with the entries the docked station's flags allow.
  void DoInitBanner();
};
