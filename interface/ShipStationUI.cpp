/*
 * Opens the docked station's menu through the shared UI manager and registers the references to
 * the station and its screens as named fields.
 */
#include "interface/ShipStationUI.h"

#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/UIManager.h"
#include "interface/EquipmentUI.h"
#include "interface/ShipUI.h"
#include "interface/StationBussinessUI.h"
#include "interface/StationbannerUI.h"
#include "station/StationDateX.h"
#include "world/StationContrl.h"

ENG_REGISTER(ShipStationUI, eng::MonoBehaviour) {
  t.field("stationPlayerChooseShipdatex", &ShipStationUI::stationPlayerChooseShipdatex)
      .field("stationPlayerChoosStationdatex", &ShipStationUI::stationPlayerChoosStationdatex)
      .field("stationPlayerChoosStationContrl", &ShipStationUI::stationPlayerChoosStationContrl)
      .field("stationBannerUI", &ShipStationUI::stationBannerUI)
      .field("stationBussinessUI", &ShipStationUI::stationBussinessUI)
      .field("shipUI", &ShipStationUI::shipUI)
      .field("equipmentUI", &ShipStationUI::equipmentUI);
}

void ShipStationUI::DoInitBanner() {
  StationbannerUI* menu = stationBannerUI.get();
  UIManager* ui = Singleton::uIManager.get();
  // With no menu set or no UI manager the call does nothing, and the caller gets no sign of it.
  if (!menu || !ui) return;
  // The animated panel is looked up on the menu component's own object, so no separate field holds
  // it.
  ui->UIManagerDoAppear(menu->GetComponent<eng::AnimatedPanel>());
}
