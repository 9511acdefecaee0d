#include "station/ShopManager.h"

ENG_REGISTER(ShopManager, eng::MonoBehaviour) {}
