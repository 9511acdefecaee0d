#include "core/MissionDateX.h"

ENG_REGISTER(MissionDateX, eng::MonoBehaviour) {}
