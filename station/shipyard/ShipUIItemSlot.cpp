/*
 * Registers the slot's fields with the engine by name; ShipUI's fleet half resolves the item and
 * writes icon and count.
 */
#include "station/shipyard/ShipUIItemSlot.h"

#include "core/ItemDateX.h"

ENG_REGISTER(ShipUIItemSlot, eng::MonoBehaviour) {
  t.field("shipUIItemSlotItemImage", &ShipUIItemSlot::shipUIItemSlotItemImage)
      .field("shipUIItemSlotItemNumTxt", &ShipUIItemSlot::shipUIItemSlotItemNumTxt)
      .field("shipUIItemSlotItem", &ShipUIItemSlot::shipUIItemSlotItem)
      .field("shipUIItemSlotItemID", &ShipUIItemSlot::shipUIItemSlotItemID);
}
