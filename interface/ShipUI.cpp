/*
 * Registers the shipyard's six animated panels as named fields, pairing each name with the member
 * that holds the panel's reference.
 */
#include "interface/ShipUI.h"

ENG_REGISTER(ShipUI, eng::MonoBehaviour) {
  t.field("shiUIinterface", &ShipUI::shiUIinterface)
      .field("shipTipsInfointerface", &ShipUI::shipTipsInfointerface)
      .field("shipCaptaininterface", &ShipUI::shipCaptaininterface)
      .field("shipSilderinterface", &ShipUI::shipSilderinterface)
      .field("shipChangeNameinterface", &ShipUI::shipChangeNameinterface)
      .field("captainShipinterface", &ShipUI::captainShipinterface);
}
