// The root of the docked-station screens. Docking hands it the station (its market state and its
// StationContrl) and opens the menu with DoInitBanner; every service screen has a show and a hide
// here and speaks through BannerText, the station's speech line. The two station fields stay set
// after leaving until the next docking.
#pragma once
#include <string>
#include <vector>

#include "engine/time/MonoBehaviour.h"

class ArmyInfoUI;
class EquipmentUI;
class JiaochengUI;
class MuenUI;
class ShipDateX;
class ShipUI;
class StationBussinessUI;
class StationContrl;
class StationDateX;
class StationFighterUI;
class StationbannerUI;
class TunnelUI;

class ShipStationUI : public eng::MonoBehaviour {
  ENG_COMPONENT(ShipStationUI)
 public:
  eng::Ref<ShipDateX> stationPlayerChooseShipdatex;
  eng::Ref<StationDateX> stationPlayerChoosStationdatex;    // the docked station's market state
  eng::Ref<StationContrl> stationPlayerChoosStationContrl;  // the docked station
  eng::Ref<StationFighterUI> stationFighterUI;
  eng::Ref<StationbannerUI> stationBannerUI;  // the menu
  eng::Ref<StationBussinessUI> stationBussinessUI;
  eng::Ref<TunnelUI> tunnelUI;
  eng::Ref<ShipUI> shipUI;
  eng::Ref<EquipmentUI> equipmentUI;
  eng::Ref<ArmyInfoUI> armyInfoUI;
  eng::Ref<MuenUI> muenUI;
  eng::Ref<JiaochengUI> jiaochengUI;  // the first flight's talk panel

  // A scene with an in-game menu must name it in muenUI (the settings panel closes through it):
  // one message naming `file` (the scene), the screens' object and the field when it does not.
  static std::vector<std::string> CheckContent(const std::string& file, const ShipStationUI& screens);

  // Rewrites the speech line over 1 s from its first character on (a rich-text tag is one step).
  void BannerText(const std::string& text);

  // Opens the menu with the entries the docked station's flags allow.
  void DoInitBanner();
  void DoDisInitBanner();
  void DoInitStationTunnel();
  void DoDisInitStationTunnel();
  void DoInitBussiness();
  // Also drops the market's choices and refills both grids, so the next visit starts fresh.
  void DoDisInitBussiness();
  void DoInitEquip();
  void DoDisInitEquip();
  void DoInitArmyInfo();
  void DoDisInitArmyInfo();
  void DoInitShipUI();
  void DoDisInitShipUI();
  void DoDisInitStationPlayerFitghter();
  // Closes the AI centre as above and forgets its selections (the centre opens through its own
  // operations).
  void DoInitStationPlayerFitghter();
};
