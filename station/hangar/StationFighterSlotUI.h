// The authorisation centre's rows: a bay of the outfitted ship, a drone type on the station's offer
// and a fleet ship tab; each is a toggle whose handler receives its new state.
#pragma once
#include "engine/time/MonoBehaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class ShipDateX;
class StationFighterUI;

class StationPlayerFighterSlotUI : public eng::MonoBehaviour {
  ENG_COMPONENT(StationPlayerFighterSlotUI)
 public:
  int stationPlayerFighterId = -1;  // drone id of the bay; -1 a bay not built yet
  int stationToogleId = 0;          // bay number
  bool isFighterCangkuUpA = false;  // the bay may be built
  bool isFighterCangkuUpB = false;
  eng::Ref<eng::Image> fighterSlotImg;
  eng::Ref<eng::Image> fighterSlotRwImg;  // full or not
  eng::Ref<eng::Image> fighterSlotLVImg;  // type A or B
  eng::Ref<StationFighterUI> stationFighterUIs;

  void Start() override;
  void OnValueChanged(bool check);
};

class StationCangkuFighterSlotUI : public eng::MonoBehaviour {
  ENG_COMPONENT(StationCangkuFighterSlotUI)
 public:
  int stationCangkuFighterId = 0;
  int stationCangkuFighterSlotId = 0;
  eng::Ref<StationFighterUI> stationFighterUIck;
  eng::Ref<eng::Image> fighterSlotImg;
  eng::Ref<eng::Text> fighterSlotNumTxt;

  void Start() override;
  void OnValueChanged(bool check);
};

class ShipFighterSlotUI : public eng::MonoBehaviour {
  ENG_COMPONENT(ShipFighterSlotUI)
 public:
  int shipUIfighterslotID = 0;  // fleet index
  eng::Ref<ShipDateX> shipUIfightershipdateX;
  eng::Ref<eng::Text> shipUIfighternameTxt;
  eng::Ref<StationFighterUI> StationFighterplayerSlotUI;

  void Start() override;
  void ChooseShipslot(bool check);
};
