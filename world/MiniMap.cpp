#include "world/MiniMap.h"

ENG_REGISTER(MiniMap, eng::MonoBehaviour) {}
