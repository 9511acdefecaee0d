#include "station/MissionManager.h"

ENG_REGISTER(MissionManager, eng::MonoBehaviour) {}
