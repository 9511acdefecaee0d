/*
 * Registers the component's owner reference under its field name.
 */
#include "ships/ShipBodyPart.h"

ENG_REGISTER(ShipBodyPart, eng::MonoBehaviour) { t.field("shipMotherOb", &ShipBodyPart::shipMotherOb); }
