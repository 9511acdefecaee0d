// One fleet tab of the shipyard: a toggle of the tab group standing for entry shipUIslotID of the
// fleet. Switching it on shows that ship; switching it off does nothing.
#pragma once
#include "engine/time/MonoBehaviour.h"
#include "engine/ui/Text.h"

class ShipDateX;

class ShipSlotUI : public eng::MonoBehaviour {
  ENG_COMPONENT(ShipSlotUI)
 public:
  int shipUIslotID = 0;  // fleet index
  eng::Ref<ShipDateX> shipUIshipdateX;
  eng::Ref<eng::Text> shipUInameTxt;

  void Start() override;
  void ChooseShipslot(bool check);
};
