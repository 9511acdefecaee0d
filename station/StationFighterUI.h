// The drone and warship authorisation centre of a docked station.
#pragma once
#include <vector>

#include "engine/time/MonoBehaviour.h"
#include "engine/ui/AnimatedPanel.h"

class ShipDateX;
class StationDateX;

class StationFighterUI : public eng::MonoBehaviour {
  ENG_COMPONENT(StationFighterUI)
 public:
  std::vector<eng::Ref<eng::AnimatedPanel>> stationFighterUIInterfaceList;
  eng::Ref<eng::AnimatedPanel> stationPlayerCangkufighterInfoInterface;
  eng::Ref<eng::AnimatedPanel> stationPlayerfighterTipsInterface;
  eng::Ref<eng::AnimatedPanel> stationCangkufighterInfoInterface;
  eng::Ref<eng::AnimatedPanel> stationShiplistInfoInterface;
  eng::Ref<eng::AnimatedPanel> stationPlayerStateInfoInterface;
  int stationCangkuChooseFighterId = -1;
  int stationCangkuChooseSlotId = -1;
  int stationPlayerChooseFighterId = -1;
  int stationPlayerChooseSlotId = -1;
  eng::Ref<ShipDateX> stationPlayerShipFtdatex;  // the ship whose bays are shown

  // Opens the centre on the fleet's ships (for now only its panels).
  void SetStationPlayerTeamShipUI();
  void SetStationPlayerFitghter(eng::Ref<ShipDateX>) {}
  void SetStationCangkuFitghter(eng::Ref<StationDateX>) {}
};
