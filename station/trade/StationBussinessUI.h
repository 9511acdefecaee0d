// The trade market of a docked station: the station's stock grid, the player's cargo grid and the
// trade panel. Grid slot i shows store slot i of its owner; money moves between the player's and
// the station's funds at the docked station's prices, and the flagship's cargo load follows the
// cargo. The cargo grid also serves the flight HUD's cargo view, where only discarding is offered.
#pragma once
#include <vector>

#include "engine/time/MonoBehaviour.h"
#include "engine/ui/AnimatedPanel.h"
#include "engine/ui/Text.h"

class BussinessPlayerSlotUI;
class BussinessShopSlotUI;
class BussinessTipsUI;
class CaptainDateX;
class ItemDateX;

class StationBussinessUI : public eng::MonoBehaviour {
  ENG_COMPONENT(StationBussinessUI)
 public:
  std::vector<eng::Ref<BussinessShopSlotUI>> bussinessShopSlotUIList;
  std::vector<eng::Ref<BussinessPlayerSlotUI>> bussinessPlayerSlotUIList;
  eng::Ref<eng::Text> bussinessPlayerMoneyTxt;
  eng::Ref<BussinessTipsUI> bussinessTipsUI;
  eng::Ref<eng::AnimatedPanel> bussinessShopInterface;    // the station's goods
  eng::Ref<eng::AnimatedPanel> bussinessPlayerInterface;  // the cargo grid
  eng::Ref<eng::AnimatedPanel> bussinessTipsUIInterface;  // the trade panel
  eng::Ref<ItemDateX> buyItemDateX;   // the station's row chosen
  eng::Ref<ItemDateX> sellItemDateX;  // the cargo row chosen
  bool isplayerBussinessTipsUI = false;  // the cargo grid serves the HUD's cargo view

  // Compacts the store and fills the grid from it; the station's fill also greets.
  void InitBussinessShopSlotUI(eng::Ref<CaptainDateX> station);
  void InitbussinessPlayerSlotUIList(eng::Ref<CaptainDateX> captain);
  void BuyItem(eng::Ref<CaptainDateX> station, eng::Ref<CaptainDateX> player, int n, int slot);
  void SellItem(eng::Ref<CaptainDateX> player, eng::Ref<CaptainDateX> station, int n, int slot);
  // Discards: pays nothing and needs no station.
  void ClearItem(eng::Ref<CaptainDateX> player, int n, int slot);
  // The first slot showing the record, 0 when none does.
  int CheckAllbussinessShopSlotUIList(eng::Ref<ItemDateX> item);
  int CheckAllbussinessPlayerSlotUIList(eng::Ref<ItemDateX> item);
  void SetDesignShipItemId() {}

 private:
  void ClearChosenSellSlot(CaptainDateX& player, int slot);
};
