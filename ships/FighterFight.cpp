/*
 * Registers the component and exposes its one reference by name.
 */
#include "ships/FighterFight.h"

#include "ships/ShipEquip.h"

ENG_REGISTER(FighterFight, ShipFightContrl) { t.field("fighterShipEquip", &FighterFight::fighterShipEquip); }
