// The drone and warship authorisation centre of a docked station: the fleet's ships as tabs, the
// chosen ship's hangar bays, the station's drone offer and a sheet for each. A bay not built yet is
// built as type A (5 places) or B (10) for a quote from the ship's price; drones are bought one at a
// time into a bay (funds, then the ship's volume limit) and unloaded one at a time (nothing back).
// Buying leaves the station's funds and offer counts alone. Everything is written into the ship's
// bay lists, its load and the player's funds at once; answers go to the station's speech line.
#pragma once
#include <vector>

#include "engine/time/MonoBehaviour.h"
#include "engine/ui/AnimatedPanel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class ShipDateX;
class ShipFighterSlotUI;
class StationCangkuFighterSlotUI;
class StationDateX;
class StationPlayerFighterSlotUI;

class StationFighterUI : public eng::MonoBehaviour {
  ENG_COMPONENT(StationFighterUI)
 public:
  static constexpr int kTypeA = 5, kTypeB = 10;  // places of the two kinds of bay

  eng::Ref<ShipDateX> stationPlayerShipFtdatex;     // the ship being outfitted
  eng::Ref<ShipDateX> stationbuyFighterShipdatex;   // template record of the drone chosen on offer
  eng::Ref<ShipDateX> stationsellFighterShipdatex;  // template record of the last bay shown with drones
  std::vector<eng::Ref<eng::AnimatedPanel>> stationFighterUIInterfaceList;
  eng::Ref<eng::AnimatedPanel> stationPlayerfighterTipsInterface;        // the bay actions
  eng::Ref<eng::AnimatedPanel> stationCangkufighterInfoInterface;        // the station-drone sheet
  eng::Ref<eng::AnimatedPanel> stationPlayerCangkufighterInfoInterface;  // the bay sheet
  eng::Ref<eng::AnimatedPanel> stationShiplistInfoInterface;             // the fleet tabs
  eng::Ref<eng::AnimatedPanel> stationPlayerStateInfoInterface;          // funds and load
  std::vector<eng::Ref<StationCangkuFighterSlotUI>> stationCangkuFighterSlotUIList;
  std::vector<eng::Ref<StationPlayerFighterSlotUI>> stationPlayerFighterSlotUIList;
  std::vector<eng::Ref<eng::Text>> stationPlayerfighterInfoTxtList;   // 9 lines
  std::vector<eng::Ref<eng::Text>> stationCangkufighterInfoTxtList;  // 10 lines
  eng::Ref<eng::Image> stationPlayerfighterInfoImage;
  eng::Ref<eng::Image> stationCangkufighterInfoImage;
  std::vector<eng::Ref<eng::Image>> stationPlayerfighterImgList;  // one mark per place of the bay
  eng::Ref<eng::Text> stationPlayerfighterTxt;                     // the bay's capacity line
  eng::Ref<eng::Button> statiPlCangkuUpBtnA, statiPlCangkuUpBtnB, statiPlfighterAddBtn, statiPlfighterClearBtn;
  int stationCangkuChooseFighterId = -1;
  int stationCangkuChooseSlotId = -1;
  int stationPlayerChooseFighterId = -1;
  int stationPlayerChooseSlotId = -1;
  eng::Ref<eng::Text> fighterMoneytxt;
  eng::Ref<eng::Text> fighterWighttxt;
  std::vector<eng::Ref<ShipFighterSlotUI>> shipFighterSlotUIList;
  float upfighterCangkuprice = 0;  // the type-A quote of the bay selected

  void Start() override;
  void OnEnable() override;

  void SetStationPlayerTeamShipUI();
  void SetStationPlayerFitghter(eng::Ref<ShipDateX> playerdx);
  void SetStationCangkuFitghter(eng::Ref<StationDateX> stationdx);
  void SetStationCangkuTips(int id, std::shared_ptr<eng::Sprite> img);
  void SetStationPlayerTips(int id, int slotid, eng::Ref<ShipDateX> shipDateX, std::shared_ptr<eng::Sprite> img);
  void IsClearCangkuFighterNum(int id, int slotid);
  void SetStationPlayerState();
  void SetUpFighterCangku(int num);
  void OnClickUpA();
  void OnClickUpB();
  void OnClickAddFighter();
  void OnClickClearFighter();

  // The record of drone type `id`'s template; none (logged) for an id no template has.
  static ShipDateX* FighterTemplate(int id);

 private:
  void BuildBay(float price, int places);
  void ShowPlaces(int bay, int shown);
  void ShowCapacity(int bay);
  // The selected bay, when it exists on the outfitted ship.
  bool SelectedBay(ShipDateX*& ship, size_t& bay) const;
};
