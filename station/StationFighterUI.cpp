/*
 * Opens the drone and warship centre by handing its listed panels to the UI manager, which makes
 * them appear; the rest registers the component's fields.
 */
#include "station/StationFighterUI.h"

#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/UIManager.h"
#include "station/StationDateX.h"

ENG_REGISTER(StationFighterUI, eng::MonoBehaviour) {
  t.field("stationFighterUIInterfaceList", &StationFighterUI::stationFighterUIInterfaceList)
      .field("stationPlayerCangkufighterInfoInterface", &StationFighterUI::stationPlayerCangkufighterInfoInterface)
      .field("stationPlayerfighterTipsInterface", &StationFighterUI::stationPlayerfighterTipsInterface)
      .field("stationCangkufighterInfoInterface", &StationFighterUI::stationCangkufighterInfoInterface)
      .field("stationShiplistInfoInterface", &StationFighterUI::stationShiplistInfoInterface)
      .field("stationPlayerStateInfoInterface", &StationFighterUI::stationPlayerStateInfoInterface)
      .field("stationCangkuChooseFighterId", &StationFighterUI::stationCangkuChooseFighterId)
      .field("stationCangkuChooseSlotId", &StationFighterUI::stationCangkuChooseSlotId)
      .field("stationPlayerChooseFighterId", &StationFighterUI::stationPlayerChooseFighterId)
      .field("stationPlayerChooseSlotId", &StationFighterUI::stationPlayerChooseSlotId)
      .field("stationPlayerShipFtdatex", &StationFighterUI::stationPlayerShipFtdatex);
}

void StationFighterUI::SetStationPlayerTeamShipUI() {
  // Without a UI manager the call does nothing, so the panels stay as they were.
  UIManager* ui = Singleton::uIManager.get();
  if (!ui) return;
  // Panels are passed on in list order. Only those in this list are opened: a panel held in one of
  // the single fields appears only if it is listed too. The chosen fighter and slot ids are not
  // reset here.
  for (auto& panel : stationFighterUIInterfaceList) ui->UIManagerDoAppear(panel);
}
