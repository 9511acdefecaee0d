// The trade market of a docked station: the station's goods grid, the player's cargo grid and the
// tips sheet between them.
#pragma once
#include "engine/time/MonoBehaviour.h"
#include "engine/ui/AnimatedPanel.h"

class CaptainDateX;
class ItemDateX;

class StationBussinessUI : public eng::MonoBehaviour {
  ENG_COMPONENT(StationBussinessUI)
 public:
  eng::Ref<eng::AnimatedPanel> bussinessShopInterface;    // the station's goods
  eng::Ref<eng::AnimatedPanel> bussinessPlayerInterface;  // the cargo grid
  eng::Ref<eng::AnimatedPanel> bussinessTipsUIInterface;  // the chosen row's sheet
  eng::Ref<ItemDateX> buyItemDateX;   // the station's row chosen
  eng::Ref<ItemDateX> sellItemDateX;  // the cargo row chosen

  // Fill the station's grid and the cargo grid.
  void InitBussinessShopSlotUI(eng::Ref<CaptainDateX>) {}
  void InitbussinessPlayerSlotUIList(eng::Ref<CaptainDateX>) {}
};
