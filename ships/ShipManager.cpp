#include "ships/ShipManager.h"

ENG_REGISTER(ShipManager, eng::MonoBehaviour) {}
