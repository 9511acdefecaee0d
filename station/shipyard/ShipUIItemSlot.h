// One material slot of the shipyard's upgrades: which item pays it (set in the scene), its catalogue
// record and how many of it the player holds.
#pragma once
#include "engine/time/MonoBehaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class ItemDateX;

class ShipUIItemSlot : public eng::MonoBehaviour {
  ENG_COMPONENT(ShipUIItemSlot)
 public:
  eng::Ref<eng::Image> shipUIItemSlotItemImage;
  eng::Ref<eng::Text> shipUIItemSlotItemNumTxt;
  eng::Ref<ItemDateX> shipUIItemSlotItem;
  int shipUIItemSlotItemID = 0;
};
