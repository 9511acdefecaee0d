/*
 * Registers both StringM fields by name; there is no logic here.
 */
#include "core/StringM.h"

ENG_REGISTER(StringM, void) {
  t.field("stringLV", &StringM::stringLV).field("stringShipCnname", &StringM::stringShipCnname);
}
