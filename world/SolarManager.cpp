#include "world/SolarManager.h"

ENG_REGISTER(SolarManager, eng::MonoBehaviour) {}
