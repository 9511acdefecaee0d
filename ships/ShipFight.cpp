/*
 * Registers the component with ShipFightContrl as its base, adding no fields.
 */
#include "ships/ShipFight.h"

ENG_REGISTER(ShipFight, ShipFightContrl) {}
