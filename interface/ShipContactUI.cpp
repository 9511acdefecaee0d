#include "interface/ShipContactUI.h"

ENG_REGISTER(ShipContactUI, eng::MonoBehaviour) {}

